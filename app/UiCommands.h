#pragma once
// Console commands that drive the interface and input the way a player would:
//   press TARGET                click a control as a finger at its centre would
//   touch down|move|up ID X Y   a finger, in screen pixels from the bottom-left corner
//   key down|up NAME            a key by name (W, Space, Escape, Backquote, ...)
//   texts                       every label on screen, "TEXT @ X,Y" in the pixels touch takes
// touch and key take effect at the next frame, as real input does.

namespace yolka {
class Console;

void addUiCommands(Console& console);
}  // namespace yolka

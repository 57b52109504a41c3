/*
 * Each command is a function of the same shape: it checks its argument words, turns them into
 * typed values and hands them to the Ui or Input module of the console's runtime. An error goes
 * back as the returned text and nullopt means success; only texts writes to the output stream.
 * addUiCommands registers the four under their names with their help lines.
 */
#include "app/UiCommands.h"

#include <cmath>
#include <ostream>
#include <vector>

#include "app/Console.h"
#include "app/ParseNumber.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Ui.h"

namespace yolka {
namespace {

std::optional<std::string> press(Console& c, Console::Args a, std::ostream& out) {
  if (a.size() != 1) return "press takes one target";
  std::string error;
  auto t = c.resolveTarget(a[0], error);
  if (!t) return error;
  if (!c.runtime().module<Ui>().press(*t->object, &error)) return "press: " + error;
  return std::nullopt;
}

std::optional<std::string> touch(Console& c, Console::Args a, std::ostream&) {
  if (a.size() != 4 || (a[0] != "down" && a[0] != "move" && a[0] != "up"))
    return "touch takes down, move or up, a finger id and a screen point X Y";
  int64_t id = 0;
  float x = 0.0f, y = 0.0f;
  if (!parseWhole(a[1], id)) return "touch: finger id " + a[1] + " is not a whole number";
  // Infinity and NaN are refused here too, so Input gets finite coordinates from this command.
  if (!parseWhole(a[2], x) || !parseWhole(a[3], y) || !std::isfinite(x) || !std::isfinite(y))
    return "touch: " + a[2] + " " + a[3] + " is not a screen point";
  Input& in = c.runtime().module<Input>();
  if (a[0] == "down")
    in.touchDown(id, {x, y});
  else if (a[0] == "move")
    in.touchMove(id, {x, y});
  else
    in.touchUp(id, {x, y});
  return std::nullopt;
}

std::optional<std::string> key(Console& c, Console::Args a, std::ostream&) {
  if (a.size() != 2 || (a[0] != "down" && a[0] != "up")) return "key takes down or up and a key name";
  auto k = keyFromName(a[1]);
  if (!k) return "key: no key named " + a[1] + " (try W, Space, Enter, Escape, Left, LeftShift, F1)";
  // The first word was checked above to be down or up, so anything but down means a release here.
  c.runtime().module<Input>().keyEvent(*k, a[0] == "down");
  return std::nullopt;
}

// Every label on screen: its text on one line and the middle of its rectangle.
std::optional<std::string> texts(Console& c, Console::Args a, std::ostream& out) {
  if (!a.empty()) return "texts takes no arguments";
  std::vector<Ui::Shown> shown;
  c.runtime().module<Ui>().shown(shown);
  for (const Ui::Shown& s : shown) {
    const auto* label = dynamic_cast<const Label*>(s.component);
    // The two alphas are multiplied, so either one at 0 leaves the label out, as does an empty
    // text.
    if (!label || label->text.empty() || s.alpha * label->color.a <= 0.0f) continue;
    std::string line = label->text;
    for (char& ch : line)
      if (ch == '\n') ch = ' ';
    // lround takes halves away from zero: a centre at 100.5, 40.2 prints as 101,40.
    const glm::vec2 at = s.rect.center();
    out << line << " @ " << std::lround(at.x) << "," << std::lround(at.y) << "\n";
  }
  return std::nullopt;
}

}  // namespace

void addUiCommands(Console& console) {
  console.addCommand(
      "texts", "texts   (every label on screen: TEXT @ X,Y, pixels from the bottom-left corner)", texts);
  console.addCommand("press", "press TARGET   (clicks it as a finger at its centre would)", press);
  console.addCommand("touch", "touch down|move|up ID X Y   (screen pixels from the bottom-left corner)",
                     touch);
  console.addCommand("key", "key down|up NAME   (W, Space, Enter, Escape, Left, LeftShift, F1 ...)", key);
}

}  // namespace yolka

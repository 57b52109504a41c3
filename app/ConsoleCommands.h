#pragma once
// Console commands and headless modules that come from the engine modules
// (trigger from physics, press / touch / key from the interface and input).

namespace yolka {
class Console;
class Runtime;

void addConsoleCommands(Console& console);
// Picks the null back-ends for a run without a window.
void installHeadlessModules(Runtime& rt);
}  // namespace yolka

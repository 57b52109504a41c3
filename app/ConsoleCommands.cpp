#include "app/ConsoleCommands.h"

#include "app/Console.h"

namespace yolka {

void addConsoleCommands(Console& console) {}

void installHeadlessModules(Runtime& rt) {}

}  // namespace yolka

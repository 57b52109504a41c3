// yolka: the game. With --headless it runs the frame loop without a window at
// a fixed frame time, driven by a console script; otherwise it opens the game.

#include <iostream>

#include "app/Game.h"
#include "app/ListComponents.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/desktop/Desktop.h"
#include "engine/core/CountingNew.h"  // the frame statistics count allocations

int main(int argc, char** argv) {
  yolka::AppOptions options;
  if (auto error = yolka::parseOptions(argc, argv, options)) {
    std::cerr << "yolka: " << *error << "\n" << yolka::usageText();
    return 2;
  }
  if (options.listScenes) {
    yolka::printScenes(std::cout);
    return 0;
  }
  if (options.listComponents) {
    if (yolka::printComponents(std::cout, options.componentFilter)) return 0;
    std::cerr << "yolka: no component '" << options.componentFilter << "'\n";
    return 2;
  }
  if (options.help) {
    std::cout << yolka::usageText() << yolka::desktopUsageText();
    return 0;
  }
  if (!options.replay.empty()) return yolka::runReplay(options, std::cout, std::cerr);
  yolka::DesktopOptions desktop;
  if (auto error = yolka::parseDesktopOptions(options.rest, desktop)) {
    std::cerr << "yolka: " << *error << "\n" << yolka::usageText() << yolka::desktopUsageText();
    return 2;
  }
  if (options.headless) return yolka::runHeadless(options);
  desktop.frames = options.frames;
  return yolka::runDesktopGame(options, desktop);
}

// yolka: the game. With --headless it runs the frame loop without a window at
// a fixed frame time, driven by a console script; otherwise it opens the game.

#include <iostream>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  yolka::AppOptions options;
  if (auto error = yolka::parseOptions(argc, argv, options)) {
    std::cerr << "yolka: " << *error << "\n" << yolka::usageText();
    return 2;
  }
  if (options.help) {
    std::cout << yolka::usageText();
    return 0;
  }
  if (!options.rest.empty()) {
    std::cerr << "yolka: unknown option " << options.rest.front() << "\n" << yolka::usageText();
    return 2;
  }
  // No window yet: the game runs headless.
  return yolka::runHeadless(options);
}

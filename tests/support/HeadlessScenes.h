#pragma once
// A scene test's world as the headless runner sets it up: seed 1, the null
// devices, every registered scene; and a console that steps it at 60 frames a
// second with the game's commands.

#include "app/Console.h"
#include "app/ConsoleCommands.h"
#include "engine/core/Runtime.h"
#include "scenes/Scenes.h"

namespace yolka::test {

constexpr float kSceneFrame = 1.0f / 60.0f;

inline void openHeadlessScenes(Runtime& rt) {
  rt.random().setSeed(1);
  installHeadlessModules(rt);
  registerScenes(rt.scenes());
}

inline void driveFromConsole(Console& console, Runtime& rt) {
  console.setStepper(
      [&rt](int n) {
        for (int k = 0; k < n; ++k) rt.step(kSceneFrame);
      },
      kSceneFrame);
  addConsoleCommands(console);
}

}  // namespace yolka::test

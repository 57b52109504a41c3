#pragma once

#include <cstdint>

namespace yolka {

// Frame time. The clocks are doubles so that hours of play keep millisecond steps.
struct Time {
  float deltaTime = 0.0f;  // scaled; the fixed step length inside fixedUpdate
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;  // scaled clock
  double unscaledTime = 0.0;
  float timeScale = 1.0f;
  uint64_t frameCount = 0;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0.0;
  float maximumDeltaTime = 1.0f / 3.0f;  // longest frame the fixed steps catch up on
  // Most fixed steps one frame runs, whatever the time scale: the rest of the
  // catch-up is dropped, so a huge time scale cannot stall a frame.
  int maximumFixedSteps = 200;
  bool inFixedStep = false;
};

}  // namespace yolka

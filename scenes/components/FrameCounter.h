/*
 * Tallies update and fixedUpdate calls in two separate counters, so a script can compare frames
 * run with fixed steps taken; the reflected reset operation zeroes both together.
 */
#pragma once

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

// Counts the frames it has been updated in.
class FrameCounter : public Component {
  YOLKA_COMPONENT(FrameCounter)
 public:
  int frames = 0;
  int fixedSteps = 0;

  void update() override { ++frames; }
  void fixedUpdate() override { ++fixedSteps; }
  void reset() { frames = fixedSteps = 0; }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("frames", frames);
    v.field("fixedSteps", fixedSteps);
    v.op("reset", this, &FrameCounter::reset);
  }
};

}  // namespace yolka

#pragma once
// Small components that give scripts something to read in the sandbox.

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

// Adds 1 to ticks every period seconds of game time, from a routine.
class Ticker : public Component {
  YOLKA_COMPONENT(Ticker)
 public:
  float period = 1.0f;
  int ticks = 0;

  void start() override { startRoutine(run()); }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("period", period);
    v.field("ticks", ticks);
  }

 private:
  Routine run() {
    while (true) {
      co_await wait(period);
      ++ticks;
    }
  }
};

// Turns its object about y, degrees per second.
class Spinner : public Component {
  YOLKA_COMPONENT(Spinner)
 public:
  float degreesPerSecond = 45.0f;

  void update() override { transform().rotate({0.0f, degreesPerSecond * gameTime().deltaTime, 0.0f}); }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("degreesPerSecond", degreesPerSecond);
  }
};

}  // namespace yolka

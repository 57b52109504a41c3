#pragma once

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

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

}  // namespace yolka

#pragma once
// A runtime with in-memory stored preferences, stepped at a fixed frame time.

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"

namespace yolka::test {

struct TestWorld {
  MemoryPrefStore prefs;  // declared first: outlives the runtime
  Runtime rt;
  float dt = 1.0f / 60.0f;

  TestWorld() { Prefs::use(&prefs); }
  ~TestWorld() { Prefs::use(nullptr); }

  void frames(int n) {
    for (int k = 0; k < n; ++k) rt.step(dt);
  }
  void seconds(double s) { frames(static_cast<int>(std::ceil(s / dt - 1e-6))); }
};

}  // namespace yolka::test

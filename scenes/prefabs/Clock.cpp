// Something for scripts to read: frames counted and a routine's ticks.
#include "scenes/components/FrameCounter.h"
#include "scenes/components/Ticker.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template clock() {
  return {"Clock", [](GameObject& root) {
            root.add<FrameCounter>();
            root.add<Ticker>();
          }};
}
}  // namespace
YOLKA_PREFAB(Clock, clock);
}  // namespace yolka

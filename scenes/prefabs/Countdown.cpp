// The walker game's countdown; the layout sets its start and links its face
// and what it shows at 0:00.

#include "engine/core/Runtime.h"
#include "game/story/TimerMiss.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template countdown() {
  return {"Countdown", [](GameObject& root) { root.add<TimerMiss>(); }};
}
}  // namespace
YOLKA_PREFAB(Countdown, countdown);
}  // namespace yolka

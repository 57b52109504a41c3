// A dancer who picks a new dance and a tune now and then.
#include "engine/anim/Animator.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "game/story/randomDance.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template dancer() {
  return {"Dancer", [](GameObject& root) {
            auto& dance = root.add<randomDance>();
            auto& moves = root.add<Animator>();
            moves.states = {{"dance0"}, {"dance1"}, {"dance2"}, {"dance3"}};
            moves.transitions = {{"", "dance0", "dance", AnimCondition::Equals, 0.0f},
                                 {"", "dance1", "dance", AnimCondition::Equals, 1.0f},
                                 {"", "dance2", "dance", AnimCondition::Equals, 2.0f},
                                 {"", "dance3", "dance", AnimCondition::Equals, 3.0f}};
            dance.anim = moves;
            dance.aud = kit::sound(root, "music_winter");
            dance.clips = {Sounds::get("knock"), Sounds::get("coin"), Sounds::get("pickup")};
          }};
}
}  // namespace
YOLKA_PREFAB(Dancer, dancer);
}  // namespace yolka

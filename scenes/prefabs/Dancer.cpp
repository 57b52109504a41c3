// A dancer who picks a new dance and a tune now and then.
#include "engine/anim/Animator.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "game/story/CreaturePoses.h"
#include "game/story/randomDance.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Characters.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
// The lambda captures nothing, so whatever a dancer needs is added to or made from the root it is
// handed.
Template dancer() {
  return {"Dancer", [](GameObject& root) {
            auto& dance = root.add<randomDance>();
            auto& moves = root.add<Animator>();
            moves.states = {{"dance0"}, {"dance1"}, {"dance2"}, {"dance3"}};
            // Each row ties one value of "dance" to the state of the same number and names no
            // source state: at 2 the third row's condition holds and leads to dance2. A further
            // dance needs both a state above and a row here.
            moves.transitions = {{"", "dance0", "dance", AnimCondition::Equals, 0.0f},
                                 {"", "dance1", "dance", AnimCondition::Equals, 1.0f},
                                 {"", "dance2", "dance", AnimCondition::Equals, 2.0f},
                                 {"", "dance3", "dance", AnimCondition::Equals, 3.0f}};
            dance.anim = moves;
            dance.aud = kit::sound(root, "music_winter");
            // Goes through dance.aud, so the source must be assigned first.
            dance.aud->bus = AudioBus::Music;
            dance.clips = {Sounds::get("knock"), Sounds::get("coin"), Sounds::get("pickup")};
            // Dressed for the holiday: a pale blue coat to the ground, white trim, a tall headdress.
            auto& pose = root.add<FigurePose>();
            // The pose holds the same Animator as randomDance, so both work from one dance state.
            pose.dances = moves;
            // Takes pose.parts along with the "Model" child, so the pose has to be added before
            // the figure is built.
            kit::characters::person(kit::child(root, "Model"), pose.parts,
                                    {.coat = {0.45f, 0.7f, 0.95f, 1.0f},
                                     .hat = {0.3f, 0.5f, 0.9f, 1.0f},
                                     .scarf = {0.97f, 0.97f, 1.0f, 1.0f},
                                     .trousers = {0.45f, 0.7f, 0.95f, 1.0f},
                                     .height = 1.7f,
                                     .kokoshnik = true,
                                     .skirt = true});
          }};
}
}  // namespace
// dancer() has internal linkage, so it can only be named in this file.
YOLKA_PREFAB(Dancer, dancer);
}  // namespace yolka

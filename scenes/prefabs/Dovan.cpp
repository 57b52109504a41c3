// Dovan's flying body: his reach, spin, wail and the point his droppings fall
// from. His home (DovanHome) steers him; the layout links the player and the
// death screens.
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/story/CreaturePoses.h"
#include "game/story/GhostTrig.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Characters.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template dovan() {
  return {"Dovan", [](GameObject& root) {
            auto& reach = root.add<SphereCollider>();
            reach.isTrigger = true;
            reach.radius = 1.0f;
            auto& spin = root.add<Animator>();
            spin.states = {{"fly"}, {"rotate", 1.0f, false, "fly"}};
            GameObject& kakaPoint = kit::child(root, "KakaPoint", {0.0f, -0.8f, 0.0f});
            kit::sound(root, "wail");
            // The look bobs and spins on its own child; the reach stays where the home steers him.
            GameObject& look = kit::child(root, "Look");
            auto& bob = root.add<FloatBob>();
            bob.look = look.transform();
            bob.tail = kit::characters::dovan(look);
            bob.anim = spin;

            auto& trig = root.add<GhostTrig>();
            trig.kakaPoint = kakaPoint.transform();
            trig.kakaxa = PrefabLibrary::make("KakaBurst");
            trig.anim = spin;
          }};
}
}  // namespace
YOLKA_PREFAB(Dovan, dovan);
}  // namespace yolka

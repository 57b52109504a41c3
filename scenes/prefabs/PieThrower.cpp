// The throwing hand of the pie game, placed under the player's eye: it holds
// a pie while any are carried (Pie) and throws one from where it is along its
// forward. The thrown pie is ThrownPie, tagged "kamen", gone 8 s later.

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/story/DroppingTimers.h"
#include "game/survival/PirogDrop.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalLooks.h"

namespace yolka {
namespace {

constexpr float kThrowForce = 650.0f;  // newtons over one fixed step: about 13 m/s for the 1 kg pie
constexpr float kLife = 8.0f;

Template thrownPie() {
  return {"ThrownPie", [](GameObject& root) {
            root.setTag("kamen");
            root.add<BoxCollider>().size = {0.4f, 0.2f, 0.4f};
            auto& rb = root.add<Rigidbody>();
            rb.mass = 1.0f;
            rb.drag = 0.05f;
            prefabs::survival::pieLook(root, 1.2f);
            root.add<destroyTimer>().timer = kLife;
          }};
}

Template pieThrower() {
  return {"PieThrower", [](GameObject& root) {
            auto& swing = root.add<Animator>();
            swing.states = {{"idle"}, {"use", 0.4f, false, "idle"}};
            GameObject& held = prefabs::survival::child(root, "Pie");
            prefabs::survival::pieLook(held, 0.6f);
            held.setActive(false);
            auto& hand = root.add<PirogDrop>();
            hand.anim = swing;
            hand.bullet = thrownPie();
            hand.point = root.transform();
            hand.SpeedAim = kThrowForce;
          }};
}

}  // namespace
YOLKA_PREFAB(ThrownPie, thrownPie);
YOLKA_PREFAB(PieThrower, pieThrower);
}  // namespace yolka

#pragma once
// GhostTrig: what touches Dovan. A mug quenches him, a cucumber makes him drop a
// dropping, and the player dies on contact (never on level 0 of the story).
// In survival (surv) a thrown pie kills him and scores.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace yolka {

class GhostTrig : public Component {
  YOLKA_COMPONENT(GhostTrig)
 public:
  static constexpr float kDeathDelay = 1.5f;  // survival: from the pie to his going

  Ref<Transform> kakaPoint;  // where droppings appear
  Template kakaxa;
  Ref<Animator> anim;      // has the state "rotate"
  Ref<GameObject> player;  // controller root, hidden on a kill
  Ref<GameObject> screamer;
  Ref<GameObject> deathUI;
  bool surv = false;

  void start() override;
  void onTriggerEnter(Collider& other) override;

  void reflect(Visitor& v) override;

 private:
  void kill();
  Routine deathTimer();
  Routine deathDovan();

  bool dying_ = false;
};

}  // namespace yolka

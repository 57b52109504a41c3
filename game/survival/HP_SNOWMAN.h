#pragma once
// HP_SNOWMAN: hit points of a creature that thrown pies can kill. Each pie
// takes one; the last one stops and fells it, and in survival scores the kill
// (once), pays and frees a place for the next creature. Touching it still
// kills the player.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace yolka {

class randomVoiceLizard;

class HP_SNOWMAN : public Component {
  YOLKA_COMPONENT(HP_SNOWMAN)
 public:
  static constexpr float kRemoveAfter = 5.0f;

  int hp = 3;
  Ref<randomVoiceLizard> voice;
  bool dead = false;  // the kill has been scored
  bool isSurv = false;
  Ref<Animator> anim;  // state "death"

  void onTriggerEnter(Collider& other) override;

  void reflect(Visitor& v) override;

 private:
  void die(GameObject& pie);
};

}  // namespace yolka

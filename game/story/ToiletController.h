#pragma once
// The toilet: takes the poisoned Bumko in, hides him and freezes hunger for a
// time set by the difficulty, then lets him out slowed down.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"

namespace yolka {

class AI;

class ToiletController : public Component, public Shared<ToiletController> {
  YOLKA_COMPONENT(ToiletController)
 public:
  // Seconds on the toilet by the stored level 0..4; other levels keep the editor's.
  static constexpr float kTimeSrat[5] = {60.0f, 50.0f, 35.0f, 25.0f, 15.0f};

  Ref<GameObject> BUMKO;  // hidden while he sits
  Ref<AI> ai_script;
  Ref<Animator> anim_toilet;  // states "play" and "idle"
  float timeSrat = 35.0f;
  Ref<GameObject> golodobj;  // the hunger bar's group
  Ref<GameObject> sratTXT;   // caption while he sits
  bool sret = false;         // in use: the controller freezes hunger
  float slozhnost = 2.0f;

  void start() override;
  void onTriggerEnter(Collider& other) override;

  void reflect(Visitor& v) override;

 private:
  Routine visit();
};

}  // namespace yolka

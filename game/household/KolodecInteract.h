#pragma once
// The well: with the kettle in the hand, one use fills it a second later (the
// inventory's water flag) to the sound of the well's own audio source.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/player/Interactive.h"

namespace yolka {

class KolodecInteract : public Interactive {
  YOLKA_COMPONENT(KolodecInteract)
 public:
  static constexpr float kFillTime = 1.0f;
  static constexpr float kHintTime = 3.0f;

  Ref<GameObject> chainikAnim;  // the kettle being filled, shown meanwhile
  Ref<GameObject> chainikObj;   // the kettle standing by the well, hidden meanwhile
  Ref<GameObject> textPods;     // the hint: bring the kettle

  void Interact() override;
  void reflect(Visitor& v) override;

 private:
  Routine fill();
  Routine hint();
};

}  // namespace yolka

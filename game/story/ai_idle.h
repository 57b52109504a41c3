#pragma once
// A lurking figure seen only from afar: it vanishes while the player is within
// 30 m and comes back beyond that. At exactly 30 m it stays as it was.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace yolka {

class ai_idle final : public Component {
  YOLKA_COMPONENT(ai_idle)
 public:
  static constexpr float kShowDistance = 30.0f;

  float dist = 0.0f;
  Ref<GameObject> player1;  // the object tagged "Player", found at start
  Ref<GameObject> monster;  // the figure (editor)

  void start() override;
  void update() override;
  void reflect(Visitor& v) override;

 private:
  bool warned_ = false;
};

}  // namespace yolka

#pragma once
// BumkoStandOff: where Bumko's agent stops short of the player. While he can
// kill (the night started on a level above 0, and he is on his feet) he closes
// to his reach, as the chase needs; whenever he cannot (before the start, on
// the peaceful level) he stops with his bulk clear of the player, so the camera
// never ends inside his fur and his body never stands in the use ray's way.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/story/BumkoAI.h"

namespace yolka {

class BumkoStandOff final : public Component {
  YOLKA_COMPONENT(BumkoStandOff)
 public:
  Ref<AI> ai;
  Ref<NavMeshAgent> agent;
  float reachDistance = 1.2f;  // close enough for his reach to touch the player's
  float bodyDistance = 2.4f;   // his fur's radius, the player's and a little air

  // Whether a touch would kill now (the rule his contact follows).
  bool killsOnContact() const;

  void update() override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka

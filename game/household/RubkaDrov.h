#pragma once
// The chopping block: with a log in the hand, one use plays the chop and, a
// second later, leaves a firewood piece at every spawn point. The block is out
// of the ray's reach while it chops.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/player/Interactive.h"

namespace yolka {

class RubkaDrov : public Interactive {
  YOLKA_COMPONENT(RubkaDrov)
 public:
  static constexpr float kChopTime = 1.0f;
  static constexpr float kHintTime = 3.0f;

  Ref<Animator> anim;  // state "rubka" is one chop
  Template poleno;     // one firewood piece
  std::vector<Ref<Transform>> spawnPoints;
  bool active = true;             // ready for a chop
  Ref<GameObject> podskazkaText;  // the hint: bring a log
  Ref<AudioSource> audChop;       // optional: the blow, with each chop

  void Interact() override;
  void reflect(Visitor& v) override;

 private:
  Routine spawn();
  Routine hint();
  void setReachable(bool on);
};

}  // namespace yolka

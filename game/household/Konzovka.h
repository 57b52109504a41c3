#pragma once
// The ending screen: the good ending when the night was played on level 2 or
// harder and Dovan was left with more than half his drink, the bad one otherwise.
// Each ending reached is remembered ("end1" good, "end0" bad) for the achievements.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace yolka {

class Konzovka : public Component {
  YOLKA_COMPONENT(Konzovka)
 public:
  Ref<GameObject> good;
  Ref<GameObject> bad;

  void start() override;
  void reflect(Visitor& v) override;

  static bool goodEnding(int level, float thirst) { return level > 1 && thirst > 0.5f; }
};

}  // namespace yolka

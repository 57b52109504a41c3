#pragma once
// How the stations move and change on screen; none of this takes part in the
// rules. The fire grows with the stove's wood and flickers, the pies on the
// stove's tray turn golden when baked, the axe swings through a chop, and the
// taking-out spots use the stove's operations.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/household/Pechka.h"
#include "game/player/Interactive.h"

namespace yolka {

// On the fire: its size follows the wood in the stove.
class FireGlow : public Component {
  YOLKA_COMPONENT(FireGlow)
 public:
  Ref<Pechka> stove;
  Ref<Light> glow;
  void update() override;
  void reflect(Visitor& v) override;
};

// On the stove's tray: each pie shows its raw or its baked child.
class BakedLook : public Component {
  YOLKA_COMPONENT(BakedLook)
 public:
  Ref<Pechka> stove;
  std::vector<Ref<GameObject>> raw;
  std::vector<Ref<GameObject>> baked;
  void update() override;
  void reflect(Visitor& v) override;

 private:
  int shown_ = -1;
};

// On the chopping block: while its animator plays "rubka", the axe comes down and goes back up.
class AxeSwing : public Component {
  YOLKA_COMPONENT(AxeSwing)
 public:
  Ref<Animator> anim;
  Ref<Transform> pivot;
  float raised = -70.0f;  // degrees about x at rest
  float struck = 25.0f;   // at the blow
  void update() override;
  void reflect(Visitor& v) override;
};

// The spot the baked pies (or the boiled kettle) are taken from: a use takes them.
class StoveTakeOut : public Interactive {
  YOLKA_COMPONENT(StoveTakeOut)
 public:
  Ref<Pechka> stove;
  bool tea = false;
  void Interact() override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka

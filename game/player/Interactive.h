#pragma once
// Interactive: the base of everything the player can use by looking at it and
// pressing the use button. Kinds override Interact.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/Outline.h"  // the handle below needs the whole type wherever a kind is added

namespace yolka {

class Interactive : public Component {
  YOLKA_COMPONENT(Interactive)
 public:
  virtual void Interact() {}

  // Taken from this object on first use and kept.
  Animator* animator();
  Outline* outline();
  // Whether the outline shows; writing shows or hides it.
  bool Outlined();
  void setOutlined(bool on);

  void reflect(Visitor& v) override;

 private:
  void InteractOp() { Interact(); }
  Ref<Animator> animator_;
  Ref<Outline> outline_;
};

}  // namespace yolka

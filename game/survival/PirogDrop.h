#pragma once
// PirogDrop: the throwing hand of the pie-survival player. The throw button
// calls drop(), which launches one carried pie from the launch point.

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace yolka {

class PirogDrop : public Component, public Shared<PirogDrop> {
  YOLKA_COMPONENT(PirogDrop)
 public:
  // The hand's shared instance goes by this name in the game's code.
  static PirogDrop& inctance() { return instance(); }

  Ref<Animator> anim;       // state "use" plays the throw
  Template bullet;          // a rigid body tagged "kamen"
  Ref<Transform> point;     // launch position, rotation and direction
  float SpeedAim = 600.0f;  // newtons over one physics step
  Ref<AudioSource> aud;

  void drop();

  void reflect(Visitor& v) override;
};

}  // namespace yolka

#pragma once
// A dancer: one of four dances ("dance" 0..3) for the whole night, a line at
// start, and then every 3 s a one-in-two chance of another line.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace yolka {

class AudioClip;

class randomDance final : public Component {
  YOLKA_COMPONENT(randomDance)
 public:
  static constexpr int kDances = 4;
  static constexpr float kLinePeriod = 3.0f;

  Ref<Animator> anim;
  Ref<AudioSource> aud;
  std::vector<std::shared_ptr<AudioClip>> clips;

  void start() override;
  void reflect(Visitor& v) override;

 private:
  Routine lines();
  // A new line cuts off the one before.
  void sayLine();
};

}  // namespace yolka

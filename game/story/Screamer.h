#pragma once
// The screamer: the face that jumps at the player when a creature catches him.
// On showing it screams once and the face lunges in and shakes, so the catch
// is felt as well as seen.

#include <glm/vec2.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace yolka {

class ScreamerFace final : public Component {
  YOLKA_COMPONENT(ScreamerFace)
 public:
  Ref<RectTransform> face;  // a fixed-size rectangle whose features are anchored by fractions
  Ref<AudioSource> scream;  // optional
  float lunge = 0.18f;      // seconds to grow to full size
  float shake = 28.0f;      // canvas units of jitter at the start, fading over a second

  float shown() const { return shown_; }

  void onEnable() override;
  void update() override;
  void reflect(Visitor& v) override;

 private:
  void pose();
  float shown_ = 0.0f;  // unscaled seconds since it appeared: a paused game still screams
  glm::vec2 rest_{0.0f}, restSize_{0.0f};
  bool rested_ = false;
};

}  // namespace yolka

#pragma once
// Keeps rain and thunder off in the winter scene: storm sounds muted and
// stopped, rain and thunder roots deactivated, again after every frame's
// updates in case something switched them back on.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace yolka {

class WinterWeatherGuard : public Component {
  YOLKA_COMPONENT(WinterWeatherGuard)
 public:
  static constexpr int kExecutionOrder = -900;

  std::vector<Ref<GameObject>> rainAndThunderRoots;
  std::vector<Ref<AudioSource>> stormAudio;

  void Enforce();
  void awake() override { Enforce(); }
  void lateUpdate() override { Enforce(); }
  void reflect(Visitor& v) override;
};

}  // namespace yolka

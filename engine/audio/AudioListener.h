#pragma once
// The ears of the scene, usually on the main camera: 3D sources are heard from
// its position and facing. The global listener volume scales everything (the
// pause menu sets it to 0); it is process-wide and survives scene loads.

#include "engine/core/Component.h"

namespace yolka {

class AudioListener : public Component {
  YOLKA_COMPONENT(AudioListener)
 public:
  // 0..1; other values are clamped, a value that is not a number is refused.
  static float volume();
  static void setVolume(float v);

  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka

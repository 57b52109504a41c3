#pragma once
// Pause, resume, back to the menu, restart. Pausing sets the time scale and the
// listener volume to 0, which freezes every scaled routine of the scene; each
// way out restores both and shows an interstitial first.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace yolka {

class PauseMenu final : public Component {
  YOLKA_COMPONENT(PauseMenu)
 public:
  static constexpr int kMenuScene = 0;

  Ref<GameObject> pause_ui;

  void pauseOn();
  void pauseOff();
  void exit();
  void restart();

  void reflect(Visitor& v) override;

 private:
  void resumeTimeAndSound();
  void showInterstitial();
};

}  // namespace yolka

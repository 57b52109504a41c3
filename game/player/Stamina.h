#pragma once
// Stamina: the sprint bar. It drains while running and refills otherwise, one
// tick every 0.075 s of fixed steps; an empty bar ends the sprint.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/ui/Graphic.h"
#include "game/player/FirstPersonController.h"

namespace yolka {

class Stamina : public Component, public Shared<Stamina> {
  YOLKA_COMPONENT(Stamina)
 public:
  static constexpr float kTick = 0.075f;
  static constexpr float kMinToStart = 0.05f;

  float boostStamina = 1.0f;
  float speed_Stamina = 0.0f;
  float reload_speed_Stamina = 0.0f;
  Ref<AudioSource> aud;
  bool isrunning = false;
  Ref<Image> timerImage;
  Ref<FirstPersonController> controller;
  float timer = 0.0f;

  // The run control's press and release.
  void Press();
  void Release();

  void start() override;
  void fixedUpdate() override;
  void reflect(Visitor& v) override;

 private:
  void tick();
};

}  // namespace yolka

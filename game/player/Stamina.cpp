/*
 * Ties the sprint flags to the fill of a bar. Press and Release switch isrunning and the
 * controller's isrun together, and fixedUpdate gathers time until a tick drains or refills the
 * bar.
 */
#include "game/player/Stamina.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "game/player/FirstPersonController.h"

namespace yolka {

void Stamina::start() {
  controller = runtime().findObjectOfType<FirstPersonController>();
}

void Stamina::Press() {
  FirstPersonController& c = *controller;
  // A fill of 0.05 or less cannot start a sprint, and a refused press changes no flag.
  if (c.movingl && c.Grounded && timerImage->fill() > kMinToStart) {
    isrunning = true;
    c.isrun = true;
  }
}

void Stamina::Release() {
  isrunning = false;
  controller->isrun = false;
}

void Stamina::fixedUpdate() {
  timer += runtime().time().deltaTime;
  // A little slack so that steps summing to the tick in floats still reach it.
  if (timer + 1e-6f < kTick) return;
  // Restarts from zero without carrying the excess over: steps of 0.02 s tick on every fourth one,
  // at 0.08 s.
  timer = 0.0f;
  tick();
}

void Stamina::tick() {
  Image& bar = *timerImage;
  if (isrunning) {
    // A larger boostStamina makes the bar last longer: speed 0.02 with boost 2 takes 0.01 per
    // tick.
    bar.addFill(-speed_Stamina / boostStamina);
    if (bar.fill() == 0.0f) {
      isrunning = false;
      controller->isrun = false;
      aud->play();
    }
  } else if (bar.fill() != 1.0f) {
    bar.addFill(reload_speed_Stamina);
  }
}

void Stamina::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("boostStamina", boostStamina);
  v.field("speed_Stamina", speed_Stamina);
  v.field("reload_speed_Stamina", reload_speed_Stamina);
  v.field("aud", aud);
  v.field("isrunning", isrunning);
  v.field("timerImage", timerImage);
  v.field("controller", controller);
  v.field("timer", timer);
  v.op("Press", this, &Stamina::Press);
  v.op("Release", this, &Stamina::Release);
}

}  // namespace yolka

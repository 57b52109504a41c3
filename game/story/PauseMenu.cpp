/*
 * Freezes the game behind a panel by setting two global values to 0, the time scale and the
 * listener volume. The three ways out share the helpers that put both back and show the advert;
 * exit and restart then load a scene.
 */
#include "game/story/PauseMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "game/economy/InitDeal.h"

namespace yolka {

void PauseMenu::pauseOn() {
  pause_ui->setActive(true);
  runtime().setTimeScale(0.0f);
  AudioListener::setVolume(0.0f);
}

void PauseMenu::pauseOff() {
  pause_ui->setActive(false);
  resumeTimeAndSound();
  showInterstitial();
}

void PauseMenu::exit() {
  // Restored before the load, because nothing in this class would do it afterwards.
  resumeTimeAndSound();
  showInterstitial();
  runtime().scenes().load(kMenuScene);
}

void PauseMenu::restart() {
  resumeTimeAndSound();
  showInterstitial();
  // Reloads whichever scene is active, so the menu needs no scene name of its own.
  runtime().scenes().load(runtime().scenes().active().name);
}

void PauseMenu::resumeTimeAndSound() {
  // A fixed 1, not the value from before the pause.
  runtime().setTimeScale(1.0f);
  AudioListener::setVolume(1.0f);
}

void PauseMenu::showInterstitial() {
  // Without a placement the advert is skipped, so the player is never stuck on a pause panel.
  if (InitDeal* deal = InitDeal::tryInstance()) {
    deal->ShowInterAds();
    return;
  }
  logWarning("PauseMenu on " + gameObject().path() +
             ": no InitDeal in the scene; the interstitial is skipped");
}

void PauseMenu::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("pause_ui", pause_ui);
  v.op("pauseOn", this, &PauseMenu::pauseOn);
  v.op("pauseOff", this, &PauseMenu::pauseOff);
  v.op("exit", this, &PauseMenu::exit);
  v.op("restart", this, &PauseMenu::restart);
}

}  // namespace yolka

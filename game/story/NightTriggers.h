#pragma once
// The trigger volumes that drive a story night: start it (and stock the stove),
// pause or resume the clock, stop the player, show an interstitial, finish the
// night. None of
// them switches itself off, so each fires again on every entry.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/household/Pechka.h"
#include "game/player/FirstPersonController.h"
#include "game/story/GameController.h"

namespace yolka {

// "Player" enters: start the night's routines and put 10 wood in the stove.
class gamestartscript : public Component {
  YOLKA_COMPONENT(gamestartscript)
 public:
  static constexpr float kStartWood = 10.0f;

  Ref<GameController> gamecontrol;
  Ref<Pechka> pechka;
  bool gcont = false;
  bool gpech = false;

  void onTriggerEnter(Collider& other) override;
  void reflect(Visitor& v) override;
};

// "Player" enters: copy `stop` into the clock's, pausing or resuming it.
class stopTimerTrigger : public Component {
  YOLKA_COMPONENT(stopTimerTrigger)
 public:
  bool stop = false;

  void onTriggerEnter(Collider& other) override;
  void reflect(Visitor& v) override;
};

// "Player" enters: the player's movement input is cleared.
class stopControlTrig : public Component {
  YOLKA_COMPONENT(stopControlTrig)
 public:
  Ref<FirstPersonController> controller;

  void onTriggerEnter(Collider& other) override;
  void reflect(Visitor& v) override;
};

// "Player" enters: an interstitial advert.
class InitTrigger : public Component {
  YOLKA_COMPONENT(InitTrigger)
 public:
  void onTriggerEnter(Collider& other) override;
};

// "Player1" enters: the night is finished.
class stopGameTrigger : public Component {
  YOLKA_COMPONENT(stopGameTrigger)
 public:
  void onTriggerEnter(Collider& other) override;
};

}  // namespace yolka

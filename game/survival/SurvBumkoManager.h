#pragma once
// SurvBumkoManager: the end of the walker game. It hides the player, shows
// the death panel with the score and the stored best score, and binds the
// panel's restart and exit buttons. deathTrigger is the volume that ends it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/ui/Graphic.h"

namespace yolka {

class SurvBumkoManager : public Component, public Shared<SurvBumkoManager> {
  YOLKA_COMPONENT(SurvBumkoManager)
 public:
  static constexpr int kSceneIndex = 4;
  static constexpr int kMenuIndex = 0;

  int record = 0;
  int schet = 0;
  Ref<Text> txt_curr;
  Ref<Text> txt_record;
  Ref<GameObject> deathUI;
  Ref<GameObject> controller;  // the player's controller object

  void death();
  void restart();
  void exit();

  void reflect(Visitor& v) override;
};

// Ends the walker game when the player's body enters it.
class deathTrigger : public Component {
  YOLKA_COMPONENT(deathTrigger)
 public:
  void onTriggerEnter(Collider& other) override;
};

}  // namespace yolka

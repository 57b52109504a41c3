#pragma once
// The hub of a story night. Idle until the start trigger calls startGame; then a
// once-per-second tick drains hunger, over-feeding and thirst, sets Bumko's chase
// speed, tunes the ghost and shows the rewarded-advert buttons, and a 90-second
// routine shows an interstitial.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/ui/Graphic.h"
#include "game/story/Ghost.h"

namespace yolka {

class GameController : public Component, public Shared<GameController> {
  YOLKA_COMPONENT(GameController)
 public:
  // What one tick takes off a bar, before the difficulty's factor x.
  static constexpr float kDrainPerTick = 0.008f;
  static constexpr float kFeed = 0.085f;
  static constexpr float kDrink = 0.2f;
  static constexpr float kAdButtonThreshold = 0.2f;
  static constexpr float kInterstitialPeriod = 90.0f;
  // Dovan while he has drink, and when the thirst bar is empty (hunting ten times wider).
  static constexpr float kGhostCalmRadius = 70.0f;
  static constexpr float kGhostCalmSpeed = 5.0f;
  static constexpr float kGhostThirstyRadius = 700.0f;
  static constexpr float kGhostThirstySpeed = 6.0f;       // levels up to 2
  static constexpr float kGhostThirstySpeedHard = 12.0f;  // levels above 2

  struct Difficulty {
    float speed;  // Bumko's base chase speed
    float x;      // drain factor
  };
  // Indexed by the stored level 0..4; other levels keep the editor's speed and x.
  static constexpr Difficulty kDifficulty[5] = {
      {2.0f, 0.6f}, {4.0f, 0.75f}, {6.0f, 1.1f}, {8.0f, 1.4f}, {10.0f, 1.7f}};

  Ref<Image> barGolod;
  Ref<Image> barGolod2;  // over-feeding
  Ref<Image> barZhazhda;
  Ref<GameObject> golodObj;
  Ref<GameObject> peregolodObj;
  Ref<AudioSource> audBumko;
  Ref<AudioSource> audDovan;
  Ref<Ghost> ghostScript;
  bool perekorm = false;
  // Editor values stand for a stored level outside 0..4; these are level 2's.
  float speed = 6.0f;
  int slozhnost = 0;  // read at startGame; until then nothing kills on contact
  float x = 1.1f;
  float y = 1.0f;  // hunger multiplier of the chase speed
  Ref<GameObject> kt_Finish;
  Ref<GameObject> adButtonG;
  Ref<GameObject> adButtonZh;

  void startGame();
  void addGolod();
  void addZhazhda();

  void reflect(Visitor& v) override;

 private:
  Routine tick();
  Routine interstitials();
  void drainHunger();
};

}  // namespace yolka

#pragma once
// The coin counter of a play scene. The stove, the survival creatures and the
// walkers pay through MoneyController::instance(); every gain is stored at once.

#include "engine/core/Component.h"
#include "engine/core/Shared.h"
#include "engine/ui/Graphic.h"

namespace yolka {

class MoneyController final : public Component, public Shared<MoneyController> {
  YOLKA_COMPONENT(MoneyController)
 public:
  static constexpr int kStoveReward = 70;
  static constexpr int kSurvivalReward = 5;

  int money = 0;
  Ref<Text> txtMoney;

  void start() override;
  void updateMoney();      // a stove event of the story
  void updateMoneySurv();  // a survival kill or a caught walker
  void reflect(Visitor& v) override;

 private:
  void gain(int coins);
};

// Adds coins to a balance without running past the 32-bit range, whatever a
// stored balance held.
int addCoins(int balance, int coins);

}  // namespace yolka

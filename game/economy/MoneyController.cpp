/*
 * Keeps the coin balance in memory, in the preferences and on the label. Both public rewards go
 * through gain(), which adds with addCoins().
 */
#include "game/economy/MoneyController.h"

#include <limits>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"

namespace yolka {

int addCoins(int balance, int coins) {
  // Added in 64 bits because int overflow is undefined: 2147483600 + 70 comes back as 2147483647.
  const long long sum = static_cast<long long>(balance) + coins;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

void MoneyController::start() {
  // gain() adds to this copy and stores the result, so the balance has to be loaded before the
  // first reward.
  money = Prefs::getInt(keys::kMoney, keys::kMoneyDefault);
  txtMoney->text = std::to_string(money);
}

void MoneyController::gain(int coins) {
  money = addCoins(money, coins);
  // Stored before the label is touched, so a scene without its label still keeps the coins.
  Prefs::setInt(keys::kMoney, money);
  txtMoney->text = std::to_string(money);
}

void MoneyController::updateMoney() {
  gain(kStoveReward);
}
void MoneyController::updateMoneySurv() {
  gain(kSurvivalReward);
}

void MoneyController::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("money", money);
  v.field("txtMoney", txtMoney);
  v.op("updateMoney", this, &MoneyController::updateMoney);
  v.op("updateMoneySurv", this, &MoneyController::updateMoneySurv);
}

}  // namespace yolka

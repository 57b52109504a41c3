/*
 * Keeps the shop's state in fields, loads it from the preferences at start, and redraws the cards
 * from those fields. A purchase or a change of skin follows one path: change the fields,
 * SaveManager, then skinConnect. Saving has to come before redrawing, because skinConnect calls
 * SkinsChek, which reads the selected skin from the store and not from currSkin.
 */
#include "game/economy/ShopManager.h"

#include <stdexcept>

#include "engine/core/Reflect.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"
#include "game/economy/Indexing.h"
#include "game/economy/MoneyController.h"
#include "game/economy/SkinsChek.h"

namespace yolka {

namespace {
const glm::vec4 kOwned{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kForSale{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void ShopManager::start() {
  LoadManager();
  skinConnect();
}

void ShopManager::requireArrays() const {
  if (buyCheker.size() < buttons.size())
    throw std::out_of_range("buyCheker has " + std::to_string(buyCheker.size()) + " entries for " +
                            std::to_string(buttons.size()) + " buttons");
}

// Stored flags replace whatever buyCheker held in the scene. If it is shorter than buttons, entry
// throws at the first index without a flag.
void ShopManager::LoadManager() {
  currSkin = Prefs::getInt(keys::kSkin, keys::kSkinDefault);
  money = Prefs::getInt(keys::kMoney, keys::kMoneyDefault);
  for (int i = 0; i < int(buttons.size()); ++i) {
    save_key = keys::skinBuy(i);
    entry(buyCheker, i, "buyCheker") = Prefs::getInt(save_key, keys::kFlagDefault) != 0;
  }
}

void ShopManager::SaveManager() {
  // Checked up front because the loop below indexes buyCheker without a check, and a throw halfway
  // would leave only part of the state stored.
  requireArrays();
  Prefs::setInt(keys::kSkin, currSkin);
  for (int i = 0; i < int(buttons.size()); ++i) {
    save_key = keys::skinBuy(i);
    Prefs::setInt(save_key, buyCheker[size_t(i)] ? 1 : 0);
  }
  Prefs::setInt(keys::kMoney, money);
}

// Every button needs a costText entry, since even an owned skin has its price label hidden; cost
// is read only for skins still for sale.
void ShopManager::skinConnect() {
  for (int i = 0; i < int(buttons.size()); ++i) {
    Text& price = *entry(costText, i, "costText");
    Button& button = *buttons[size_t(i)];
    if (entry(buyCheker, i, "buyCheker")) {
      price.gameObject().setActive(false);
      button.colors.normalColor = kOwned;
    } else {
      price.gameObject().setActive(true);
      price.text = std::to_string(entry(cost, i, "cost"));
      button.colors.normalColor = kForSale;
    }
  }
  // All ticks go off before one goes on, so the previous skin's tick needs no tracking.
  for (auto& tick : selectGalka) tick->setActive(false);
  entry(selectGalka, currSkin, "selectGalka")->setActive(true);
  SkinsChek::instance().SkinUpdate();
  momeyText->text = std::to_string(money);
}

void ShopManager::buySkin(int index) {
  if (entry(buyCheker, index, "buyCheker")) {
    // An owned skin's button puts it on.
    currSkin = index;
    SaveManager();
    skinConnect();
    return;
  }
  const int price = entry(cost, index, "cost");
  // A balance equal to the price is enough: 100 coins buy a skin at 100 and leave 0, while 99 only
  // play the refusal sound and store nothing.
  if (money < price) {
    audNoMoney->play();
    return;
  }
  money -= price;
  momeyText->text = std::to_string(money);
  // Buying marks the skin as owned but leaves currSkin alone; a second press on the same button
  // takes the branch above and puts it on.
  buyCheker[size_t(index)] = true;
  SaveManager();
  skinConnect();
  audBuy->play();
}

void ShopManager::skinSelect(int index) {
  currSkin = index;
  SaveManager();
  skinConnect();
}

void ShopManager::reward() {
  money = addCoins(money, kAdvertReward);
  // Stored before the label, so the coins stay even when the label is missing.
  Prefs::setInt(keys::kMoney, money);
  momeyText->text = std::to_string(money);
}

// Empties the whole preference store, so settings, records and story progress go along with the
// shop's keys. The fields here keep their values until LoadManager runs again.
void ShopManager::clearSave() {
  Prefs::deleteAll();
}

void ShopManager::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("buttons", buttons);
  v.field("cost", cost);
  v.field("costText", costText);
  v.field("momeyText", momeyText);
  v.field("buyCheker", buyCheker);
  v.field("selectGalka", selectGalka);
  v.field("audBuy", audBuy);
  v.field("audNoMoney", audNoMoney);
  v.field("currSkin", currSkin);
  v.field("money", money);
  v.field("save_key", save_key);
  v.op("LoadManager", this, &ShopManager::LoadManager);
  v.op("SaveManager", this, &ShopManager::SaveManager);
  v.op("skinConnect", this, &ShopManager::skinConnect);
  // The index range is taken from buyCheker's length at the moment of this call.
  v.op("buySkin", this, &ShopManager::buySkin, IntRange{0, static_cast<int>(buyCheker.size())});
  v.op("skinSelect", this, &ShopManager::skinSelect, IntRange{0, static_cast<int>(buyCheker.size())});
  v.op("reward", this, &ShopManager::reward);
  v.op("clearSave", this, &ShopManager::clearSave);
}

}  // namespace yolka

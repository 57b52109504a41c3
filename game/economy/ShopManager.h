#pragma once
// The skin shop: prices, owned skins, the selected skin, buying and putting on,
// the advert reward, and the stored form of all of it:
//   "skin"            selected skin index
//   "money"           coin balance
//   "skinBuy" + i     1 if skin i is owned (any non-zero value reads as owned)
// The arrays are parallel, by skin index; their length is that of buttons.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Shared.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace yolka {

class ShopManager final : public Component, public Shared<ShopManager> {
  YOLKA_COMPONENT(ShopManager)
 public:
  static constexpr int kAdvertReward = 100;

  std::vector<Ref<Button>> buttons;
  std::vector<int> cost;
  std::vector<Ref<Text>> costText;
  Ref<Text> momeyText;
  std::vector<bool> buyCheker;
  std::vector<Ref<GameObject>> selectGalka;
  Ref<AudioSource> audBuy;
  Ref<AudioSource> audNoMoney;
  int currSkin = 0;
  int money = 0;
  std::string save_key;

  void start() override;

  void LoadManager();
  void SaveManager();
  void skinConnect();
  void buySkin(int index);
  void skinSelect(int index);
  void reward();
  void clearSave();

  void reflect(Visitor& v) override;

 private:
  // The owned flags cover every button: checked before a save writes anything.
  void requireArrays() const;
};

}  // namespace yolka

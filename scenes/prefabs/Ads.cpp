// The advertising set-up of a scene: the SDK start and the interstitial deal.
#include "engine/core/Runtime.h"
#include "game/economy/InitDeal.h"
#include "game/economy/InitializationAds.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template ads() {
  return {"Ads", [](GameObject& root) {
            root.add<InitializationAds>();
            root.add<InitDeal>();
          }};
}
}  // namespace
YOLKA_PREFAB(Ads, ads);
}  // namespace yolka

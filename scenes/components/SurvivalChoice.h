/*
 * Fills two labels with stored scores once, at start, and turns button presses into scene loads by
 * build index. Buttons and scripts can reach it through the reflected operation names.
 */
#pragma once
// The survival choice's buttons, and the best scores shown beside them.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Graphic.h"
#include "game/common/StoredKeys.h"
#include "scenes/prefabs/survival/SurvivalScenes.h"

namespace yolka {

class SurvivalChoice : public Component {
  YOLKA_COMPONENT(SurvivalChoice)
 public:
  Ref<Text> pieRecord;
  Ref<Text> walkerRecord;

  // Both Text references must be filled before this runs. A score that was never saved shows its
  // key's default, and a later change shows only after the scene loads again.
  void start() override {
    pieRecord->text = std::to_string(Prefs::getInt(keys::kSurv, keys::kSurvDefault));
    walkerRecord->text = std::to_string(Prefs::getInt(keys::kSurv1, keys::kSurv1Default));
  }
  void openPies() { runtime().scenes().load(survival::kPiesScene); }
  void openWalkers() { runtime().scenes().load(survival::kWalkersScene); }
  void exit() { runtime().scenes().load(0); }

  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("pieRecord", pieRecord);
    v.field("walkerRecord", walkerRecord);
    v.op("openPies", this, &SurvivalChoice::openPies);
    v.op("openWalkers", this, &SurvivalChoice::openWalkers);
    v.op("exit", this, &SurvivalChoice::exit);
  }
};

}  // namespace yolka

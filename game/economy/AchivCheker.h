#pragma once
// The achievements screen: the two survival records, the best story night, and
// one button per difficulty completed ("slzh" + level) and per ending reached
// ("end" + index) made usable. It only ever unlocks: a button of something not
// yet done keeps the state the screen gave it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace yolka {

class AchivCheker final : public Component {
  YOLKA_COMPONENT(AchivCheker)
 public:
  std::vector<bool> slozhn;  // completed, by difficulty (its length is the screen's)
  std::vector<Ref<Button>> but;
  std::vector<bool> ending;  // reached, by ending index
  std::vector<Ref<Button>> butEnd;
  Ref<Text> minutes_record;
  Ref<Text> second_record;
  Ref<Text> txtSurv;
  Ref<Text> txtSurv1;
  int survCount = 0;
  int survCount1 = 0;
  std::string saveKey1;  // the last "slzh" key built
  std::string saveKey2;  // the last "end" key built

  void start() override;
  void reflect(Visitor& v) override;
};

// 7 -> "07", 12 -> "12", 0 -> "00".
std::string twoDigits(int value);

}  // namespace yolka

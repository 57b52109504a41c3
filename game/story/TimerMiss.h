#pragma once
// The walker game's countdown. Each pass takes a second off and shows the time;
// at 0:00 it shows finishKT and then goes on below zero. The walker spawner adds
// 5 to `second` per catch; seconds above 60 fold into one minute and the excess
// is dropped.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/ui/Graphic.h"

namespace yolka {

class TimerMiss : public Component, public Shared<TimerMiss> {
  YOLKA_COMPONENT(TimerMiss)
 public:
  float minutes = 0.0f;
  float second = 0.0f;
  Ref<Text> minutes_txt;
  Ref<Text> second_txt;
  Ref<GameObject> finishKT;  // shown when the countdown reads 0:00

  void start() override;
  // One more countdown routine beside the running ones: two run it at double speed.
  void timeStart();

  void reflect(Visitor& v) override;

  // The float's shortest text ("62", "-1", "7.5"), with a "0" in front below 10.
  static std::string label(float value);

 private:
  Routine countdown();
};

}  // namespace yolka

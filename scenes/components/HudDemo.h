#pragma once

#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"

namespace yolka {

// Drains the bar from a routine, refills it when empty, and switches the labels' language.
class HudDemo : public Component {
  YOLKA_COMPONENT(HudDemo)
 public:
  Ref<Image> bar;
  Ref<Image> timer;
  Ref<Text> barLabel;
  Ref<Text> title;
  Ref<Text> hintText;
  Ref<Text> toggleLabel;
  Ref<Text> speedLabel;
  Ref<GameObject> hint;
  float drainPerSecond = 0.1f;
  int language = 0;  // 0 Russian, 1 English

  void start() override {
    apply();
    startRoutine(drain());
  }

  void toggleHint() {
    hint->setActive(!hint->activeSelf());
    apply();
  }
  void setDrainSpeed(float perSecond) {
    drainPerSecond = perSecond;
    apply();
  }
  void setLanguage(int index) {
    language = index == 1 ? 1 : 0;
    apply();
  }

  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("bar", bar);
    v.field("timer", timer);
    v.field("hint", hint);
    v.field("drainPerSecond", drainPerSecond);
    v.field("language", language);
    v.op("toggleHint", this, &HudDemo::toggleHint);
    v.op("setDrainSpeed", this, &HudDemo::setDrainSpeed);
    v.op("setLanguage", this, &HudDemo::setLanguage);
  }

 private:
  static constexpr float kTick = 0.1f;

  Routine drain() {
    while (true) {
      co_await wait(kTick);
      bar->addFill(-drainPerSecond * kTick);
      if (bar->fill() == 0.0f) bar->setFill(1.0f);  // a fed creature, over and over
      timer->setFill(timer->fill() - kTick / 10.0f);
      if (timer->fill() == 0.0f) timer->setFill(1.0f);
    }
  }

  void apply() {
    const bool ru = language == 0;
    title->text = ru ? "Ёлка — песочница" : "Yolka — sandbox";
    barLabel->text = ru ? "Голод Бумко" : "Bumko's hunger";
    const bool shown = hint->activeSelf();
    toggleLabel->text =
        ru ? (shown ? "Скрыть подсказку" : "Показать подсказку") : (shown ? "Hide hint" : "Show hint");
    hintText->text = ru ? "Подсказка №1 — тяните джойстик слева, чтобы идти… Клавиша H прячет подсказку."
                        : "Hint #1 — drag the stick on the left to walk… The H key hides this hint.";
    char speed[64];
    std::snprintf(speed, sizeof speed, ru ? "Скорость голода: %.2f/с" : "Hunger speed: %.2f/s",
                  drainPerSecond);
    speedLabel->text = speed;
  }
};

}  // namespace yolka

#pragma once

#include <cstdio>

#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"
#include "game/localization/Localization.h"
#include "game/localization/TextLocalization.h"

namespace yolka {

// Drains the bar from a routine, refills it when empty, and switches the labels' language:
// the game's language when the localization service runs (the labels carry their keys),
// its own Russian and English lines without one.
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
    if (Localization* l = Localization::Instance())
      language == 1 ? l->OnEnglishButtonClick() : l->OnRussianButtonClick();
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

  // The text of key in the game's language, or this demo's own line without the service.
  std::string say(const char* key, const char* ru, const char* en) const {
    if (Localization::Instance()) return Localization::Find(key);
    return language == 0 ? ru : en;
  }
  void write(Ref<Text>& label, const char* key, const char* ru, const char* en) {
    if (auto* keyed = label->gameObject().get<TextLocalization>()) keyed->Key(key);
    label->text = say(key, ru, en);
  }

  void apply() {
    write(title, "sandbox.title", "Ёлка — песочница", "Yolka — sandbox");
    write(barLabel, "sandbox.hunger", "Голод Бумко", "Bumko's hunger");
    if (hint->activeSelf())
      write(toggleLabel, "sandbox.hint.hide", "Скрыть подсказку", "Hide hint");
    else
      write(toggleLabel, "sandbox.hint.show", "Показать подсказку", "Show hint");
    write(hintText, "sandbox.hint",
          "Подсказка №1 — тяните джойстик слева, чтобы идти… Клавиша H прячет подсказку.",
          "Hint #1 — drag the stick on the left to walk… The H key hides this hint.");
    char speed[32];
    std::snprintf(speed, sizeof speed, "%.2f", drainPerSecond);
    speedLabel->text = speed;
  }
};

}  // namespace yolka

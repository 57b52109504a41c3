#pragma once
// The quest counters: things collected towards a task. The scene calls addGrib
// for each thing; the exact target count completes the task once, and later
// counts go on counting with no new effect.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Shared.h"
#include "engine/ui/Graphic.h"

namespace yolka {

// What the five counters share. Self is the counter class, for its shared instance.
template <class Self>
class QuestCounter : public Component, public Shared<Self> {
 public:
  bool complete = false;
  int target_count = 0;
  Ref<Text> txt_schet;
  int schet = 0;
  Ref<AudioSource> aud;

  void addGrib() {
    ++schet;
    txt_schet->text = std::to_string(schet);
    aud->play();
    if (schet != target_count) return;
    complete = true;
    onComplete();
  }

  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("complete", complete);
    v.field("target_count", target_count);
    v.field("txt_schet", txt_schet);
    v.field("schet", schet);
    v.field("aud", aud);
    v.op("addGrib", this, &QuestCounter::addGrib);
  }

 protected:
  virtual void onComplete() {}
};

// The attraction's rides.
class Attraction final : public QuestCounter<Attraction> {
  YOLKA_COMPONENT(Attraction)
};

// The garland's fuses; the finished garland is shown.
class ELECTRICAL final : public QuestCounter<ELECTRICAL> {
  YOLKA_COMPONENT(ELECTRICAL)
 public:
  Ref<GameObject> el_finish;
  void reflect(Visitor& v) override;

 protected:
  void onComplete() override { el_finish->setActive(true); }
};

// Counters whose count on screen turns into a check mark.
template <class Self>
class CheckedCounter : public QuestCounter<Self> {
 public:
  Ref<GameObject> countUI;
  Ref<GameObject> GALKA;  // the check mark
  void reflect(Visitor& v) override {
    QuestCounter<Self>::reflect(v);
    v.field("countUI", countUI);
    v.field("GALKA", GALKA);
  }

 protected:
  void onComplete() override {
    countUI->setActive(false);
    GALKA->setActive(true);
  }
};

class SchechikGribov final : public CheckedCounter<SchechikGribov> {  // mushrooms
  YOLKA_COMPONENT(SchechikGribov)
};
class SchetchiKey final : public CheckedCounter<SchetchiKey> {  // keys
  YOLKA_COMPONENT(SchetchiKey)
};
class SchetParrot final : public CheckedCounter<SchetParrot> {  // parrots
  YOLKA_COMPONENT(SchetParrot)
};

}  // namespace yolka

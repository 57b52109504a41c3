#pragma once
// The night's count-up clock and its record. The clock runs from the scene's
// start (not from the night's start) in whole seconds; finishGame freezes it,
// shows the record panel and keeps the shortest night in "recmin" / "recsec".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/ui/Graphic.h"

namespace yolka {

class timerGame : public Component, public Shared<timerGame> {
  YOLKA_COMPONENT(timerGame)
 public:
  int minutes = 0;
  int second = 0;  // 0..59
  Ref<Text> minutes_txt;
  Ref<Text> second_txt;
  Ref<Text> minutes_record;
  Ref<Text> second_record;
  Ref<GameObject> recordObj;  // the record panel
  bool stop = false;

  void start() override;
  void finishGame();

  void reflect(Visitor& v) override;

  // Whether a finish at (minutes, second) replaces a stored record (recMin, recSec).
  // recMin 0 is no record; recSec 0 counts as "no seconds", so any time in that minute beats it.
  static bool beatsRecord(int minutes, int second, int recMin, int recSec);
  // "07", "12", "-3" -> "0-3": a "0" in front of anything 9 or less.
  static std::string twoDigits(int value);

 private:
  Routine count();
};

}  // namespace yolka

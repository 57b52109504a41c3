/*
 * Counts seconds upward in a routine that goes on waiting after the finish but changes nothing
 * while stop is set. finishGame sets that flag, compares the clock with the stored record, fills
 * the panel with the better time and stores a 1 under the current difficulty's key.
 */
#include "game/story/timerGame.h"

#include "engine/core/Reflect.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"

namespace yolka {

bool timerGame::beatsRecord(int minutes, int second, int recMin, int recSec) {
  if (recMin == 0) return true;
  if (minutes < recMin) return true;
  // Against a record of 12:30, both 11:59 and 12:30 win and 12:31 does not; a tie is written
  // again.
  return minutes == recMin && (recSec == 0 || second <= recSec);
}

std::string timerGame::twoDigits(int value) {
  std::string s = std::to_string(value);
  return value <= 9 ? "0" + s : s;
}

void timerGame::start() {
  startRoutine(count());
}

Routine timerGame::count() {
  while (true) {
    co_await wait(1.0f);
    // Goes back to the wait, so a stopped clock still yields each second, and clearing stop
    // resumes from the same time.
    if (stop) continue;
    // 4:59 becomes 5:00 here, before the labels are written, so 60 is never shown.
    if (++second >= 60) {
      ++minutes;
      second = 0;
    }
    // A missing label throws here and ends the routine: the clock stops.
    minutes_txt->text = twoDigits(minutes);
    second_txt->text = twoDigits(second);
  }
}

void timerGame::finishGame() {
  recordObj->setActive(true);
  stop = true;

  const int recMin = Prefs::getInt(keys::kRecMin, keys::kRecMinDefault);
  const int recSec = Prefs::getInt(keys::kRecSec, keys::kRecSecDefault);
  if (beatsRecord(minutes, second, recMin, recSec)) {
    // The panel copies what the clock shows, so a clock that never ticked
    // shows its editor text here too.
    minutes_record->text = minutes_txt->text;
    second_record->text = second_txt->text;
    Prefs::setInt(keys::kRecMin, minutes);
    Prefs::setInt(keys::kRecSec, second);
  } else {
    minutes_record->text = twoDigits(recMin);
    second_record->text = twoDigits(recSec);
  }
  // Stored whether or not the record was beaten.
  Prefs::setInt(keys::slzh(keys::difficulty()), 1);
}

void timerGame::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("minutes", minutes);
  v.field("second", second);
  v.field("minutes_txt", minutes_txt);
  v.field("second_txt", second_txt);
  v.field("minutes_record", minutes_record);
  v.field("second_record", second_record);
  v.field("recordObj", recordObj);
  v.field("stop", stop);
  v.op("finishGame", this, &timerGame::finishGame);
}

}  // namespace yolka

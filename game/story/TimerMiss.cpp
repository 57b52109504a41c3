/*
 * A routine takes one second off per pass, borrows from the minutes when the seconds run out, and
 * rewrites both labels. The time lives in public fields, so running countdowns share it and other
 * code can change it between passes.
 */
#include "game/story/TimerMiss.h"

#include "engine/core/Reflect.h"

#include <charconv>

namespace yolka {

std::string TimerMiss::label(float value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  std::string s(buf, r.ptr);
  return value < 10.0f ? "0" + s : s;
}

void TimerMiss::start() {
  startRoutine(countdown());
}

void TimerMiss::timeStart() {
  startRoutine(countdown());
}

Routine TimerMiss::countdown() {
  while (true) {
    co_await wait(1.0f);
    second -= 1.0f;
    // From 1:00 the second drops to -1, which becomes 59 with one minute less: 0:59.
    if (second < 0.0f) {
      second = 59.0f;
      minutes -= 1.0f;
    }
    minutes_txt->text = label(minutes);
    second_txt->text = label(second);
    if (minutes == 0.0f && second == 0.0f) finishKT->setActive(true);
    // Tested after the labels are written, so 0:62 is shown for one pass before it becomes 1:00.
    if (second > 60.0f) {
      second = 0.0f;
      minutes += 1.0f;
    }
  }
}

void TimerMiss::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("minutes", minutes);
  v.field("second", second);
  v.field("minutes_txt", minutes_txt);
  v.field("second_txt", second_txt);
  v.field("finishKT", finishKT);
  v.op("timeStart", this, &TimerMiss::timeStart);
}

}  // namespace yolka

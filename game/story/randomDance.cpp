/*
 * Picks one dance at start, then leaves a routine running that draws a number each period and
 * sometimes plays a random clip.
 */
#include "game/story/randomDance.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

void randomDance::start() {
  anim->setInteger("dance", gameRandom().range(0, kDances));
  // Tested after the dance is set, so a dancer without clips still dances, and sayLine never
  // indexes an empty list.
  if (clips.empty()) {
    logWarning("randomDance on " + gameObject().path() + ": no clips; the dancer stays silent");
    return;
  }
  sayLine();
  startRoutine(lines());
}

Routine randomDance::lines() {
  while (true) {
    co_await wait(kLinePeriod);
    // The upper end is left out, so 5 to 9 out of 0 to 9 speak: five draws in ten.
    if (gameRandom().range(0, 10) >= 5) sayLine();
  }
}

void randomDance::sayLine() {
  aud->clip = clips[gameRandom().range(0, int(clips.size()))];
  aud->play();
}

void randomDance::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("anim", anim);
  v.field("aud", aud);
  v.readOnly("clips", [this] { return Value::integer(int64_t(clips.size())); });
}

}  // namespace yolka

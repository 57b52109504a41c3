/*
 * Silences the listed storm sounds and switches off the listed weather objects, skipping
 * references that are empty.
 */
#include "game/environment/WinterWeatherGuard.h"

#include "engine/core/Reflect.h"

namespace yolka {

void WinterWeatherGuard::Enforce() {
  for (const Ref<AudioSource>& r : stormAudio)
    if (AudioSource* a = r.get()) {
      // Muting also covers sources that are not playing, so one started later stays silent.
      a->mute = true;
      if (a->isPlaying()) a->stop();
    }
  for (const Ref<GameObject>& r : rainAndThunderRoots)
    if (GameObject* o = r.get(); o && o->activeSelf()) o->setActive(false);
}

void WinterWeatherGuard::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("rainAndThunderRoots", rainAndThunderRoots);
  v.field("stormAudio", stormAudio);
  v.op("Enforce", this, &WinterWeatherGuard::Enforce);
}

}  // namespace yolka

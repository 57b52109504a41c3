/*
 * Holds the process-wide volume and registers enabled listeners with the AudioSystem. A volume
 * change is stored first and then pushed through applyListener() when a runtime and an audio
 * system exist; without them only the stored value changes.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

namespace {
float gVolume = 1.0f;
}

float AudioListener::volume() {
  return gVolume;
}

void AudioListener::setVolume(float v) {
  // std::clamp would hand NaN straight back, so it is stopped before the clamp.
  if (std::isnan(v)) {
    logWarning("AudioListener: volume that is not a number ignored");
    return;
  }
  gVolume = std::clamp(v, 0.0f, 1.0f);
  // Heard at once, not a frame later: the pause menu mutes before it freezes.
  if (Runtime* rt = Runtime::tryCurrent())
    if (AudioSystem* a = rt->service<AudioSystem>()) a->applyListener();
}

void AudioListener::onEnable() {
  runtime().module<AudioSystem>().addListener(*this);
}

void AudioListener::onDisable() {
  // With no audio system to be found, there is nothing to leave.
  if (AudioSystem* a = runtime().service<AudioSystem>()) a->removeListener(*this);
}

void AudioListener::reflect(Visitor& v) {
  Component::reflect(v);
  v.property(
      "volume", [] { return Value::real(volume()); },
      [](const Value& x) {
        if (!x.isNumber()) return false;
        setVolume(float(x.number()));
        return true;
      });
}

}  // namespace yolka

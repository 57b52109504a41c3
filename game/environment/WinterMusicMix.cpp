/*
 * Picks the music source that should own the frame, hands the song position to it when the owner
 * changes, and then lets boat music override it. songTime follows the owner while it plays, so the
 * position survives a switch.
 */
#include "game/environment/WinterMusicMix.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflect.h"

namespace yolka {

void WinterMusicMix::UpdateMusic() {
  AudioSource* cut = mainCutsceneMusic.get();
  AudioSource* active = cut && cut->isActiveAndEnabled() ? cut : gameplayMusic.get();
  if (!active) return;
  if (active != owner.get()) {
    if (AudioSource* prev = owner.get()) {
      // An owner switched off has stopped already: its position is last frame's.
      if (prev->isActiveAndEnabled()) songTime = prev->time();
      prev->stop();
    }
    owner = active;
    pausedForBoat = false;
    // Stays 0.05 s short of the end: position 180 in a 120 s clip becomes 119.95, and a tiny clip
    // starts at 0.
    if (active->clip)
      active->setTime(std::clamp(songTime, 0.0f, std::max(active->clip->length() - 0.05f, 0.0f)));
  }
  AudioSource& own = *owner;
  for (const Ref<AudioSource>& b : boatMusic) {
    AudioSource* boat = b.get();
    if (!boat || !boat->isActiveAndEnabled() || !boat->isPlaying()) continue;
    // Already paused or not yet started, so pausedForBoat must keep its value: it decides whether
    // to unpause later.
    if (!own.isPlaying()) return;
    songTime = own.time();
    own.pause();
    pausedForBoat = true;
    return;
  }
  if (pausedForBoat) {
    own.unPause();
    pausedForBoat = false;
  }
  if (!own.isPlaying()) own.play();
  songTime = own.time();
}

void WinterMusicMix::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("mainCutsceneMusic", mainCutsceneMusic);
  v.field("boatMusic", boatMusic);
  v.optionalField("gameplayRoot", gameplayRoot);  // not consulted
  v.field("gameplayMusic", gameplayMusic);
  v.optionalField("owner", owner);  // the source playing now, chosen each frame
  v.field("pausedForBoat", pausedForBoat);
  v.field("songTime", songTime);
}

}  // namespace yolka

#include "game/story/BumkoVoice.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SpareBuffers.h"

namespace yolka {

void playRandomClip(Component& who, AudioSource& aud, const ClipList& clips, const char* listName,
                    bool& warned) {
  if (clips.empty()) {
    if (std::exchange(warned, true)) return;
    logWarning(std::string(who.typeName()) + " on " + who.gameObject().path() + ": " + listName +
               " is empty, nothing to play");
    return;
  }
  aud.clip = clips[static_cast<size_t>(gameRandom().range(0, static_cast<int>(clips.size())))];
  aud.play();
}

// The survival games spawn voiced copies all game long: their clip lists reuse kept buffers.
randomVoiceLizard::randomVoiceLizard() {
  detail::SpareBuffers<ClipList>::take(voices);
  detail::SpareBuffers<ClipList>::take(voices_kick);
}

randomVoiceLizard::~randomVoiceLizard() {
  // The reverse of the takes, so each list gets back a buffer of its own size.
  detail::SpareBuffers<ClipList>::keep(voices_kick);
  detail::SpareBuffers<ClipList>::keep(voices);
}

void randomVoiceLizard::onEnable() {
  stopAllRoutines();
  startRoutine(idle());
  if (kikplay) startRoutine(kickTimer(unlockAt_));  // a lock-out that outlived a hiding
}

Routine randomVoiceLizard::idle() {
  while (true) {
    co_await wait(timer);
    // A caught walker switches its voice off; the routine lives on, silent, until removal.
    if (!kick && enabled()) playRandomClip(*this, *aud, voices, "voices", warnedVoices_);
  }
}

void randomVoiceLizard::kickv() {
  if (kikplay) return;
  kick = true;
  kikplay = true;
  playRandomClip(*this, *aud, voices_kick, "voices_kick", warnedKick_);
  unlockAt_ = gameTime().time + kPainLockout;
  startRoutine(kickTimer(unlockAt_));
}

Routine randomVoiceLizard::kickTimer(double unlockAt) {
  co_await wait(static_cast<float>(unlockAt - gameTime().time));
  kikplay = false;
}

void randomVoiceLizard::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("aud", aud);
  v.readOnly("voices", [this] { return Value::integer(static_cast<int64_t>(voices.size())); });
  v.readOnly("voices_kick", [this] { return Value::integer(static_cast<int64_t>(voices_kick.size())); });
  v.field("timer", timer);
  v.field("kick", kick);
  v.field("kikplay", kikplay);
  v.op("kickv", this, &randomVoiceLizard::kickv);
}

void YarelVoice::audPlay() {
  if (start) return;
  startRoutine(react());
}

Routine YarelVoice::react() {
  start = true;
  co_await wait(3.0f);
  if (gameRandom().range(0, 10) >= 5) playRandomClip(*this, *aud, clips, "clips", warned_);  // one in two
  co_await wait(3.0f);
  start = false;
}

void YarelVoice::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("aud", aud);
  v.readOnly("clips", [this] { return Value::integer(static_cast<int64_t>(clips.size())); });
  v.field("start", start);
  v.op("audPlay", this, &YarelVoice::audPlay);
}

}  // namespace yolka

/*
 * Simulates playback with no sound output: start puts a clip in a slot, advance moves its
 * position, and a voice that runs out is freed, after which its handle reports Gone. The pool
 * decides which slots are busy and which handles are valid, while slots_ holds the clip and clock
 * under the same index, so the two must be released together.
 */
#include "engine/audio/null/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace yolka {

NullAudioBackend::NullAudioBackend(int voices) : pool_(voices), slots_(pool_.size()) {
  started_.reserve(kStartedKept);  // the record grows to its cap once, not by steps during a game
}

NullAudioBackend::Slot* NullAudioBackend::find(Voice v) {
  const int k = pool_.slotOf(v);
  return k < 0 ? nullptr : &slots_[k];
}
const NullAudioBackend::Slot* NullAudioBackend::find(Voice v) const {
  const int k = pool_.slotOf(v);
  return k < 0 ? nullptr : &slots_[k];
}

void NullAudioBackend::free(int k) {
  pool_.release(k);
  slots_[k] = Slot{};
}

Voice NullAudioBackend::start(std::shared_ptr<const AudioClip> clip, const VoiceParams& p, float offset) {
  if (!clip || clip->frames() == 0) return {};
  bool stolen = false;
  // The stolen flag needs no handling here: every field of the slot is overwritten below, and
  // there is no device voice to stop.
  const int k = pool_.acquire(p, stolen);
  if (k < 0) return {};
  // A record for tests, not a log: long headless runs keep only the recent part.
  if (started_.size() >= kStartedKept) started_.erase(started_.begin(), started_.begin() + kStartedKept / 2);
  started_.push_back(clip->name());
  Slot& s = slots_[k];
  s.clip = std::move(clip);
  s.params = p;
  s.position = std::clamp(double(offset), 0.0, double(s.clip->length()));
  s.paused = false;
  return pool_.handle(k);
}

void NullAudioBackend::update(Voice v, const VoiceParams& p) {
  if (Slot* s = find(v)) {
    s->params = p;
    pool_.setParams(int(v.index - 1), p);
  }
}

void NullAudioBackend::stop(Voice v) {
  if (find(v)) free(int(v.index - 1));
}

void NullAudioBackend::setPaused(Voice v, bool paused) {
  if (Slot* s = find(v)) s->paused = paused;
}

VoiceState NullAudioBackend::state(Voice v) const {
  const Slot* s = find(v);
  if (!s) return VoiceState::Gone;
  return s->paused ? VoiceState::Paused : VoiceState::Playing;
}

float NullAudioBackend::offset(Voice v) const {
  const Slot* s = find(v);
  return s ? float(s->position) : 0.0f;
}

void NullAudioBackend::seek(Voice v, float seconds) {
  if (Slot* s = find(v)) s->position = std::clamp(double(seconds), 0.0, double(s->clip->length()));
}

const VoiceParams* NullAudioBackend::params(Voice v) const {
  const Slot* s = find(v);
  return s ? &s->params : nullptr;
}

void NullAudioBackend::advance(float seconds) {
  // The negated test also turns away NaN, which would otherwise spoil the clocks.
  if (allPaused_ || !(seconds > 0.0f)) return;
  for (int k = 0; k < pool_.size(); ++k) {
    if (!pool_.busy(k)) continue;
    Slot& s = slots_[k];
    if (s.paused) continue;
    const double length = s.clip->length();
    s.position += double(seconds) * s.params.pitch;
    if (s.position < length) continue;
    // In a 2 s loop, a voice at 1.9 moved on by 0.5 reaches 2.4 and wraps to 0.4; fmod also copes
    // with a step several rounds long.
    if (s.params.loop && length > 0.0)
      s.position = std::fmod(s.position, length);
    else
      free(k);
  }
}

}  // namespace yolka

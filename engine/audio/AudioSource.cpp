/*
 * Plays one main clip and up to eight overlapping one-shots through voices borrowed from the audio
 * back-end. A successful play or playOneShot enrolls the source with AudioSystem, which then calls
 * sync once a frame to push the current fields to the voices and drop those that ended; once sync
 * returns false the system forgets the source until it next gets a voice. The main clip's position
 * comes from the back-end while its voice lives, from pausedAt_ when a paused source has lost it,
 * and from cue_ when stopped. The system pointer stays null until first use, so stop, pause and
 * the queries check it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Sounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

namespace {
// NaN and negatives read as 0, so scene data can never hand the device garbage.
float unit(float x, float hi) {
  return x > 0.0f ? std::min(x, hi) : 0.0f;
}
}  // namespace

// AudioSystem's destructor nulls system_, so a source that outlives the module skips this. After
// onDestroy the source is no longer enrolled and is not withdrawn twice.
AudioSource::~AudioSource() {
  if (system_) {
    releaseAll();
    if (enrolled_) system_->withdraw(*this);
  }
}

AudioSystem* AudioSource::system() {
  if (!system_) system_ = &runtime().module<AudioSystem>();
  return system_;
}

VoiceParams AudioSource::params(float volumeScale) const {
  VoiceParams p;
  // The scale may boost a quiet source, but the product stops at full gain: volume 0.5 with scale
  // 1.5 gives 0.75, with scale 4 it gives 1. The bus volume multiplies afterwards, so it still
  // turns down a boosted sound.
  p.gain = mute ? 0.0f : unit(unit(volume, 1.0f) * unit(volumeScale, 4.0f), 1.0f);
  if (system_) p.gain *= system_->busVolume(bus);
  // std::clamp lets NaN through, hence the separate test.
  p.pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, AudioBackend::kMinPitch, AudioBackend::kMaxPitch);
  p.loop = loop;
  p.spatial = spatialBlend >= 0.5f;
  p.position = transform().position();
  p.minDistance = minDistance > 0.01f ? minDistance : 0.01f;
  p.maxDistance = maxDistance > p.minDistance ? maxDistance : p.minDistance;
  p.keep = loop;
  return p;
}

// Counts handles, not sounding voices: one whose voice has ended still counts until sync clears
// it.
bool AudioSource::holdsVoices() const {
  if (main_) return true;
  for (const OneShot& o : oneShots_)
    if (o.voice) return true;
  return false;
}

void AudioSource::releaseAll() {
  if (!system_) return;
  AudioBackend& b = system_->backend();
  if (main_) b.stop(main_);
  main_ = {};
  for (OneShot& o : oneShots_) {
    if (o.voice) b.stop(o.voice);
    o = {};
  }
}

// Needs system_ set, which enrolling guarantees. A paused source stays enrolled even with no voice
// left.
bool AudioSource::sync() {
  AudioBackend& b = system_->backend();
  if (main_) {
    if (b.state(main_) == VoiceState::Gone) {
      main_ = {};
      // The end of a clip (or a stolen voice) leaves the source stopped at the start;
      // a paused one keeps its place for unPause.
      if (!paused_) cue_ = 0.0f;
    } else {
      b.update(main_, params(1.0f));
    }
  }
  for (OneShot& o : oneShots_) {
    if (!o.voice) continue;
    if (b.state(o.voice) == VoiceState::Gone) {
      o = {};
      continue;
    }
    VoiceParams p = params(o.volumeScale);
    p.loop = false;
    p.keep = false;
    b.update(o.voice, p);
  }
  return holdsVoices() || paused_;
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    if (!warnedInactive_)
      logWarning("AudioSource: cannot play " + describeObject(this) + ": it is disabled or inactive");
    warnedInactive_ = true;
    return;
  }
  if (!clip) {
    if (!warnedNoClip_) logWarning("AudioSource: " + describeObject(this) + " has no clip to play");
    warnedNoClip_ = true;
    return;
  }
  warnedInactive_ = warnedNoClip_ = false;
  // system() has to run before params, which leaves out the bus volume while system_ is null.
  AudioBackend& b = system()->backend();
  if (main_) b.stop(main_);
  paused_ = false;
  // The cue may have been set for a longer clip: a cue of 3 s on a 2 s clip starts at 2 s. It is
  // used up here, so a later play starts from 0.
  const float at = std::min(cue_, clip->length());
  cue_ = 0.0f;
  main_ = b.start(clip, params(1.0f), at);
  if (!main_) cue_ = at;  // no voice to be had: the next play tries the same place
  if (main_ && !enrolled_) {
    system_->enroll(*this);
    enrolled_ = true;
  }
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    if (!warnedInactive_)
      logWarning("AudioSource: cannot play " + describeObject(this) + ": it is disabled or inactive");
    warnedInactive_ = true;
    return;
  }
  if (!oneShot) {
    if (!warnedNoClip_) logWarning("AudioSource: playOneShot on " + describeObject(this) + " without a clip");
    warnedNoClip_ = true;
    return;
  }
  AudioBackend& b = system()->backend();
  // The slot after the last one used is the oldest one-shot still sounding.
  OneShot& slot = oneShots_[nextOneShot_];
  // The slots form a ring, so a ninth one-shot takes the first one's slot and cuts it off if it
  // still sounds.
  nextOneShot_ = (nextOneShot_ + 1) % kMaxOneShots;
  if (slot.voice) b.stop(slot.voice);
  VoiceParams p = params(volumeScale);
  // The source may be looping its main clip; a one-shot has to end by itself and may be stolen.
  // sync repeats both overrides, or its update would undo them.
  p.loop = false;
  p.keep = false;
  slot.voice = b.start(std::move(oneShot), p, 0.0f);
  slot.volumeScale = volumeScale;
  if (slot.voice && !enrolled_) {
    system_->enroll(*this);
    enrolled_ = true;
  }
}

// Leaves the source enrolled; the next sync finds nothing to follow and the system drops it then.
void AudioSource::stop() {
  releaseAll();
  paused_ = false;
  cue_ = 0.0f;
  pausedAt_ = 0.0f;
}

void AudioSource::pause() {
  if (paused_ || !system_) return;
  AudioBackend& b = system_->backend();
  const bool mainPlaying = main_ && b.state(main_) == VoiceState::Playing;
  bool any = mainPlaying;
  for (OneShot& o : oneShots_)
    if (o.voice && b.state(o.voice) == VoiceState::Playing) {
      b.setPaused(o.voice, true);
      any = true;
    }
  // With nothing sounding the source does not become paused, so a stopped source keeps its cue.
  if (!any) return;
  if (mainPlaying) {
    // Saved in case the voice is stolen during the pause: paused at 1.5 s, unPause can start a new
    // voice at 1.5 s.
    pausedAt_ = b.offset(main_);
    b.setPaused(main_, true);
  }
  paused_ = true;
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  AudioBackend& b = system()->backend();
  for (OneShot& o : oneShots_)
    if (o.voice) b.setPaused(o.voice, false);
  if (main_) {
    b.setPaused(main_, false);
  } else if (clip && pausedAt_ > 0.0f && isActiveAndEnabled()) {
    // The voice was taken while paused: start again where it stood.
    main_ = b.start(clip, params(1.0f), std::min(pausedAt_, clip->length()));
    if (main_ && !enrolled_) {
      system_->enroll(*this);
      enrolled_ = true;
    }
  }
  pausedAt_ = 0.0f;
}

bool AudioSource::isPlaying() const {
  if (!system_) return false;
  AudioBackend& b = system_->backend();
  if (main_ && b.state(main_) == VoiceState::Playing) return true;
  for (const OneShot& o : oneShots_)
    if (o.voice && b.state(o.voice) == VoiceState::Playing) return true;
  return false;
}

float AudioSource::time() const {
  if (system_ && main_) {
    AudioBackend& b = system_->backend();
    // A voice that ended since the last sync still has its handle here, so the back-end is asked
    // before its offset is used.
    if (b.state(main_) != VoiceState::Gone) return b.offset(main_);
    return paused_ ? pausedAt_ : 0.0f;
  }
  return paused_ ? pausedAt_ : cue_;
}

void AudioSource::setTime(float seconds) {
  if (!std::isfinite(seconds)) {
    logWarning("AudioSource: time that is not a number ignored on " + describeObject(this));
    return;
  }
  const float t = std::clamp(seconds, 0.0f, clip ? clip->length() : 0.0f);
  if (system_ && main_ && system_->backend().state(main_) != VoiceState::Gone) {
    system_->backend().seek(main_, t);
    // Kept in step with the seek, so that losing the voice later does not bring back the old
    // position.
    if (paused_) pausedAt_ = t;
    return;
  }
  if (paused_)
    pausedAt_ = t;
  else
    cue_ = t;
}

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
  stop();
}

void AudioSource::onDestroy() {
  stop();
  // The system holds a plain pointer to this source, so it must go now and not wait for the next
  // sync.
  if (system_ && enrolled_) system_->withdraw(*this);
  enrolled_ = false;
}

void AudioSource::reflect(Visitor& v) {
  Component::reflect(v);
  // The clip by its name in the sound set, so scripts and the console can set it.
  v.property(
      "clip", [this] { return Value::string(clip ? clip->name() : std::string()); },
      [this](const Value& x) {
        if (x.kind != Value::Kind::String) return false;
        // Changes only which clip the next start uses; a voice already sounding plays on with the
        // old one.
        clip = x.s.empty() ? nullptr : Sounds::get(x.s);
        return true;
      });
  v.field("volume", volume);
  v.field("pitch", pitch);
  v.field("mute", mute);
  v.field("loop", loop);
  v.field("playOnAwake", playOnAwake);
  v.field("spatialBlend", spatialBlend);
  v.field("minDistance", minDistance);
  v.field("maxDistance", maxDistance);
  v.field("bus", bus);  // 0 effects, 1 music
  v.property("time", this, &AudioSource::time, &AudioSource::setTime);
  v.readOnly("isPlaying", [this] { return Value::boolean(isPlaying()); });
  v.op("play", this, &AudioSource::play);
  v.op("stop", this, &AudioSource::stop);
  v.op("pause", this, &AudioSource::pause);
  v.op("unPause", this, &AudioSource::unPause);
}

}  // namespace yolka

/*
 * Plays clips through a fixed set of OpenAL sources, where source, Slot and pool entry share one
 * index. start takes a slot from the pool, fetches or uploads the clip's buffer, sets up the
 * source and plays it; later changes set flags and let refresh bring the source into line. Ended
 * voices are found by polling in reclaimFinished, run from start and advance, and count as busy
 * until then. OpenAL acts on the current context, so use() has to run before the al calls.
 */
#include "engine/audio/openal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace yolka {

namespace {
// Below this rate a voice stands still: OpenAL's pitch 0 would not stop it.
constexpr float kHoldPitch = 0.01f;
// What a test may keep of a loopback run: two minutes of stereo.
constexpr size_t kMaxCapturedSeconds = 120;

// OpenAL is right-handed with z towards the listener; ours is z forward.
void alVec(ALfloat* out, glm::vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::openDevice() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  ALCint rate = 44100;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, false, rate));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::openLoopback(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) return nullptr;
  if (!alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(device);
    return nullptr;
  }
  // No HRTF and no limiter, so what a test measures is the plain mix.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_FLOAT_SOFT,
                          ALC_FREQUENCY,
                          sampleRate,
                          ALC_HRTF_SOFT,
                          ALC_FALSE,
                          ALC_OUTPUT_LIMITER_SOFT,
                          ALC_FALSE,
                          0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, true, sampleRate));
}

std::unique_ptr<AudioBackend> openOpenAlBackend() {
  if (auto al = OpenAlBackend::openDevice()) {
    const ALCchar* device = alcGetString(al->device_, ALC_DEVICE_SPECIFIER);
    logInfo(std::string("audio: ") + (device ? device : "OpenAL") + ", " + std::to_string(al->voiceCount()) +
            " voices");
    return al;
  }
  logWarning("audio: no sound device could be opened; the game plays silent");
  return std::make_unique<NullAudioBackend>();
}

// The pool starts empty because its size is known only once the sources are made. If the device
// gives none, voiceCount() is 0 and start returns an empty handle.
OpenAlBackend::OpenAlBackend(Device* device, Context* context, bool loopback, int sampleRate)
    : device_(device), context_(context), loopback_(loopback), sampleRate_(sampleRate), pool_(0) {
  use();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // The pool is made once; a device may give fewer sources than we ask for.
  alGetError();
  for (int k = 0; k < kVoices; ++k) {
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) break;
    sources_.push_back(s);
  }
  if (int(sources_.size()) < kVoices)
    logWarning("audio: the device gave " + std::to_string(sources_.size()) + " of " +
               std::to_string(kVoices) + " voices");
  pool_ = VoicePool(int(sources_.size()));
  slots_.resize(sources_.size());
}

// Order matters: OpenAL refuses to delete a buffer still attached to a source, so the sources are
// stopped, detached and deleted before the buffers. The context is made non-current before it is
// destroyed, and the device closes last.
OpenAlBackend::~OpenAlBackend() {
  use();
  for (ALuint s : sources_) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }
  if (!sources_.empty()) alDeleteSources(ALsizei(sources_.size()), sources_.data());
  for (auto& [serial, b] : buffers_) alDeleteBuffers(1, &b.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlBackend::use() const {
  // Tests may hold several devices at once; each call talks to its own.
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Returns the OpenAL buffer for a clip, cached by serial so that a clip started again is not
// uploaded twice, or 0 when OpenAL fails. A failure is not cached, so the next start tries again.
unsigned OpenAlBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = buffers_.find(clip->serial()); it != buffers_.end()) return it->second.buffer;
  if (buffers_.size() >= purgeAt_) purgeBuffers();
  upload_.resize(clip->frames());
  const auto& s = clip->samples();
  for (size_t k = 0; k < s.size(); ++k) {
    // Clamping keeps the result within int16_t, and NaN or infinity becomes silence; 0.5 gives
    // 16383.5 and rounds to 16384.
    const float x = std::isfinite(s[k]) ? std::clamp(s[k], -1.0f, 1.0f) : 0.0f;
    upload_[k] = int16_t(std::lround(x * 32767.0f));
  }
  alGetError();
  ALuint b = 0;
  alGenBuffers(1, &b);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(b, AL_FORMAT_MONO16, upload_.data(), ALsizei(upload_.size() * sizeof(int16_t)),
               clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &b);
    return 0;
  }
  buffers_[clip->serial()] = {b, clip};
  return b;
}

void OpenAlBackend::purgeBuffers() {
  // A clip nobody holds any more cannot be playing: voices keep theirs alive.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
  // Doubling the survivors spaces out the scans: 100 live clips put the next purge at 200 buffers,
  // 10 at the floor of 64.
  purgeAt_ = std::max<size_t>(64, buffers_.size() * 2);
}

// The source is stopped before its buffer is taken off, since OpenAL rejects that change while it
// plays. The clip is let go after that, so purgeBuffers can't find it expired with its buffer
// still attached.
void OpenAlBackend::free(int k) {
  alSourceStop(sources_[k]);
  alSourcei(sources_[k], AL_BUFFER, 0);
  slots_[k] = Slot{};
  pool_.release(k);
}

void OpenAlBackend::reclaimFinished() {
  for (int k = 0; k < pool_.size(); ++k) {
    if (!pool_.busy(k)) continue;
    ALint st = 0;
    alGetSourcei(sources_[k], AL_SOURCE_STATE, &st);
    // Paused sources are left alone, so a voice paused by the user, by pitch 0 or by the global
    // pause keeps its slot.
    if (st == AL_STOPPED || st == AL_INITIAL) free(k);
  }
}

void OpenAlBackend::apply(int k, const VoiceParams& p) {
  const ALuint s = sources_[k];
  alSourcef(s, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
  alSourcef(s, AL_PITCH, std::clamp(p.pitch, kHoldPitch, kMaxPitch));
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  if (p.spatial) {
    ALfloat pos[3];
    alVec(pos, p.position);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcefv(s, AL_POSITION, pos);
    alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
    alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
  } else {
    // Flat: at the listener's head, never attenuated.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
  }
  // Negated so that NaN counts as held too. For pitch 0 the source is given 0.01 and refresh then
  // pauses it, which is why refresh has to follow apply.
  slots_[k].held = !(p.pitch >= kHoldPitch);
  pool_.setParams(k, p);
}

// A paused source resumes only when all three reasons to pause are gone, so lifting the global
// pause leaves a voice the user paused silent. A stopped source is not touched: playing it would
// start the clip over.
void OpenAlBackend::refresh(int k) {
  const Slot& slot = slots_[k];
  ALint st = 0;
  alGetSourcei(sources_[k], AL_SOURCE_STATE, &st);
  const bool run = !slot.userPaused && !slot.held && !allPaused_;
  if (run && st == AL_PAUSED) alSourcePlay(sources_[k]);
  if (!run && st == AL_PLAYING) alSourcePause(sources_[k]);
}

Voice OpenAlBackend::start(std::shared_ptr<const AudioClip> clip, const VoiceParams& p, float offset) {
  if (!clip || clip->frames() == 0) return {};
  use();
  // Ended voices are collected first, so their slots are used before a live voice is stolen.
  reclaimFinished();
  bool stolen = false;
  const int k = pool_.acquire(p, stolen);
  if (k < 0) return {};
  const ALuint s = sources_[k];
  if (stolen) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }
  const ALuint b = bufferFor(clip);
  // acquire has already marked the slot busy, so it is handed back before the empty handle is
  // returned.
  if (!b) {
    slots_[k] = Slot{};
    pool_.release(k);
    return {};
  }
  slots_[k] = Slot{std::move(clip)};
  alSourcei(s, AL_BUFFER, ALint(b));
  apply(k, p);
  // Set before play: applied when it starts, so not one sample plays from 0.
  alSourcef(s, AL_SEC_OFFSET, std::max(0.0f, offset));
  // refresh acts on playing or paused sources only, so play comes first even for a voice that
  // begins held or under the global pause; left unplayed, it would be reclaimed as finished.
  alSourcePlay(s);
  refresh(k);
  return pool_.handle(k);
}

void OpenAlBackend::update(Voice v, const VoiceParams& p) {
  const int k = pool_.slotOf(v);
  if (k < 0) return;
  use();
  apply(k, p);
  refresh(k);
}

void OpenAlBackend::stop(Voice v) {
  const int k = pool_.slotOf(v);
  if (k < 0) return;
  use();
  free(k);
}

void OpenAlBackend::setPaused(Voice v, bool paused) {
  const int k = pool_.slotOf(v);
  if (k < 0) return;
  use();
  slots_[k].userPaused = paused;
  refresh(k);
}

VoiceState OpenAlBackend::state(Voice v) const {
  const int k = pool_.slotOf(v);
  if (k < 0) return VoiceState::Gone;
  use();
  ALint st = 0;
  alGetSourcei(sources_[k], AL_SOURCE_STATE, &st);
  if (st == AL_PLAYING) return VoiceState::Playing;
  // A voice paused by pitch 0 or by the global pause still reports Playing.
  if (st == AL_PAUSED) return slots_[k].userPaused ? VoiceState::Paused : VoiceState::Playing;
  return VoiceState::Gone;  // ended; the slot is reclaimed on the next start or frame
}

float OpenAlBackend::offset(Voice v) const {
  const int k = pool_.slotOf(v);
  if (k < 0) return 0.0f;
  use();
  ALfloat t = 0.0f;
  alGetSourcef(sources_[k], AL_SEC_OFFSET, &t);
  return t;
}

void OpenAlBackend::seek(Voice v, float seconds) {
  const int k = pool_.slotOf(v);
  if (k < 0) return;
  use();
  const float len = slots_[k].clip ? slots_[k].clip->length() : 0.0f;
  alSourcef(sources_[k], AL_SEC_OFFSET, std::clamp(seconds, 0.0f, len));
}

void OpenAlBackend::setListener(const ListenerParams& l) {
  use();
  pool_.setListener(l.position);
  ALfloat pos[3], orient[6];
  alVec(pos, l.position);
  alVec(orient, l.forward);
  alVec(orient + 3, l.up);
  alListenerfv(AL_POSITION, pos);
  alListenerfv(AL_ORIENTATION, orient);
  alListenerf(AL_GAIN, std::clamp(l.gain, 0.0f, 1.0f));
}

void OpenAlBackend::setAllPaused(bool paused) {
  use();
  allPaused_ = paused;
  for (int k = 0; k < pool_.size(); ++k)
    if (pool_.busy(k)) refresh(k);
}

int OpenAlBackend::busyVoices() const {
  return pool_.busyCount();
}

void OpenAlBackend::render(float* out, int frames) {
  if (!loopback_ || frames <= 0) return;
  use();
  alcRenderSamplesSOFT(device_, out, frames);
}

void OpenAlBackend::advance(float seconds) {
  use();
  if (loopback_ && seconds > 0.0f) {
    // Fractions of a frame carry over: at 44100 Hz a step of 1/64 s is 689.0625 frames, so 689 are
    // mixed and 0.0625 is kept, adding one more frame every sixteenth call.
    renderDebt_ += double(seconds) * sampleRate_;
    const int frames = int(renderDebt_);
    renderDebt_ -= frames;
    scratch_.resize(size_t(frames) * 2);
    render(scratch_.data(), frames);
    // At 44100 Hz the cap is 10,584,000 floats; a block that would pass it is left out whole.
    if (capture_ && captured_.size() + scratch_.size() <= kMaxCapturedSeconds * sampleRate_ * 2)
      captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
  }
  reclaimFinished();
}

}  // namespace yolka

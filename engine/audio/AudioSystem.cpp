#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace yolka {

AudioSystem::AudioSystem(Runtime& rt) : AudioSystem(rt, nullptr) {}

AudioSystem::AudioSystem(Runtime& rt, std::unique_ptr<AudioBackend> backend)
    : rt_(rt), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
  rt_.addSystem(*this);
  applyListener();
}

AudioSystem::~AudioSystem() {
  // Objects die before modules, so normally nobody is left; be safe anyway.
  for (AudioSource* s : sources_) {
    s->releaseAll();
    s->system_ = nullptr;
    s->enrolled_ = false;
  }
  rt_.removeSystem(*this);
}

void AudioSystem::pauseAll() {
  allPaused_ = true;
  backend_->setAllPaused(true);
}

void AudioSystem::resumeAll() {
  allPaused_ = false;
  backend_->setAllPaused(false);
}

namespace {
// A setting from a stored value or a slider: clamped, and a value that is not a number is none.
bool volumeFrom(float v, float& out, const char* what) {
  if (std::isnan(v)) {
    logWarning(std::string("audio: ") + what + " volume that is not a number ignored");
    return false;
  }
  out = std::clamp(v, 0.0f, 1.0f);
  return true;
}
}  // namespace

void AudioSystem::setMasterVolume(float v) {
  if (volumeFrom(v, master_, "master")) applyListener();
}

void AudioSystem::setBusVolume(AudioBus bus, float v) {
  const int i = bus == AudioBus::Music ? 1 : 0;
  volumeFrom(v, buses_[i], i == 1 ? "music" : "effects");
}

float AudioSystem::busVolume(AudioBus bus) const {
  return buses_[bus == AudioBus::Music ? 1 : 0];
}

void AudioSystem::enroll(AudioSource& s) {
  if (std::find(sources_.begin(), sources_.end(), &s) != sources_.end()) return;
  // Sources join when they start and leave when they fall silent: the list grows with room
  // to spare, so a scene's busiest moment of sound seldom finds it full.
  if (sources_.size() == sources_.capacity()) sources_.reserve(std::max<size_t>(32, sources_.capacity() * 2));
  sources_.push_back(&s);
}
void AudioSystem::withdraw(AudioSource& s) {
  std::erase(sources_, &s);
}

void AudioSystem::addListener(AudioListener& l) {
  std::erase(listeners_, &l);
  listeners_.push_back(&l);
}
void AudioSystem::removeListener(AudioListener& l) {
  std::erase(listeners_, &l);
}

void AudioSystem::applyListener() {
  ListenerParams p;
  if (!listeners_.empty()) {
    const Transform& t = listeners_.back()->transform();
    p.position = t.position();
    p.forward = t.forward();
    p.up = t.up();
  }
  p.gain = AudioListener::volume() * master_;
  backend_->setListener(p);
}

void AudioSystem::frameBegin() {
  backend_->advance(rt_.time().unscaledDeltaTime);
}

void AudioSystem::render() {
  applyListener();
  // A source leaves the list once its last voice has ended.
  for (size_t k = 0; k < sources_.size();) {
    AudioSource* s = sources_[k];
    if (s->sync()) {
      ++k;
    } else {
      s->enrolled_ = false;
      sources_[k] = sources_.back();
      sources_.pop_back();
    }
  }
}

}  // namespace yolka

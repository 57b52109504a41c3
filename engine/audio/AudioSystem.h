#pragma once
// The audio module: owns the back-end, keeps every playing source's voice in
// step with its fields once a frame, and places the listener.
//
// The default is silent (NullAudioBackend), so headless runs and tests are
// deterministic. The desktop game installs OpenAL before the first use:
//   rt.emplaceModule<AudioSystem>(rt, openOpenAlBackend());

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/System.h"

namespace yolka {

class AudioListener;
class AudioSource;
class Runtime;

class AudioSystem final : public System {
 public:
  explicit AudioSystem(Runtime& rt);
  AudioSystem(Runtime& rt, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& backend() { return *backend_; }

  // Focus lost / regained: silences everything without changing any source's
  // state, so game code that asks isPlaying sees no difference.
  void pauseAll();
  void resumeAll();
  bool allPaused() const { return allPaused_; }

  // The player's volumes, 0..1: master scales the listener (on top of the pause's mute), each
  // bus the sources on it. They hold across scenes; playing voices follow within the frame.
  void setMasterVolume(float v);
  float masterVolume() const { return master_; }
  void setBusVolume(AudioBus bus, float v);
  float busVolume(AudioBus bus) const;

  void frameBegin() override;
  void render() override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  void enroll(AudioSource& s);
  void withdraw(AudioSource& s);
  void addListener(AudioListener& l);
  void removeListener(AudioListener& l);
  void applyListener();

  Runtime& rt_;
  std::unique_ptr<AudioBackend> backend_;
  // Sources holding a voice and enabled listeners; both leave before they die.
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;  // the last enabled one hears
  bool allPaused_ = false;
  float master_ = 1.0f;
  float buses_[2] = {1.0f, 1.0f};
};

}  // namespace yolka

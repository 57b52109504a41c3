#pragma once
// A sound emitter on a scene object. One main clip with play / pause / stop and
// a playback position, plus fire-and-forget one-shots (footsteps, clicks) that
// mix over it with the source's settings.
//
// States of the main clip:
//   stopped --play--> playing --pause--> paused --unPause--> playing
//   playing --stop / end of a clip that does not loop--> stopped (position 0)
//   paused  --play--> playing from the start; --stop--> stopped
//   playing --play--> playing from the start
// setTime while stopped cues the next play; while playing or paused it seeks.
// Disabling the component or deactivating its object stops it; enabling it
// again plays the clip when playOnAwake is set.

#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace yolka {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
  YOLKA_COMPONENT(AudioSource)
 public:
  // Most one-shots a source keeps sounding at once; the oldest gives way.
  static constexpr int kMaxOneShots = 8;

  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  // Playback rate, followed while playing. Clamped to [0, 4] on the way to the
  // device; 0 holds the sound still (it still counts as playing).
  float pitch = 1.0f;
  bool mute = false;                 // silent, but the clip runs on
  bool loop = false;                 // looping sounds are the last a busy device steals
  bool playOnAwake = false;          // plays when enabled; off so a placed sound waits for its cue
  float spatialBlend = 0.0f;         // 0: flat (music, interface); 1 (from 0.5): placed at the object
  float minDistance = 1.0f;          // metres of full volume; the sound halves at twice this
  float maxDistance = 500.0f;        // no quieter beyond
  AudioBus bus = AudioBus::Effects;  // music follows the music volume, the rest the effects volume

  AudioSource() = default;
  ~AudioSource() override;

  void play();
  void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  void stop();
  void pause();
  void unPause();
  // The main clip or any one-shot is sounding (a paused source is not).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Position of the main clip in seconds.
  float time() const;
  // The main clip's voice, for tests and tools that look at what the device was told.
  Voice mainVoice() const { return main_; }
  void setTime(float seconds);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void reflect(Visitor& v) override;

 private:
  friend class AudioSystem;

  AudioSystem* system();
  VoiceParams params(float volumeScale) const;
  // Called by the system once a frame: pushes fields to the voices, drops the
  // ones that ended. False once nothing is left to follow.
  bool sync();
  void releaseAll();
  bool holdsVoices() const;

  AudioSystem* system_ = nullptr;  // set while enrolled; the module outlives every object
  bool enrolled_ = false;
  Voice main_{};
  bool paused_ = false;
  float cue_ = 0.0f;       // where the next play starts
  float pausedAt_ = 0.0f;  // position while paused with no voice
  struct OneShot {
    Voice voice{};
    float volumeScale = 1.0f;
  };
  std::array<OneShot, kMaxOneShots> oneShots_{};
  int nextOneShot_ = 0;
  // One warning per source, not one per frame, for scene data that plays nothing.
  bool warnedInactive_ = false;
  bool warnedNoClip_ = false;
};

}  // namespace yolka

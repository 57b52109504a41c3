#pragma once
// What an audio back-end provides: voices that play a clip with a gain, a pitch
// and a place, and a listener. A back-end owns a fixed number of voices and
// steals one when all are busy; a stolen or finished voice reads as Gone.
//
// Back-ends: NullAudioBackend (engine/audio/null, silent, a clock per voice for
// headless runs and tests) and OpenAlBackend (engine/audio/openal).

#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

namespace yolka {

class AudioClip;

// index starts at one so that zero can represent no voice
struct Voice {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const Voice&) const = default;
};

enum class VoiceState { Gone, Playing, Paused };

// Everything a voice needs each frame. Positions are in the game's axes
// (x right, y up, z forward); a back-end converts to its own.
struct VoiceParams {
  float gain = 1.0f;   // 0..1, mute already applied
  float pitch = 1.0f;  // already clamped to [kMinPitch, kMaxPitch]; 0 holds the voice still
  bool loop = false;
  bool spatial = false;  // false: plays at the listener, unattenuated
  glm::vec3 position{0.0f};
  float minDistance = 1.0f;    // full volume inside this distance
  float maxDistance = 500.0f;  // no further attenuation beyond
  // Voices that must not be stolen while others can be (music, loops).
  bool keep = false;
};

// Which of the player's volume settings a source follows.
enum class AudioBus { Effects = 0, Music = 1 };

struct ListenerParams {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  float gain = 1.0f;
};

class AudioBackend {
 public:
  static constexpr float kMinPitch = 0.0f;
  static constexpr float kMaxPitch = 4.0f;
  // The fixed voice pool; a back-end may get fewer from its device.
  static constexpr int kVoices = 32;

  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;

  // Starts clip at offset seconds. Returns no voice when the clip is empty or
  // nothing could be stolen.
  virtual Voice start(std::shared_ptr<const AudioClip> clip, const VoiceParams& p, float offset) = 0;
  virtual void update(Voice v, const VoiceParams& p) = 0;
  virtual void stop(Voice v) = 0;
  virtual void setPaused(Voice v, bool paused) = 0;
  virtual VoiceState state(Voice v) const = 0;
  // Position in the clip, seconds (wraps for a looping voice).
  virtual float offset(Voice v) const = 0;
  virtual void seek(Voice v, float seconds) = 0;

  virtual void setListener(const ListenerParams& l) = 0;
  // Everything at once, as when the window loses focus; voices keep their state.
  virtual void setAllPaused(bool paused) = 0;
  // Called once a frame with real seconds: the null back-end moves its clocks,
  // a loopback device renders that much sound.
  virtual void advance(float seconds) {}
  virtual int voiceCount() const = 0;
  virtual int busyVoices() const = 0;
};

}  // namespace yolka

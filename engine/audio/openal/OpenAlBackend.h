#pragma once
// OpenAL Soft back-end: a fixed pool of sources (AudioBackend::kVoices) with
// voice stealing, clips uploaded once as 16-bit buffers and kept while the clip
// lives. Game axes (z forward) are turned into OpenAL's (z backward) here.
//
// The desktop game:
//   rt.emplaceModule<AudioSystem>(rt, openOpenAlBackend());
// Tests render into memory with no device at all:
//   auto al = OpenAlBackend::openLoopback(44100);

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoicePool.h"

// OpenAL's own names for its handles, so this header needs no AL include.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace yolka {

// The device for the game: OpenAL when a device opens, otherwise silence with
// one log line saying so.
std::unique_ptr<AudioBackend> openOpenAlBackend();

class OpenAlBackend final : public AudioBackend {
 public:
  // The default output device. Null when none can be opened.
  static std::unique_ptr<OpenAlBackend> openDevice();
  // A device that mixes into memory when asked (render / advance), for tests.
  static std::unique_ptr<OpenAlBackend> openLoopback(int sampleRate = 44100);
  ~OpenAlBackend() override;

  std::string_view name() const override { return loopback_ ? "openal-loopback" : "openal"; }
  Voice start(std::shared_ptr<const AudioClip> clip, const VoiceParams& p, float offset) override;
  void update(Voice v, const VoiceParams& p) override;
  void stop(Voice v) override;
  void setPaused(Voice v, bool paused) override;
  VoiceState state(Voice v) const override;
  float offset(Voice v) const override;
  void seek(Voice v, float seconds) override;
  void setListener(const ListenerParams& l) override;
  void setAllPaused(bool paused) override;
  void advance(float seconds) override;
  int voiceCount() const override { return pool_.size(); }
  int busyVoices() const override;

  // Loopback only: mixes frames of interleaved stereo floats into out.
  void render(float* out, int frames);
  // Loopback only: keep what advance() mixes, so tests can listen to a run.
  void setCapture(bool on) { capture_ = on; }
  const std::vector<float>& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }
  int sampleRate() const { return sampleRate_; }

 private:
  friend std::unique_ptr<AudioBackend> openOpenAlBackend();
  using Device = ALCdevice_struct;
  using Context = ALCcontext_struct;
  OpenAlBackend(Device* device, Context* context, bool loopback, int sampleRate);
  void use() const;
  unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
  void purgeBuffers();
  void apply(int slot, const VoiceParams& p);
  void refresh(int slot);  // plays or pauses the AL source to match our flags
  void free(int slot);
  void reclaimFinished();

  struct Slot {
    std::shared_ptr<const AudioClip> clip;
    bool userPaused = false;
    bool held = false;  // pitch 0: standing still, still "playing"
  };
  struct CachedBuffer {
    unsigned buffer = 0;
    std::weak_ptr<const AudioClip> clip;
  };

  Device* device_;
  Context* context_;
  bool loopback_;
  int sampleRate_;
  VoicePool pool_;
  std::vector<unsigned> sources_;
  std::vector<Slot> slots_;
  std::unordered_map<uint64_t, CachedBuffer> buffers_;
  size_t purgeAt_ = 64;
  bool allPaused_ = false;
  double renderDebt_ = 0.0;  // loopback frames owed to advance() between calls
  std::vector<float> scratch_;
  std::vector<float> captured_;
  bool capture_ = false;
  std::vector<int16_t> upload_;
};

}  // namespace yolka

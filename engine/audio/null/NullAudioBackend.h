#pragma once
// Silent back-end for headless runs and tests. Each voice keeps a clock that
// advances with real frame time times its pitch, so isPlaying, time and the end
// of a clip behave as on a device, deterministically. It also records which
// clips started, for tests that assert a sound was played.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoicePool.h"

namespace yolka {

class NullAudioBackend final : public AudioBackend {
 public:
  explicit NullAudioBackend(int voices = kVoices);

  std::string_view name() const override { return "null"; }
  Voice start(std::shared_ptr<const AudioClip> clip, const VoiceParams& p, float offset) override;
  void update(Voice v, const VoiceParams& p) override;
  void stop(Voice v) override;
  void setPaused(Voice v, bool paused) override;
  VoiceState state(Voice v) const override;
  float offset(Voice v) const override;
  void seek(Voice v, float seconds) override;
  void setListener(const ListenerParams& l) override {
    listener_ = l;
    pool_.setListener(l.position);
  }
  void setAllPaused(bool paused) override { allPaused_ = paused; }
  void advance(float seconds) override;
  int voiceCount() const override { return pool_.size(); }
  int busyVoices() const override { return pool_.busyCount(); }

  static constexpr size_t kStartedKept = 1024;
  // Names of the clips started, oldest first (one-shots included; the most
  // recent kStartedKept / 2 at least).
  const std::vector<std::string>& started() const { return started_; }
  void clearStarted() { started_.clear(); }
  const ListenerParams& listener() const { return listener_; }
  // The parameters a live voice last received (null when gone).
  const VoiceParams* params(Voice v) const;

 private:
  struct Slot {
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    double position = 0.0;  // seconds into the clip
    bool paused = false;
  };
  Slot* find(Voice v);
  const Slot* find(Voice v) const;
  void free(int slot);

  VoicePool pool_;
  std::vector<Slot> slots_;
  std::vector<std::string> started_;
  ListenerParams listener_;
  bool allPaused_ = false;
};

}  // namespace yolka

#pragma once
// Bumko's voice (idle lines, and a pain line on a hit) and a bystander's
// reaction line with a cool-down.

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"

namespace yolka {

using ClipList = std::vector<std::shared_ptr<AudioClip>>;

// Sets a uniformly chosen clip of clips on aud and plays it. An empty list is
// scene data gone wrong: silence, and one log line (the first time, while
// warned is false) naming who and which list.
void playRandomClip(Component& who, AudioSource& aud, const ClipList& clips, const char* listName,
                    bool& warned);

class randomVoiceLizard : public Component {
  YOLKA_COMPONENT(randomVoiceLizard)
 public:
  static constexpr float kPainLockout = 4.0f;

  randomVoiceLizard();
  ~randomVoiceLizard() override;

  Ref<AudioSource> aud;
  ClipList voices;
  ClipList voices_kick;
  float timer = 5.0f;    // seconds between idle lines
  bool kick = false;     // hit, until Bumko stands up
  bool kikplay = false;  // pain lines locked out

  // Idle lines start with the object, and again after it was hidden.
  void onEnable() override;
  void kickv();

  void reflect(Visitor& v) override;

 private:
  Routine idle();
  Routine kickTimer(double unlockAt);

  double unlockAt_ = 0.0;  // scaled clock: when the pain lock-out ends
  bool warnedVoices_ = false;
  bool warnedKick_ = false;
};

class YarelVoice : public Component, public Shared<YarelVoice> {
  YOLKA_COMPONENT(YarelVoice)
 public:
  Ref<AudioSource> aud;
  ClipList clips;
  bool start = false;  // busy: requests are ignored

  void audPlay();

  void reflect(Visitor& v) override;

 private:
  Routine react();

  bool warned_ = false;
};

}  // namespace yolka

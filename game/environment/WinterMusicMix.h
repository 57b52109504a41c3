#pragma once
// Lets exactly one music source play: the cutscene music while it is active,
// otherwise the gameplay music, carrying the song position across the hand-over;
// pauses that music while any boat music plays and resumes it afterwards.
// Runs after the frame's updates, so it corrects whatever they switched.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace yolka {

class WinterMusicMix : public Component {
  YOLKA_COMPONENT(WinterMusicMix)
 public:
  Ref<AudioSource> mainCutsceneMusic;
  std::vector<Ref<AudioSource>> boatMusic;
  Ref<GameObject> gameplayRoot;  // kept for the scene's sake; not consulted
  Ref<AudioSource> gameplayMusic;

  Ref<AudioSource> owner;
  bool pausedForBoat = false;
  float songTime = 0.0f;

  void UpdateMusic();
  void start() override { UpdateMusic(); }
  void lateUpdate() override { UpdateMusic(); }
  void reflect(Visitor& v) override;
};

}  // namespace yolka

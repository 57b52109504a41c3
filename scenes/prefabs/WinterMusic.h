#pragma once
// The winter scenes' music, synthesised: a calm gameplay track (celesta over a
// soft pad), a slower cutscene track (low strings in a minor key) and a jolly
// boat waltz (a reedy squeeze-box). All three loop seamlessly.
//
// The "WinterMusic" template holds one source per track (children "Cutscene",
// "Gameplay", "Boat") and the WinterMusicMix that lets one of them play. The
// cutscene child starts inactive: a scene that opens with a cutscene switches it
// on, and the gameplay track takes over from its position when it goes off.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"

namespace yolka::prefabs {

std::shared_ptr<AudioClip> gameplayTrack();
std::shared_ptr<AudioClip> cutsceneTrack();
std::shared_ptr<AudioClip> boatTrack();

Template winterMusic();

}  // namespace yolka::prefabs

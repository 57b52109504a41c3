#pragma once
// What the story's creature and ghost ask of a survival game when they play in
// one (their survival variants): its death screens, the death itself, the score
// and the head count. Declared here so that the story does not include the
// survival games; defined by them (game/survival/SurvivalGame.cpp). Each call
// raises the missing shared instance error of the component it asks, as a
// direct call would.

namespace yolka {

class GameObject;

namespace survival {

// The survival death manager's death panel and screamer (dpanel, dscream).
GameObject* deathPanel();
GameObject* deathScreamer();
// The death manager's death(): the record, and the panel's texts.
void playerDied();
// A survival ghost is gone: one more to the score, one fewer on the director's count.
void ghostKilled();

}  // namespace survival
}  // namespace yolka

#pragma once
// AI: the pursuer. In the story it is Bumko: it walks its agent towards the
// player every frame, is knocked down and fed by thrown food, grows on tea and
// cucumbers, runs to the toilet when poisoned, and kills on contact.
// With surv set it drives the survival pursuers, which only kill.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace yolka {

class randomVoiceLizard;

class AI : public Component, public Shared<AI> {
  YOLKA_COMPONENT(AI)
 public:
  static constexpr float kKnockDown = 4.0f;
  static constexpr float kPirogOffDistance = 25.0f;
  static constexpr int kMugsToGrow = 5;
  static constexpr int kCucumbersToGrow = 7;
  static constexpr float kMugScale = 30.0f;
  static constexpr float kMugPitch = 1.4f;
  static constexpr float kCucumberScale = 300.0f;
  static constexpr float kCucumberPitch = 0.8f;

  Ref<Animator> pirogAnimator;  // gets the boolean "pirog"
  float dist = 0.0f;
  float distPirozhok = 10.0f;
  Ref<GameObject> player1;  // chase target, tag "Player1"
  Ref<GameObject> player;   // controller root, tag "cont", hidden on death
  Ref<Animator> anim;       // has the state "kick"
  Ref<randomVoiceLizard> voice;
  Ref<NavMeshAgent> nav;
  Ref<GameObject> deathUI;
  Ref<GameObject> screamer;
  bool otrav = false;  // poisoned: runs to the toilet
  Ref<Transform> toilet;
  Ref<AudioSource> audPerd;
  bool isLay = false;  // knocked down: stopped, and harmless
  bool surv = false;
  int ogurCount = 0;
  int chaiCount = 0;
  Ref<AudioSource> pirogAud;  // its pitch follows growth, like the creature's own source

  void start() override;
  void onEnable() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;

  // Starts the death sequence, whatever the difficulty.
  void deathPlayer();

  void reflect(Visitor& v) override;

 private:
  // The timed steps of a knock-down, a growth and a death sequence. They are
  // kept by due time so that they survive the toilet hiding this object (which
  // stops its routines): on coming back each one resumes with the time it has
  // left, and one that fell due meanwhile runs at once.
  enum class Step { GetUp, Grow, DeathScreen, DeathPanel };
  struct Pending {
    uint64_t id;
    double due;  // scaled clock
    Step step;
  };

  void knockDown();
  void grow(float scale, float pitch);
  void disableBoxCollider(GameObject& thrown);
  void schedule(float delay, Step step);
  void perform(Step step);
  Routine runAt(Pending p);

  std::vector<Pending> pending_;
  uint64_t nextPending_ = 1;
};

}  // namespace yolka

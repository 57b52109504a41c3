/*
 * Puts together a walking creature that is caught by touch. The build step gives the root its
 * navigation, body, trigger and voice, then hangs a model and a ring of stars beneath it.
 * AI_Druzhok is added last because it is linked to the agent, the Animator and the stars made
 * before it. Nothing here moves or catches the walker; that is left to the components.
 */
#include <array>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/story/BumkoVoice.h"
#include "game/survival/AI_Druzhok.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/prefabs/SurvivalPrefabs.h"

namespace yolka::prefabs {
namespace {

// Coats, one drawn per walker as it is made.
const std::array<glm::vec4, 4> kFur = {{{0.95f, 0.55f, 0.3f, 1.0f},
                                        {0.45f, 0.75f, 0.95f, 1.0f},
                                        {0.6f, 0.85f, 0.45f, 1.0f},
                                        {0.9f, 0.6f, 0.85f, 1.0f}}};

void build(GameObject& root) {
  using namespace survival;
  auto& agent = root.add<NavMeshAgent>();
  agent.speed = 2.2f;
  agent.radius = 0.35f;
  agent.height = 1.1f;
  auto& rb = root.add<Rigidbody>();
  // Kinematic and without gravity, the body does not answer to forces, which leaves its movement
  // to the components that steer it.
  rb.isKinematic = true;
  rb.useGravity = false;
  // Touching this catches it.
  auto& reach = root.add<BoxCollider>();
  reach.isTrigger = true;
  reach.size = {1.4f, 1.4f, 1.4f};
  reach.center = {0.0f, 0.7f, 0.0f};
  auto& mover = root.add<CharacterController>();
  mover.radius = 0.3f;
  mover.height = 1.0f;
  mover.center = {0.0f, 0.5f, 0.0f};

  AudioSource& own = root.add<AudioSource>();
  own.clip = Sounds::get("pickup");
  own.spatialBlend = 1.0f;
  auto& voice = root.add<randomVoiceLizard>();
  voice.aud = own;
  voice.voices = {Sounds::get("pickup"), Sounds::get("coin")};
  voice.voices_kick = {Sounds::get("click")};
  voice.timer = 5.0f;

  GameObject& model = child(root, "Model");
  auto& anim = model.add<Animator>();
  // Unlike the one-shot states of other prefabs, "death" names no state to go on to.
  anim.states = {{"walk"}, {"death", 0.8f, false}};
  // The index relies on range() leaving out its upper bound: with four coats, range(0, 4) has to
  // give 0 to 3.
  const size_t coat = size_t(root.runtime().random().range(0, int(kFur.size())));
  walkerLook(model, kFur[coat]);

  // Little stars over a caught walker.
  GameObject& caught = child(root, "Caught", {0.0f, 1.4f, 0.0f});
  starsLook(caught);
  caught.setActive(false);

  auto& walker = root.add<AI_Druzhok>();
  walker.nav = agent;
  walker.anim = anim;
  walker.deathObj = caught;
  walker.waypoint_index = 1;  // waypoint 0 is never picked later: set off elsewhere
  walker.waypoint_last = 0;
}

}  // namespace

Template Druzhok() {
  return {"Druzhok", build};
}

YOLKA_PREFAB(Druzhok, Druzhok);

}  // namespace yolka::prefabs

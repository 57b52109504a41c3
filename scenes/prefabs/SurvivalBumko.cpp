/*
 * Assembles a walking survival creature: the root carries navigation, a trigger box, voice, AI and
 * hit points, while its children hold the model, a pie and a further sound source at the belly.
 * build() makes the sound sources and animators before the AI and health components, because those
 * are handed references to them. The layer helper at the end also serves the flying creature, so a
 * change there reaches both.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/story/BumkoAI.h"
#include "game/story/BumkoVoice.h"
#include "game/survival/HP_SNOWMAN.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/prefabs/SurvivalPrefabs.h"

namespace yolka::prefabs {
namespace {

constexpr int kHitPoints = 3;
constexpr float kChaseSpeed = 3.2f;  // a walking player outpaces him, barely

void build(GameObject& root) {
  using namespace survival;
  root.setTag("mob");
  onCreatureLayer(root);
  auto& agent = root.add<NavMeshAgent>();
  agent.speed = kChaseSpeed;
  agent.radius = 0.8f;
  agent.height = 3.0f;
  agent.acceleration = 12.0f;
  // Dozens of them by the tenth minute: they only push each other apart, which keeps a crowd cheap.
  agent.avoidanceQuality = 0;
  // A kinematic body without gravity leaves his movement to the agent instead of to forces.
  auto& rb = root.add<Rigidbody>();
  rb.isKinematic = true;
  rb.useGravity = false;
  // His reach, and what the pies hit; switched off when he falls.
  auto& reach = root.add<BoxCollider>();
  reach.isTrigger = true;
  reach.size = {2.0f, 3.0f, 2.0f};
  // Half the box's height, so it reaches from his feet at 0 up to 3 m, the agent's own height.
  reach.center = {0.0f, 1.5f, 0.0f};

  AudioSource& own = root.add<AudioSource>();
  own.clip = Sounds::get("growl");
  auto& voice = root.add<randomVoiceLizard>();
  voice.aud = own;
  voice.voices = {Sounds::get("growl"), Sounds::get("munch")};
  voice.voices_kick = {Sounds::get("pain")};
  voice.timer = 6.0f;

  GameObject& model = child(root, "Model");
  auto& anim = model.add<Animator>();
  anim.states = {{"run"}, {"kick", 0.8f, false, "run"}, {"death", 1.2f, false}};
  bumkoLook(model);

  GameObject& pie = child(root, "Pirog", {0.0f, 2.2f, 0.9f});
  auto& pieAnim = pie.add<Animator>();
  pieAnim.states = {{"hidden"}, {"shown"}};
  // One bool drives both directions, so the pie comes and goes with the flag.
  pieAnim.transitions = {{"hidden", "shown", "pirog", AnimCondition::IsTrue},
                         {"shown", "hidden", "pirog", AnimCondition::IsFalse}};
  AudioSource& pieSound = pie.add<AudioSource>();
  pieSound.clip = Sounds::get("munch");

  auto& ai = root.add<AI>();
  ai.surv = true;
  ai.pirogAnimator = pieAnim;
  ai.distPirozhok = 8.0f;
  ai.anim = anim;
  ai.voice = voice;
  GameObject& belly = child(root, "Belly", {0.0f, 1.2f, 0.0f});
  auto& fart = belly.add<AudioSource>();
  fart.clip = Sounds::get("fart");
  ai.audPerd = fart;
  ai.pirogAud = pieSound;

  auto& life = root.add<HP_SNOWMAN>();
  life.hp = kHitPoints;
  life.isSurv = true;
  life.voice = voice;
  life.anim = anim;
}

}  // namespace

Template SurvivalBumko() {
  return {"Bumko", build};
}

YOLKA_PREFAB(SurvivalBumko, SurvivalBumko);

void onCreatureLayer(GameObject& o) {
  o.setLayer(kCreatureLayer);
  // The rule belongs to the pair of layers, so each further creature merely sets it again. It
  // keeps the creatures' triggers from firing on one another in a crowd; with no physics service
  // only the layer is set.
  if (auto* physics = Runtime::current().service<PhysicsWorld>())
    physics->ignoreLayerTriggers(kCreatureLayer, kCreatureLayer);
}

}  // namespace yolka::prefabs

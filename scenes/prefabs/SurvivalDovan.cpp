/*
 * Builds the flying creature as two objects: a home, and a body under it that does the flying. The
 * home carries the flight logic and steers the body through a link, while the trigger, animator,
 * looping wail and look sit on the body and travel with it. The body therefore has to exist before
 * the flight component is set up.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/story/Ghost.h"
#include "game/story/GhostTrig.h"
#include "game/survival/GhostHome.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/prefabs/SurvivalPrefabs.h"

namespace yolka::prefabs {
namespace {

constexpr float kFlightHeight = 1.6f;

void build(GameObject& home) {
  using namespace survival;
  // The body flies from home; it is what the pie hits and what goes when he dies.
  GameObject& body = child(home, "Body", {0.0f, kFlightHeight, 0.0f});
  body.setTag("mob");
  onCreatureLayer(body);
  auto& reach = body.add<SphereCollider>();
  reach.isTrigger = true;
  reach.radius = 1.0f;
  auto& spin = body.add<Animator>();
  spin.states = {{"fly"}, {"rotate", 1.0f, false, "fly"}};
  auto& whisper = body.add<AudioSource>();
  whisper.clip = Sounds::get("wail");
  whisper.loop = true;
  whisper.playOnAwake = true;
  whisper.volume = 0.5f;
  dovanLook(body);
  auto& trig = body.add<GhostTrig>();
  trig.surv = true;
  trig.anim = spin;
  // Hangs from the body, so it follows the flight: 0.8 below a body that starts at 1.6 puts it 0.8
  // above home at first.
  trig.kakaPoint = child(body, "KakaPoint", {0.0f, -0.8f, 0.0f}).transform();

  auto& flight = home.add<Ghost>();
  flight.ghost = body;
  flight.ghostSpeed = 3.5f;
  flight.rotationSpeed = 2.0f;
  flight.flyingRadius = 8.0f;
  flight.attackRadius = 30.0f;
  flight.nextPointTime = {2.0f, 4.0f};
  home.add<GhostHome>();
}

}  // namespace

Template SurvivalDovan() {
  return {"Dovan", build};
}

YOLKA_PREFAB(SurvivalDovan, SurvivalDovan);

}  // namespace yolka::prefabs

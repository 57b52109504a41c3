/*
 * Animates figures in code: each update reads what other components are doing (agent speed,
 * knock-down flag, animator states), turns it into clocks and blend weights, and writes local
 * positions and rotations onto the parts. The pose is computed whole every frame rather than added
 * to the last one, so only the clocks, phases and weights carry over. The skin code at the end
 * stands apart: it colours the fur from a stored setting at start, and again whenever Apply is
 * called.
 */
#include "game/story/CreaturePoses.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Material.h"
#include "game/common/StoredKeys.h"
#include "game/story/BumkoAI.h"

namespace yolka {
namespace {

constexpr float kTau = 6.2831853f;
const glm::vec3 kRight{1.0f, 0.0f, 0.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// A positive pitch tips a limb's far end forwards (see the axes in the design notes).
glm::quat pitch(float degrees) {
  return glm::angleAxis(glm::radians(degrees), kRight);
}
glm::quat yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), kUp);
}
glm::quat roll(float degrees) {
  return glm::angleAxis(glm::radians(degrees), kForward);
}

// Replaces the part's local rotation outright, so a rotation set in the scene is lost. An empty
// part is skipped, which lets a figure lack limbs.
void turn(Ref<Transform>& t, glm::quat q) {
  if (t) t->setLocalRotation(q);
}

// Moves at a constant rate and lands exactly on target without overshooting. The tests of lie_ and
// spin_ against exact values below depend on that.
float approach(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// Eases in and out with no slope at either end: 0.25 gives about 0.16, 0.5 gives 0.5.
float smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

// Vertical motion is left out, and a figure without an agent counts as standing.
float groundSpeed(const Ref<NavMeshAgent>& agent) {
  if (!agent) return 0.0f;
  glm::vec3 v = agent->velocity();
  v.y = 0.0f;
  return glm::length(v);
}

}  // namespace

void FigureRig::reflect(Visitor& v) {
  v.optionalField("rig", rig);
  v.optionalField("body", body);
  v.optionalField("head", head);
  v.optionalField("armL", armL);
  v.optionalField("armR", armR);
  v.optionalField("legL", legL);
  v.optionalField("legR", legR);
}

// ---- Bumko

void BumkoPose::update() {
  const float dt = runtime().time().deltaTime;
  clock_ += dt;
  const bool down = ai->isLay;
  const bool kicked = anim && anim->isInState("kick");
  const bool eating = pie && pie->getBool("pirog");
  const float speed = groundSpeed(agent);
  // Seconds spent standing; moving or being knocked down starts the count again.
  still_ = speed < 0.2f && !down ? still_ + dt : 0.0f;

  lie_ = approach(lie_, down ? 1.0f : 0.0f, (down ? kFallRate : kRiseRate) * dt);
  // Sitting waits until the getup has finished completely, then blends in or out over half a
  // second.
  sit_ = approach(sit_, still_ > kSitAfter && lie_ == 0.0f ? 1.0f : 0.0f, 2.0f * dt);
  // The stride quickens with speed: 0.6 cycles a second at rest, 1.5 at speed 2. Wrapping at a
  // full turn keeps the float precise in long sessions.
  phase_ = std::fmod(phase_ + dt * (0.6f + speed * 0.45f) * kTau, kTau);

  // The order sets the priority, with a knock-down above everything. This only names the pose; the
  // motion below works from the weights, so "getup" and "sit" last until their weight is back to
  // 0.
  if (down)
    pose_ = kicked || lie_ < 1.0f ? "kick" : "lie";
  else if (lie_ > 0.0f)
    pose_ = "getup";
  else if (sit_ > 0.0f)
    pose_ = "sit";
  else if (eating)
    pose_ = "eat";
  else
    pose_ = speed > 0.2f ? "walk" : "idle";

  // Falling back onto the snow, then the same way up again.
  const float lie = smooth(lie_);
  const float sit = smooth(sit_);
  if (parts.rig) {
    // Fully down, the rig is kLieLift up, 0.6 back and turned by -88 degrees; sitting alone lowers
    // it by 0.55.
    parts.rig->setLocalPosition({0.0f, lie * kLieLift - sit * 0.55f, -lie * 0.6f});
    parts.rig->setLocalRotation(pitch(-88.0f * lie));
  }

  // The swing is full from speed 2 and fades as he lies or sits: speed 1 at half sit gives 0.25,
  // so the arms swing 7.5 degrees.
  const float walk = std::min(speed / 2.0f, 1.0f) * (1.0f - lie) * (1.0f - sit);
  const float s = std::sin(phase_);
  // Arms: swing at a walk, thrown up on a fall, flailing while down, to the mouth while eating.
  float armL = -s * 30.0f * walk, armR = s * 30.0f * walk;
  // Eating takes the arms only when lie is exactly 0, so a fall frees them from the first frame.
  if (eating && lie == 0.0f) {
    const float chew = std::sin(clock_ * 9.0f);
    armL = -95.0f + chew * 10.0f;
    armR = -95.0f - chew * 10.0f;
  }
  const float flail = std::sin(clock_ * 14.0f) * 25.0f;
  // A straight blend from the standing angle to the flail: with no swing and flail at 0, half down
  // gives -75 degrees.
  armL = armL * (1.0f - lie) + (-150.0f + flail) * lie;
  armR = armR * (1.0f - lie) + (-150.0f - flail) * lie;
  turn(parts.armL, pitch(armL) * roll(10.0f + 20.0f * lie));
  turn(parts.armR, pitch(armR) * roll(-10.0f - 20.0f * lie));

  // Legs: stride, kicking in the air while down, straight out when sitting.
  const float kick = std::sin(clock_ * 11.0f) * 30.0f * lie;
  turn(parts.legL, pitch(s * 28.0f * walk - 80.0f * sit + kick));
  turn(parts.legR, pitch(-s * 28.0f * walk - 80.0f * sit - kick));

  // A heavy sway at a walk; breathing when idle; chewing.
  const float breathe = std::sin(clock_ * 1.7f) * 3.0f;
  // Sway and breathing trade places through walk, so at full stride only the sway is left.
  turn(parts.body, roll(std::sin(phase_) * 7.0f * walk) * pitch(breathe * (1.0f - walk)));
  turn(parts.head,
       pitch(eating ? std::sin(clock_ * 9.0f) * 8.0f : 0.0f) * yaw(std::sin(clock_ * 0.7f) * 10.0f));

  if (pieLook && pieLook->activeSelf() != eating) pieLook->setActive(eating);
  // The stars wait for the second half of the fall and go as soon as isLay clears, before he is
  // upright.
  const bool dizzy = down && lie_ > 0.5f;
  if (stars) {
    if (stars->activeSelf() != dizzy) stars->setActive(dizzy);
    if (dizzy) stars->transform().setLocalRotation(yaw(clock_ * 240.0f));
  }
}

void BumkoPose::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("ai", ai);
  v.optionalField("anim", anim);
  v.optionalField("pie", pie);
  v.optionalField("agent", agent);
  v.optionalField("pieLook", pieLook);
  v.optionalField("stars", stars);
  v.field("parts", parts);
  // Both values are recomputed by update, so they are exposed for reading only.
  v.readOnly("pose", [this] { return Value::string(pose_); });
  v.readOnly("lieWeight", [this] { return Value::real(lie_); });
}

// ---- flying

void FloatBob::start() {
  // The bob is added to this position every frame; without it the look would jump to its parent's
  // origin.
  rest_ = look->localPosition();
}

void FloatBob::update() {
  const float dt = runtime().time().deltaTime;
  clock_ += dt;
  // The floor of 0.1 prevents a division by zero. The phase is not wrapped, because the tail's
  // roll uses half of it and would change direction at each wrap.
  const float phase = clock_ / std::max(period, 0.1f) * kTau;
  look->setLocalPosition(rest_ + glm::vec3(0.0f, std::sin(phase) * amplitude, 0.0f));

  spinning_ = anim && anim->isInState("rotate");
  // Once the animator leaves "rotate", the leftover angle unwinds the shorter way at 360 degrees a
  // second: 270 goes on to 360, 90 goes back to 0, each in a quarter of a second.
  if (spinning_)
    spin_ = std::fmod(spin_ + spinDegreesPerSecond * dt, 360.0f);
  else if (spin_ != 0.0f)
    spin_ = spin_ > 180.0f ? approach(spin_, 360.0f, 360.0f * dt) : approach(spin_, 0.0f, 360.0f * dt);
  // 360 is the same heading as 0, and storing 0 ends the unwinding.
  if (spin_ >= 360.0f) spin_ = 0.0f;
  // Leaning into the bob, as if swimming through the air.
  look->setLocalRotation(yaw(spin_) * pitch(std::cos(phase) * 6.0f));
  // The tail lags half a bob behind.
  if (tail)
    tail->setLocalRotation(pitch(std::sin(phase - 1.6f) * 14.0f) * roll(std::sin(phase * 0.5f) * 10.0f));
}

void FloatBob::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("look", look);
  v.optionalField("tail", tail);
  v.optionalField("anim", anim);
  v.field("amplitude", amplitude);
  v.field("period", period);
  v.field("spinDegreesPerSecond", spinDegreesPerSecond);
  v.readOnly("spinning", [this] { return Value::boolean(spinning_); });
}

// ---- people and animals

void FigurePose::update() {
  const float dt = runtime().time().deltaTime;
  clock_ += dt;
  const float speed = groundSpeed(agent);
  // The conditional makes a temporary string, which the const reference keeps alive until update
  // ends. Without dances it is empty and the figure walks or idles.
  const std::string& dance = dances ? dances->currentState() : std::string();
  const float t = clock_;
  const float s = std::sin(t * 7.0f);

  glm::vec3 lift{0.0f};
  // Neutral values for every part, so a branch sets only what it moves and nothing lingers from
  // the previous pose.
  glm::quat rig(1.0f, 0.0f, 0.0f, 0.0f), body = rig, head = rig;
  float armL = 0.0f, armR = 0.0f, legL = 0.0f, legR = 0.0f, sideL = 8.0f, sideR = -8.0f;
  // A dance wins over walking, and poses switch at once with no blending.
  if (dance == "dance0") {
    // Hopping from foot to foot, hands on hips.
    pose_ = dance;
    lift.y = std::abs(s) * 0.18f;
    // Each leg lifts in its own half of the sine: s = 1 raises the left by 50 degrees and leaves
    // the right at 0.
    legL = std::max(s, 0.0f) * 50.0f;
    legR = std::max(-s, 0.0f) * 50.0f;
    sideL = 40.0f;
    sideR = -40.0f;
  } else if (dance == "dance1") {
    // Spinning on the spot with arms out.
    pose_ = dance;
    // 200 degrees a second, one turn in 1.8 seconds.
    rig = yaw(std::fmod(t * 200.0f, 360.0f));
    sideL = 85.0f;
    sideR = -85.0f;
    lift.y = std::abs(std::sin(t * 4.0f)) * 0.05f;
  } else if (dance == "dance2") {
    // Waving both arms over the head, swaying.
    pose_ = dance;
    armL = -160.0f + s * 20.0f;
    armR = -160.0f - s * 20.0f;
    body = roll(std::sin(t * 3.5f) * 12.0f);
  } else if (dance == "dance3") {
    // Squatting and kicking out, arms folded forward.
    pose_ = dance;
    lift.y = -0.35f;
    legL = -std::max(s, 0.0f) * 85.0f;
    legR = -std::max(-s, 0.0f) * 85.0f;
    armL = armR = -80.0f;
  } else if (speed > 0.1f) {
    pose_ = "walk";
    // The phase advances only while walking, so a stride resumes where it stopped.
    phase_ = std::fmod(phase_ + dt * (0.8f + speed * 0.6f) * kTau, kTau);
    const float w = std::sin(phase_);
    legL = w * stride;
    legR = -w * stride;
    // Each arm swings against the leg on its own side, at 0.8 of the stride.
    armL = -w * stride * 0.8f;
    armR = w * stride * 0.8f;
    // Highest when the legs pass each other and lowest at full stride, twice per cycle.
    lift.y = std::abs(std::cos(phase_)) * 0.04f;
  } else {
    pose_ = "idle";
    body = pitch(std::sin(t * 1.5f) * 2.0f);
    head = yaw(std::sin(t * 0.4f) * 20.0f);
  }

  if (parts.rig) {
    parts.rig->setLocalPosition(lift);
    parts.rig->setLocalRotation(rig);
  }
  turn(parts.body, body);
  turn(parts.head, head);
  // The arm is first spread sideways by the roll, then the pitch swings it.
  turn(parts.armL, pitch(armL) * roll(sideL));
  turn(parts.armR, pitch(armR) * roll(sideR));
  turn(parts.legL, pitch(legL));
  turn(parts.legR, pitch(legR));
}

void FigurePose::reflect(Visitor& v) {
  Component::reflect(v);
  v.optionalField("agent", agent);
  v.optionalField("dances", dances);
  v.field("parts", parts);
  v.field("stride", stride);
  v.readOnly("pose", [this] { return Value::string(pose_); });
}

// ---- skins

void BumkoSkin::start() {
  Apply();
}

void BumkoSkin::Apply() {
  const int skin = Prefs::getInt(keys::kSkin, keys::kSkinDefault);
  // With no colours the materials and worn stay as they are.
  if (colours.empty()) return;
  // A bad stored number falls back to the first coat; the setting itself is not rewritten.
  if (skin < 0 || size_t(skin) >= colours.size()) {
    logWarning(gameObject().path() + ": BumkoSkin has no coat for skin " + std::to_string(skin) +
               "; wearing the first");
    worn = 0;
  } else {
    worn = skin;
  }
  for (auto& r : fur) {
    // Only the first material of each renderer is coloured, and renderers without one are passed
    // over.
    if (!r || r->sharedMaterials.empty() || !r->sharedMaterials[0]) continue;
    // The material is shared, so anything else using the same one changes colour too.
    r->sharedMaterials[0]->color = colours[size_t(worn)];
  }
}

void BumkoSkin::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("colours", colours);
  v.field("fur", fur);
  v.field("worn", worn);
  v.op("Apply", this, &BumkoSkin::Apply);
}

}  // namespace yolka

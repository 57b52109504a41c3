/*
 * Turns animator parameters into motion in code, frame by frame. DoorSwing steps its angle at
 * constant speed towards an open or closed target, while CameraBob eases amplitude and frequency
 * towards the current pace and adds the resulting offset to the rest position taken in start().
 */
#include "game/player/Poses.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"

namespace yolka {

void DoorSwing::update() {
  const float target = animator->getBool("opened") ? openAngle : 0.0f;
  const float step = degreesPerSecond * runtime().time().deltaTime;
  // Works for either sign of openAngle, and min/max stop the leaf exactly on target. Opening to
  // -100 with a step of 12 goes 0, -12, -24 and ends at -100.
  angle = angle < target ? std::min(angle + step, target) : std::max(angle - step, target);
  hinge->setLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
}

void DoorSwing::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("animator", animator);
  v.field("hinge", hinge);
  v.field("openAngle", openAngle);
  v.field("degreesPerSecond", degreesPerSecond);
  v.field("angle", angle);
}

void CameraBob::start() {
  rest_ = transform().localPosition();
  on = Prefs::getInt(keys::kCameraBob, keys::kCameraBobDefault) != 0;
}

void CameraBob::update() {
  const float dt = runtime().time().deltaTime;
  const int walk = animator->getInteger("walk");
  const float amplitude = !on ? 0.0f : walk == 2 ? runAmplitude : walk == 1 ? walkAmplitude : 0.0f;
  // Standing still keeps the current frequency, so the bob fades out by amplitude alone.
  const float frequency = walk == 2 ? runFrequency : walk == 1 ? walkFrequency : frequency_;
  // Capped at 1 so a long frame lands on the target instead of overshooting; at blendRate 8 that
  // happens from 0.125 s.
  const float t = std::clamp(dt * blendRate, 0.0f, 1.0f);
  amplitude_ += (amplitude - amplitude_) * t;
  frequency_ += (frequency - frequency_) * t;
  // Wrapping at a full turn keeps the phase small without a visible jump.
  phase_ = std::fmod(phase_ + dt * frequency_ * 6.2831853f, 6.2831853f);
  // Up and down twice per stride, a little sideways once.
  offset_ = {std::sin(phase_) * amplitude_ * 0.5f, -std::abs(std::cos(phase_)) * amplitude_, 0.0f};
  // Set from rest_ each time, so offsets never accumulate.
  transform().setLocalPosition(rest_ + offset_);
}

void CameraBob::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("animator", animator);
  v.field("walkAmplitude", walkAmplitude);
  v.field("walkFrequency", walkFrequency);
  v.field("runAmplitude", runAmplitude);
  v.field("runFrequency", runFrequency);
  v.field("blendRate", blendRate);
  v.field("on", on);
  v.readOnly("offset", [this] { return Value::vector(glm::vec4(offset_, 0.0f), 3); });
}

}  // namespace yolka

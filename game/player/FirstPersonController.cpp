/*
 * Each update runs in a fixed order: vertical speed, ground check, walk, step sounds, then the
 * view turn. Input comes from the InputState on the same object, found in start, and its jump
 * request and device look are cleared here once dealt with. Turning comes after moving, so a new
 * heading steers the walk from the next frame. Yaw turns the whole body while pitch tilts only
 * CameraTarget, so looking up or down does not change the walking direction.
 */
#include "game/player/FirstPersonController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"
#include "game/player/InputState.h"
#include "game/player/Stamina.h"
#include "game/player/TouchField.h"

namespace yolka {

void FirstPersonController::awake() {
  if (!_mainCamera) _mainCamera = runtime().findWithTag("MainCamera");
}

void FirstPersonController::start() {
  _controller = gameObject().get<CharacterController>();
  _input = gameObject().get<InputState>();
  _playerInput = gameObject().get<PlayerInput>();
  lookSensSet();
  _jumpTimeoutDelta = JumpTimeout;
  _fallTimeoutDelta = FallTimeout;
}

// Overwrites the values set on the component with the stored settings; calling it again through
// its op applies changed settings.
void FirstPersonController::lookSensSet() {
  RotationSpeed = Prefs::getFloat(keys::kSens0, keys::kSens0DefaultController);
  RotationShoot = Prefs::getFloat(keys::kSens1, keys::kSens1Default);
  invertLook = Prefs::getInt(keys::kInvertLook, keys::kInvertLookDefault) != 0;
}

// Drops the input held at this moment without locking the player: input written afterwards works
// again, and move sets isrun anew on the next update.
void FirstPersonController::ControllerDontMove() {
  _input->move = glm::vec2(0.0f);
  TouchField::instance().pressed = false;
  isrun = false;
}

// Folds the angle by one turn at most, then limits it: 370 with limits -90 and 90 gives 10, while
// 800 folds to 440 and ends at 90.
float FirstPersonController::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  if (angle < min) return min;
  if (angle > max) return max;
  return angle;
}

bool FirstPersonController::IsCurrentDeviceMouse() const {
  const PlayerInput* in = _playerInput.get();
  return in && in->currentControlScheme == "KeyboardMouse";
}

void FirstPersonController::update() {
  const float dt = runtime().time().deltaTime;
  // Uses Grounded as the previous frame left it; move and footsteps see the fresh check.
  jumpAndGravity(dt);
  groundedCheck();
  move(dt);
  footsteps(dt);

  InputState& in = *_input;
  // The captured mouse and the gamepad's stick turn the view as a drag does.
  if (in.deviceLook != glm::vec2(0.0f)) {
    const glm::vec2 l = in.deviceLook;
    // Cleared even below the threshold, so tiny deltas are dropped, not summed. The test is on the
    // squared length: 0.01 means a delta of 0.1.
    in.deviceLook = glm::vec2(0.0f);
    if (l.x * l.x + l.y * l.y >= kThreshold) turn(-l.y * RotationSpeed, l.x * RotationSpeed);
  }

  TouchField& panel = *touch_panel;
  const glm::vec2 look = in.look;
  const bool big = look.x * look.x + look.y * look.y >= kThreshold;
  if (panel.pressed && big) turn(-look.y * RotationSpeed, look.x * RotationSpeed);
  if (panel.pressedStick && big) turn(look.y * RotationShoot * 0.2f, look.x * RotationShoot);
}

void FirstPersonController::turn(float pitchDelta, float yaw) {
  _targetPitch += invertLook ? -pitchDelta : pitchDelta;
  _rotationVelocity = yaw;
  // A flick of more than a turn in one sample would otherwise wrap in ClampAngle
  // and throw the view back from the top to 30 degrees up.
  _targetPitch = ClampAngle(std::clamp(_targetPitch, -360.0f, 360.0f), BottomClamp, TopClamp);
  CameraTarget->transform().setLocalRotation(glm::angleAxis(glm::radians(_targetPitch), glm::vec3(1, 0, 0)));
  transform().rotate({0.0f, _rotationVelocity, 0.0f});
}

void FirstPersonController::jumpAndGravity(float dt) {
  InputState& in = *_input;
  if (Grounded) {
    _fallTimeoutDelta = FallTimeout;
    // Only downward speed is reset, since Grounded can still be true just after a jump. The steady
    // -2 keeps the body pressed down without fall speed building up.
    if (_verticalVelocity < 0.0f) _verticalVelocity = -2.0f;
    // The speed that just reaches JumpHeight: 1.2 and -15 give sqrt(36) = 6. Gravity must be
    // negative, or the root has no real value.
    if (in.jump && _jumpTimeoutDelta <= 0.0f) _verticalVelocity = std::sqrt(JumpHeight * -2.0f * Gravity);
    if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= dt;
  } else {
    // Refilled in the air and run down only on the ground, so a landing must last JumpTimeout
    // before the next jump.
    _jumpTimeoutDelta = JumpTimeout;
    if (_fallTimeoutDelta >= 0.0f) _fallTimeoutDelta -= dt;
    // A press in mid-air is dropped, not saved for the landing.
    in.jump = false;
  }
  if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

void FirstPersonController::groundedCheck() {
  // GroundedOffset is subtracted, so -0.14 lifts the centre by 0.14; with radius 0.5 the sphere
  // reaches 0.36 below the position.
  const glm::vec3 p = transform().position();
  Grounded = Physics::checkSphere({p.x, p.y - GroundedOffset, p.z}, GroundedRadius,
                                  static_cast<uint32_t>(GroundLayers), QueryTriggers::Ignore);
}

void FirstPersonController::move(float dt) {
  InputState& in = *_input;
  float target;
  // Leaving the ground ends the sprint, so a running jump eases toward MoveSpeed in the air.
  if (Stamina::instance().isrunning && in.sprint && Grounded) {
    isrun = true;
    speedSteps = kSprintSteps;
    target = SprintSpeed;
  } else {
    isrun = false;
    speedSteps = kWalkSteps;
    target = MoveSpeed;
  }
  const float moveSq = in.move.x * in.move.x + in.move.y * in.move.y;
  const bool still = moveSq < 1e-10f;
  if (still) target = 0.0f;

  CharacterController& body = *_controller;
  const glm::vec3 v = body.velocity();
  const float current = std::sqrt(v.x * v.x + v.z * v.z);
  const float magnitude = in.analogMovement ? std::sqrt(moveSq) : 1.0f;
  if (current < target - 0.1f || current > target + 0.1f) {
    // From rest with target 4, dt 0.02 and rate 10, t is 0.2 and the speed becomes 0.8. The clamp
    // keeps a long frame from overshooting.
    const float t = std::clamp(dt * SpeedChangeRate, 0.0f, 1.0f);
    const float blended = current + (target * magnitude - current) * t;
    _speed = static_cast<float>(std::nearbyint(blended * 1000.0f) / 1000.0);
  } else {
    _speed = target;
  }

  glm::vec3 dir(0.0f);
  movingl = !still;
  if (movingl) dir = transform().right() * in.move.x + transform().forward() * in.move.y;
  const float len = glm::length(dir);
  // Normalised so diagonals are no faster than straight lines. Without input it is zero, which
  // stops sideways motion at once whatever _speed still holds.
  const glm::vec3 horizontal = len > 1e-5f ? dir / len : glm::vec3(0.0f);
  body.move(horizontal * (_speed * dt) + glm::vec3(0.0f, _verticalVelocity * dt, 0.0f));
}

void FirstPersonController::footsteps(float dt) {
  if (movingl && Grounded) {
    anim_camera->setInteger("walk", 1);
    stepTimer += dt;
    // The timer survives a change of pace: 0.4 s gathered while walking already passes the
    // sprint's 0.3, so a step sounds at once.
    if (stepTimer >= speedSteps) {
      if (stepsAudio.empty()) throw MissingReferenceError("missing reference stepsAudio (no clip)");
      const int k = runtime().random().range(0, static_cast<int>(stepsAudio.size()));
      audioSource->playOneShot(stepsAudio[static_cast<size_t>(k)]);
      stepTimer = 0.0f;
    }
  }
  if (isrun && movingl) anim_camera->setInteger("walk", 2);
  if (!movingl) anim_camera->setInteger("walk", 0);
}

void FirstPersonController::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("touch_panel", touch_panel);
  v.field("MoveSpeed", MoveSpeed);
  v.field("SprintSpeed", SprintSpeed);
  v.field("RotationSpeed", RotationSpeed);
  v.field("RotationShoot", RotationShoot);
  v.field("invertLook", invertLook);
  v.field("SpeedChangeRate", SpeedChangeRate);
  v.field("JumpHeight", JumpHeight);
  v.field("Gravity", Gravity);
  v.field("JumpTimeout", JumpTimeout);
  v.field("FallTimeout", FallTimeout);
  v.field("Grounded", Grounded);
  v.field("GroundedOffset", GroundedOffset);
  v.field("GroundedRadius", GroundedRadius);
  v.field("GroundLayers", GroundLayers);
  v.field("CameraTarget", CameraTarget);
  v.field("TopClamp", TopClamp);
  v.field("BottomClamp", BottomClamp);
  v.field("_targetPitch", _targetPitch);
  v.field("_speed", _speed);
  v.field("_rotationVelocity", _rotationVelocity);
  v.field("_verticalVelocity", _verticalVelocity);
  v.field("_terminalVelocity", _terminalVelocity);
  v.field("_jumpTimeoutDelta", _jumpTimeoutDelta);
  v.field("_fallTimeoutDelta", _fallTimeoutDelta);
  v.optionalField("_playerInput", _playerInput);  // its own components, taken at start
  v.optionalField("_controller", _controller);
  v.optionalField("_input", _input);
  v.field("_mainCamera", _mainCamera);
  v.field("movingl", movingl);
  v.field("isrun", isrun);
  v.field("audioSource", audioSource);
  v.field("anim_camera", anim_camera);
  v.optionalField("anim_skin", anim_skin);  // nothing reads it yet
  v.field("stepTimer", stepTimer);
  v.field("speedSteps", speedSteps);
  v.readOnly("IsCurrentDeviceMouse", [this] { return Value::boolean(IsCurrentDeviceMouse()); });
  v.op("lookSensSet", this, &FirstPersonController::lookSensSet);
  v.op("ControllerDontMove", this, &FirstPersonController::ControllerDontMove);
}

}  // namespace yolka

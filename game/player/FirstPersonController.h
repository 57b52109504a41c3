#pragma once
// FirstPersonController: walks the player's capsule, jumps, falls, plays the
// footsteps and the camera bob, and turns the view from the look area (drag
// look) or the look joystick. Sprinting needs the stamina's consent.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/input/PlayerInput.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/player/InputState.h"
#include "game/player/TouchField.h"

namespace yolka {

class FirstPersonController : public Component, public Shared<FirstPersonController> {
  YOLKA_COMPONENT(FirstPersonController)
 public:
  static constexpr float kThreshold = 0.01f;  // squared look delta below which the view stays
  static constexpr float kWalkSteps = 0.65f;
  static constexpr float kSprintSteps = 0.3f;

  Ref<TouchField> touch_panel;
  float MoveSpeed = 4.0f;
  float SprintSpeed = 6.0f;
  float RotationSpeed = 1.0f;  // drag look, degrees per unit of look delta
  float RotationShoot = 1.0f;  // look joystick
  bool invertLook = false;  // the player's setting ("invertLook"): up looks down; read with the sensitivities
  float SpeedChangeRate = 10.0f;
  float JumpHeight = 1.2f;
  float Gravity = -15.0f;
  float JumpTimeout = 0.1f;
  float FallTimeout = 0.15f;
  bool Grounded = true;
  float GroundedOffset = -0.14f;
  float GroundedRadius = 0.5f;
  int GroundLayers = static_cast<int>(kDefaultRaycastLayers);
  Ref<GameObject> CameraTarget;  // the pitch pivot
  float TopClamp = 90.0f;
  float BottomClamp = -90.0f;

  float _targetPitch = 0.0f;  // positive tilts the view down
  float _speed = 0.0f;
  float _rotationVelocity = 0.0f;
  float _verticalVelocity = 0.0f;
  float _terminalVelocity = 53.0f;
  float _jumpTimeoutDelta = 0.0f;
  float _fallTimeoutDelta = 0.0f;
  Ref<PlayerInput> _playerInput;
  Ref<CharacterController> _controller;
  Ref<InputState> _input;
  Ref<GameObject> _mainCamera;

  bool movingl = false;
  bool isrun = false;
  std::vector<std::shared_ptr<AudioClip>> stepsAudio;
  Ref<AudioSource> audioSource;
  Ref<Animator> anim_camera;  // integer "walk": 0 still, 1 walking, 2 sprinting
  Ref<Animator> anim_skin;
  float stepTimer = 0.0f;
  float speedSteps = kWalkSteps;

  void lookSensSet();
  void ControllerDontMove();
  static float ClampAngle(float angle, float min, float max);
  bool IsCurrentDeviceMouse() const;

  void awake() override;
  void start() override;
  void update() override;
  void reflect(Visitor& v) override;

 private:
  void jumpAndGravity(float dt);
  void groundedCheck();
  void move(float dt);
  void footsteps(float dt);
  void turn(float pitchDelta, float yaw);
};

}  // namespace yolka

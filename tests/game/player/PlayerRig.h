/*
 * Builds the scene that player tests share: a flat ground, a control canvas object with a look
 * area, a player with a camera, and a separate stamina object. SetUp calls build, which creates
 * the objects through the runtime and links them by hand. Look input runs from the touch field
 * through the bridge to the InputState on the player, next to the first-person controller. The raw
 * pointers are shortcuts into objects the runtime created, so they must not be used after the
 * world is gone.
 */
#pragma once
// A player body on flat ground, wired as a scene would wire it, without the
// interface: the tests write InputState and the look area's flags directly.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/input/PlayerInput.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "game/player/FirstPersonController.h"
#include "game/player/InputState.h"
#include "game/player/Stamina.h"
#include "game/player/TouchField.h"
#include "game/player/UICanvasControllerInput.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {

struct PlayerRig : ::testing::Test {
  // Members initialise in declaration order, so the world has to stand above the reference that
  // binds to its runtime.
  TestWorld w;
  Runtime& rt = w.rt;
  GameObject* root = nullptr;
  GameObject* eye = nullptr;
  FirstPersonController* fpc = nullptr;
  InputState* in = nullptr;
  TouchField* field = nullptr;
  Stamina* stamina = nullptr;
  Image* bar = nullptr;
  Animator* bob = nullptr;
  AudioSource* staminaSound = nullptr;

  void SetUp() override { build(); }

  void build() {
    GameObject& ground = rt.createObject("Ground");
    // A box 1 high centred at -0.5 has its top at y = 0. The capsule below ends there too: centre
    // 0.9 minus half of 1.8.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.add<BoxCollider>().size = {200, 1, 200};

    GameObject& ui = rt.createObject("Controls");
    bar = &rt.createObject("StaminaBar", &ui.transform()).add<Image>();
    GameObject& look = rt.createObject("LookArea", &ui.transform());
    field = &look.add<TouchField>();
    auto& bridge = ui.add<UICanvasControllerInput>();
    field->cont = bridge;

    root = &rt.createObject("Player");
    root->setLayer(kIgnoreRaycastLayer);  // its own capsule is no ground to stand on
    auto& mover = root->add<CharacterController>();
    mover.radius = 0.4f;
    mover.height = 1.8f;
    mover.center = {0, 0.9f, 0};
    root->add<PlayerInput>();
    in = &root->add<InputState>();
    bridge.inputState = *in;
    eye = &rt.createObject("Camera", &root->transform());
    eye->transform().setLocalPosition({0, 1.6f, 0});
    bob = &eye->add<Animator>();
    fpc = &root->add<FirstPersonController>();
    fpc->touch_panel = *field;
    fpc->CameraTarget = *eye;
    fpc->anim_camera = *bob;
    auto& steps = root->add<AudioSource>();
    fpc->audioSource = steps;
    fpc->stepsAudio = {Sounds::get("step_snow_1")};

    GameObject& s = rt.createObject("Stamina");
    stamina = &s.add<Stamina>();
    stamina->timerImage = *bar;
    stamina->speed_Stamina = 0.1f;
    stamina->reload_speed_Stamina = 0.05f;
    staminaSound = &s.add<AudioSource>();
    staminaSound->clip = Sounds::get("pain");
    stamina->aud = *staminaSound;
    // One frame passes before any test body runs, with all references already set.
    w.frames(1);
  }

  glm::vec3 position() const { return root->transform().position(); }
};

}  // namespace yolka::test

/*
 * Turns a finger's drag on a panel into a view rotation. The panel records on a press which finger
 * is down; at each update the controller looks that finger up and, if it moved, yaws the player
 * and pitches its own object.
 */
#include "game/player/CameraController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace yolka {

void CameraControllerPanel::onPointerDown(const PointerEvent& e) {
  // Only a press on the panel itself, not on a control laid over it.
  if (e.target != &gameObject()) return;
  pressed = true;
  fingerId = e.pointerId;
}

void CameraControllerPanel::onPointerUp(const PointerEvent& e) {
  (void)e;
  pressed = false;
}

void CameraControllerPanel::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("pressed", pressed);
  v.field("fingerId", fingerId);
}

void CameraController::update() {
  float dx = 0.0f, dy = 0.0f;
  CameraControllerPanel& panel = *cameraControllerPanel;
  if (panel.pressed) {
    const Touch* t = runtime().module<Input>().findTouch(panel.fingerId);
    if (t && t->phase == TouchPhase::Moved) {
      dx = t->deltaPosition.x * sensitivityPanelRotate;
      dy = t->deltaPosition.y * sensitivityPanelRotate;
    }
  }
  player->transform().rotate({0.0f, dx * sensitivity, 0.0f});
  // The pitch is kept as a running angle and written whole, so the limit holds whatever the
  // transform had. With rotationX 79, dy -3, sensitivity 2 and a limit of 80, the sum 85 is cut to
  // 80.
  rotationX = std::clamp(rotationX - dy * sensitivity, -maxYAngle, maxYAngle);
  transform().setLocalRotation(glm::angleAxis(glm::radians(rotationX), glm::vec3(1, 0, 0)));
}

void CameraController::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("sensitivity", sensitivity);
  v.field("player", player);
  v.field("sensitivityPanelRotate", sensitivityPanelRotate);
  v.field("maxYAngle", maxYAngle);
  v.field("cameraControllerPanel", cameraControllerPanel);
  v.field("rotationX", rotationX);
}

}  // namespace yolka

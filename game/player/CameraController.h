#pragma once
// A plain touch camera for scenes that do without the first-person
// controller's rotation: a finger on the panel yaws the player and pitches
// this object.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace yolka {

class CameraControllerPanel : public Component, public PointerDownHandler, public PointerUpHandler {
  YOLKA_COMPONENT(CameraControllerPanel)
 public:
  bool pressed = false;
  int fingerId = -1;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void reflect(Visitor& v) override;
};

class CameraController : public Component {
  YOLKA_COMPONENT(CameraController)
 public:
  float sensitivity = 2.0f;
  Ref<GameObject> player;
  float sensitivityPanelRotate = 1.0f;
  float maxYAngle = 80.0f;
  Ref<CameraControllerPanel> cameraControllerPanel;
  float rotationX = 0.0f;

  void update() override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka

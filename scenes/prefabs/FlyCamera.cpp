// The main camera with the free fly controls the desktop drives (mouse and WASD).
// Its heading is FreeCamera.yaw / .pitch, set in the layout.
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "scenes/components/FreeCamera.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template flyCamera() {
  return {"FlyCamera", [](GameObject& root) {
            root.setTag("MainCamera");
            Camera& cam = root.add<Camera>();
            cam.fieldOfView = 60.0f;
            cam.nearClipPlane = 0.1f;
            cam.farClipPlane = 400.0f;
            cam.backgroundColor = {0.015f, 0.02f, 0.06f, 1.0f};
            root.add<FreeCamera>();
          }};
}
}  // namespace
YOLKA_PREFAB(FlyCamera, flyCamera);
}  // namespace yolka

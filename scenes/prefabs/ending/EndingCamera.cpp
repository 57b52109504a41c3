// The ending's view from the gate, a little up: the caption sits over the sky.
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template endingCamera() {
  return {"EndingCamera", [](GameObject& root) {
            root.setTag("MainCamera");
            root.transform().setLocalEulerAngles({-3.0f, 0.0f, 0.0f});
            auto& cam = root.add<Camera>();
            cam.fieldOfView = 60.0f;
            cam.farClipPlane = 200.0f;
          }};
}
}  // namespace
YOLKA_PREFAB(EndingCamera, endingCamera);
}  // namespace yolka

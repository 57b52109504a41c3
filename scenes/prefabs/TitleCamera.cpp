// The title screen's camera: eye height, looking a little up into the stars.
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template titleCamera() {
  return {"TitleCamera", [](GameObject& root) {
            root.setTag("MainCamera");
            root.transform().setLocalEulerAngles({-8.0f, 0.0f, 0.0f});
            root.add<Camera>().farClipPlane = 300.0f;
          }};
}
}  // namespace
YOLKA_PREFAB(TitleCamera, titleCamera);
}  // namespace yolka

// The iron post a lantern hangs over, standing on the ground.
#include "engine/core/Runtime.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
// Builds the post as a single mesh of a shaft and a wide foot, with one material named and
// coloured like the lantern's frame so that the two match.
Template lanternPost() {
  return {"LanternPost", [](GameObject& root) {
            MeshBuilder post;
            // Boxes are placed by their centre, so y is half the height: 0.76 tall at 0.38 starts
            // at 0.
            post.box({0, 0.38f, 0}, {0.12f, 0.76f, 0.12f}, glm::vec4(1.0f))
                .box({0, 0.03f, 0}, {0.4f, 0.06f, 0.4f}, glm::vec4(1.0f));
            root.add<MeshFilter>().sharedMesh = post.build("LanternPost");
            root.add<MeshRenderer>().sharedMaterials = {
                kit::standard("LanternFrame", {0.12f, 0.12f, 0.14f, 1.0f})};
          }};
}
}  // namespace
YOLKA_PREFAB(LanternPost, lanternPost);
}  // namespace yolka

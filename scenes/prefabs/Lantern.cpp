// A lantern that turns slowly and glows; like any usable thing it is tagged
// "Interactive" and outlined. Its post is a separate prefab (LanternPost).
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "scenes/components/Spinner.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Outline.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
// Builds the lantern as one mesh in two submeshes, a dark frame and an unlit pane, and puts a warm
// point light on the same object, so the spinner turns it all as one piece.
Template lantern() {
  return {"Lantern", [](GameObject& root) {
            root.setTag("Interactive");
            root.add<Spinner>();
            auto glass = std::make_shared<Material>("Unlit", "LanternGlass");
            glass->color = {1.0f, 0.8f, 0.45f, 1.0f};
            MeshBuilder b;
            // Submesh numbers are places in the sharedMaterials list below: 0 takes the frame
            // material, 1 the glass.
            b.submesh(0)
                .box({0, -0.22f, 0}, {0.34f, 0.06f, 0.34f}, glm::vec4(1.0f))
                .box({0, 0.24f, 0}, {0.3f, 0.06f, 0.3f}, glm::vec4(1.0f));
            b.cone({0, 0.27f, 0}, 0.24f, 0.18f, 4, glm::vec4(1.0f), glm::vec4(1.0f));
            // The pane fills the gap between the plates exactly: 0.4 tall around 0.01, it runs
            // from -0.19, the lower plate's top, to 0.21, the upper plate's underside.
            b.submesh(1).box({0, 0.01f, 0}, {0.26f, 0.4f, 0.26f}, glm::vec4(1.0f));
            root.add<MeshFilter>().sharedMesh = b.build("Lantern");
            root.add<MeshRenderer>().sharedMaterials = {
                kit::standard("LanternFrame", {0.12f, 0.12f, 0.14f, 1.0f}), glass};
            Light& l = root.add<Light>();
            l.type = LightType::Point;
            l.color = {1.0f, 0.75f, 0.4f, 1.0f};
            l.intensity = 1.4f;
            l.range = 6.0f;
            kit::addOutline(root);
          }};
}
}  // namespace
YOLKA_PREFAB(Lantern, lantern);
}  // namespace yolka

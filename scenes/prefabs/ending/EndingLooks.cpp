/*
 * Puts together the pieces the ending's prefabs are built from and hangs them under the object
 * passed in, so hiding or moving that object takes them along. Meshes go through paint, which
 * shape calls after placing its child. The creatures are left to the character builders, with a
 * component beside them that is handed the transforms to move. The caption makes its own canvas,
 * then a panel, then two labels tied to text keys.
 */
#include "scenes/prefabs/ending/EndingLooks.h"

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/story/CreaturePoses.h"
#include "scenes/prefabs/kit/Characters.h"
#include "scenes/prefabs/kit/Interface.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka::ending {
namespace {
// The characters face +z; the ending's camera looks at them from the gate, down +z.
constexpr float kFacingCamera = 180.0f;

std::shared_ptr<Material> painted() {
  // Made on the first call and kept for the rest of the run, so the meshes painted here share it
  // and a change to it shows on all of them.
  static const auto m = std::make_shared<Material>("Standard", "Painted");
  return m;
}
}  // namespace

void paint(GameObject& o, const MeshBuilder& b) {
  o.add<MeshFilter>().sharedMesh = b.build(o.name());
  o.add<MeshRenderer>().sharedMaterials = {painted()};
}

GameObject& shape(GameObject& parent, const char* name, const MeshBuilder& b, glm::vec3 position) {
  GameObject& o = parent.runtime().createObject(name, &parent.transform());
  o.transform().setLocalPosition(position);
  paint(o, b);
  return o;
}

void glow(GameObject& parent, glm::vec3 at, glm::vec4 color, float intensity, float range) {
  GameObject& o = parent.runtime().createObject("Glow", &parent.transform());
  o.transform().setLocalPosition(at);
  auto& l = o.add<Light>();
  l.type = LightType::Point;
  l.color = color;
  l.intensity = intensity;
  l.range = range;
}

GameObject& bumko(GameObject& parent, glm::vec3 at) {
  GameObject& o = kit::child(parent, "Bumko", at);
  // The half turn also swings whatever hangs under him: the good ending's pie, at local z 1.35 on
  // a Bumko at z 3.6, lands at 2.25, on the camera's side.
  o.transform().setLocalEulerAngles({0.0f, kFacingCamera, 0.0f});
  auto& pose = o.add<FigurePose>();  // the idle breath
  kit::characters::bumko(kit::child(o, "Model"), pose.parts, kFur);
  return o;
}

GameObject& dovan(GameObject& parent, glm::vec3 at) {
  GameObject& o = kit::child(parent, "Dovan", at);
  o.transform().setLocalEulerAngles({0.0f, kFacingCamera, 0.0f});
  // GoodEnding looks this child up by the name Look to hang the mug on it, so the name has to
  // stay.
  GameObject& look = kit::child(o, "Look");
  auto& bob = o.add<FloatBob>();
  bob.look = look.transform();
  bob.tail = kit::characters::dovan(look);
  return o;
}

void caption(GameObject& root, const char* key, glm::vec4 back, const char* title, const char* line) {
  GameObject& canvas = root.runtime().createObject("Caption", &root.transform());
  canvas.add<RectTransform>();
  kit::canvas(canvas);
  GameObject& panel = kit::panel(
      canvas, "Panel", {.anchor = {0.5f, 1.0f}, .position = {0.0f, -150.0f}, .size = {1500.0f, 240.0f}}, back,
      24.0f);
  const kit::TextStyle big{.size = 84.0f, .shadow = {0.0f, 0.0f, 0.0f, 0.7f}};
  const kit::TextStyle small{
      .size = 40.0f, .color = {0.92f, 0.95f, 1.0f, 1.0f}, .shadow = {0.0f, 0.0f, 0.0f, 0.7f}};
  GameObject& t = kit::node(panel, "Title",
                            {.anchor = {0.5f, 1.0f}, .position = {0.0f, -75.0f}, .size = {1400.0f, 110.0f}});
  // With the key ending.good the two labels get ending.good.title and ending.good.line; title and
  // line are the text they are built with.
  kit::keyed(kit::label(t, "Label", title, big), std::string(key) + ".title");
  GameObject& l =
      kit::node(panel, "Line", {.anchor = {0.5f, 0.0f}, .position = {0.0f, 60.0f}, .size = {1400.0f, 80.0f}});
  kit::keyed(kit::label(l, "Label", line, small), std::string(key) + ".line");
}

}  // namespace yolka::ending

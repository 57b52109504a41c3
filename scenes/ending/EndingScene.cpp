// Build index 5: the house and the fir on New Year's night, seen from the
// gate. The good ending lights the fir and seats Bumko and Dovan by the door
// with a pie and a mug; the bad one leaves the fir dark and sends them to the
// windows. Konzovka picks one at start; the button goes back to the menu.

#include "scenes/ending/EndingScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/household/Konzovka.h"
#include "game/localization/TextLocalization.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka {

// The ending's one button.
class EndingMenu : public Component {
  YOLKA_COMPONENT(EndingMenu)
 public:
  void toMenu() { runtime().scenes().load(0); }

  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.op("toMenu", this, &EndingMenu::toMenu);
  }
};

namespace ending {
namespace {

const glm::vec4 kSnow{0.9f, 0.94f, 1.0f, 1.0f};
const glm::vec4 kLogs{0.45f, 0.29f, 0.16f, 1.0f};
const glm::vec4 kRoof{0.88f, 0.92f, 0.98f, 1.0f};
const glm::vec4 kFir{0.1f, 0.36f, 0.2f, 1.0f};
const glm::vec4 kFirTop{0.16f, 0.46f, 0.26f, 1.0f};
const glm::vec4 kFur{0.45f, 0.3f, 0.2f, 1.0f};
const glm::vec4 kGhost{0.85f, 0.9f, 1.0f, 0.8f};

// One material serves every shape here, since the colours are given to MeshBuilder instead. The
// static is made on the first call and kept for the rest of the run, so editing it would change
// every shape in the scene.
std::shared_ptr<Material> painted() {
  static const auto m = std::make_shared<Material>("Standard", "Painted");
  return m;
}

// The name goes to both the object and its mesh. The position is local to the parent, or world
// when parent is null. The returned object lets a caller hang another shape on it, as the pie
// hangs on Bumko.
GameObject& shape(Runtime& rt, const char* name, GameObject* parent, const MeshBuilder& b,
                  glm::vec3 position = glm::vec3(0.0f)) {
  GameObject& o = rt.createObject(name, parent ? &parent->transform() : nullptr);
  o.transform().setLocalPosition(position);
  o.add<MeshFilter>().sharedMesh = b.build(name);
  o.add<MeshRenderer>().sharedMaterials = {painted()};
  return o;
}

// The light is a child of parent, so one placed under an ending's root goes dark with that ending.
void light(Runtime& rt, GameObject& parent, glm::vec3 at, glm::vec4 color, float intensity, float range) {
  GameObject& o = rt.createObject("Glow", &parent.transform());
  o.transform().setLocalPosition(at);
  auto& l = o.add<Light>();
  l.type = LightType::Point;
  l.color = color;
  l.intensity = intensity;
  l.range = range;
}

// Builds what both endings share. Nothing here is put under an ending's root, so it stays visible
// whichever one is picked.
void world(Runtime& rt) {
  GameObject& moon = rt.createObject("Moon");
  moon.transform().setEulerAngles({35.0f, 30.0f, 0.0f});
  auto& l = moon.add<Light>();
  l.color = {0.7f, 0.78f, 1.0f, 1.0f};
  l.intensity = 0.8f;

  MeshBuilder ground;
  // Centred at -0.5 and 1 high, the slab has its top at y 0, the level the house and fir stand on.
  ground.box({0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}, kSnow);
  shape(rt, "Ground", nullptr, ground);

  MeshBuilder house;
  // Centred at 1.6 and 3.2 high, the walls end at y 3.2, where the roof prism begins. The roof is
  // 0.6 larger both ways, which leaves eaves of 0.3 on each side.
  house.box({0.0f, 1.6f, 0.0f}, {7.0f, 3.2f, 5.0f}, kLogs);
  house.prism({0.0f, 3.2f, 0.0f}, {7.6f, 0.0f, 5.6f}, 2.0f, kRoof, kLogs);
  // The front wall is at z -2.5. A door 0.05 thick centred at -2.52 reaches -2.545, just proud of
  // the logs, so the two surfaces don't flicker into each other. The windows use the same depth.
  house.box({0.0f, 1.1f, -2.52f}, {1.1f, 2.2f, 0.05f}, {0.3f, 0.18f, 0.1f, 1.0f});  // door
  for (float x : {-2.3f, 2.3f}) house.box({x, 1.7f, -2.52f}, {1.0f, 0.9f, 0.05f}, {1.0f, 0.75f, 0.35f, 1.0f});
  house.box({2.2f, 5.0f, 0.8f}, {0.6f, 1.6f, 0.6f}, {0.5f, 0.45f, 0.45f, 1.0f});  // chimney
  shape(rt, "House", nullptr, house, {2.0f, 0.0f, 8.0f});

  MeshBuilder fir;
  fir.cylinder({0.0f, 0.0f, 0.0f}, 0.25f, 1.0f, 8, kLogs);
  // Four tiers start at y 0.8, 2.1, 3.4 and 4.7 with radii 2.2, 1.75, 1.3 and 0.85. Each is 2 high
  // but only 1.3 above the last, so they overlap by 0.7 and leave no gap. The garland's radius in
  // goodScene follows this outline; change them together.
  for (int k = 0; k < 4; ++k) {
    const float y = 0.8f + 1.3f * float(k);
    fir.cone({0.0f, y, 0.0f}, 2.2f - 0.45f * float(k), 2.0f, 12, kFir, kFirTop);
  }
  shape(rt, "Fir", nullptr, fir, {-5.5f, 0.0f, 6.0f});
}

// Sitting by the door, fed and happy, or standing at the windows, wanting.
MeshBuilder bumkoMesh(bool happy) {
  MeshBuilder b;
  const float belly = happy ? 1.9f : 1.3f;
  b.box({0.0f, 1.0f, 0.0f}, {belly, 1.8f, 1.2f}, kFur);
  b.box({0.0f, 2.3f, 0.0f}, {1.0f, 0.8f, 0.9f}, kFur);
  const glm::vec4 eye = happy ? glm::vec4(0.05f, 0.05f, 0.05f, 1.0f) : glm::vec4(1.0f, 0.15f, 0.1f, 1.0f);
  // The head's front is at z -0.45, so eyes centred at -0.46 stand slightly out of it. The face
  // looks along -z, towards the camera.
  for (float x : {-0.25f, 0.25f}) b.box({x, 2.45f, -0.46f}, {0.16f, 0.16f, 0.04f}, eye);
  b.box({0.0f, 2.1f, -0.46f}, {happy ? 0.5f : 0.7f, happy ? 0.08f : 0.2f, 0.04f}, {0.85f, 0.1f, 0.1f, 1.0f});
  return b;
}

// The origin is inside the body, 0.9 above the cone's base, so the height given by the caller
// makes him float: at y 1.6 his base is 0.7 above the ground.
MeshBuilder dovanMesh(bool happy) {
  MeshBuilder b;
  b.cone({0.0f, -0.9f, 0.0f}, 0.7f, 2.0f, 10, kGhost, glm::vec4(1.0f));
  const glm::vec4 eye = happy ? glm::vec4(0.3f, 0.6f, 1.0f, 1.0f) : glm::vec4(1.0f, 0.2f, 0.2f, 1.0f);
  for (float x : {-0.18f, 0.18f}) b.box({x, 0.45f, -0.34f}, {0.12f, 0.12f, 0.04f}, eye);
  return b;
}

// Everything made here goes under root, which endingRoot has already switched off, so it shows
// only when this ending is activated.
void goodScene(Runtime& rt, GameObject& root) {
  GameObject& fir = rt.createObject("FirLights", &root.transform());
  // The same spot as the Fir in world(), so the garland can be laid out round the trunk at x 0, z
  // 0. Moving one means moving the other.
  fir.transform().setPosition({-5.5f, 0.0f, 6.0f});
  MeshBuilder garland;
  const glm::vec4 colours[] = {{1.0f, 0.2f, 0.2f, 1.0f},
                               {1.0f, 0.85f, 0.2f, 1.0f},
                               {0.3f, 0.6f, 1.0f, 1.0f},
                               {0.4f, 1.0f, 0.4f, 1.0f}};
  for (int k = 0; k < 24; ++k) {
    // A turn of 2.4 radians, about 137.5 degrees, keeps successive lights from lining up in
    // columns.
    const float a = float(k) * 2.4f;
    const float y = 1.0f + 0.22f * float(k);
    // The radius shrinks with height to stay near the cones' surface: about 1.93 at y 1.0 for the
    // first light, about 0.26 at y 6.06 for the last.
    const float r = 2.0f - 0.33f * (y - 0.8f);
    garland.box({r * std::cos(a), y, r * std::sin(a)}, glm::vec3(0.22f), colours[k % 4]);
  }
  garland.cone({0.0f, 6.0f, 0.0f}, 0.35f, 0.7f, 5, {1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 1.0f, 0.7f, 1.0f});
  shape(rt, "Garland", &fir, garland);
  light(rt, fir, {0.0f, 3.0f, -1.5f}, {1.0f, 0.8f, 0.5f, 1.0f}, 2.0f, 10.0f);

  MeshBuilder pie;
  pie.box({0.0f, 0.0f, 0.0f}, {0.5f, 0.2f, 0.35f}, {0.85f, 0.55f, 0.25f, 1.0f});
  GameObject& bumko = shape(rt, "Bumko", &root, bumkoMesh(true), {-0.5f, 0.0f, 4.2f});
  // A child of Bumko, so the offset is from his origin and the pie moves with him.
  shape(rt, "Pie", &bumko, pie, {0.9f, 1.4f, -0.7f});
  MeshBuilder mug;
  mug.cylinder({0.0f, 0.0f, 0.0f}, 0.15f, 0.3f, 8, {0.8f, 0.2f, 0.2f, 1.0f});
  GameObject& dovan = shape(rt, "Dovan", &root, dovanMesh(true), {4.6f, 1.6f, 4.0f});
  shape(rt, "Mug", &dovan, mug, {-0.6f, -0.2f, -0.4f});
  light(rt, root, {1.5f, 2.0f, 4.5f}, {1.0f, 0.7f, 0.4f, 1.0f}, 1.5f, 8.0f);
}

// The house is at x 2 with windows 2.3 to either side, so they are at x -0.3 and 4.3. Bumko at
// -0.2 and Dovan at 4.8 each stand before one.
void badScene(Runtime& rt, GameObject& root) {
  GameObject& bumko = shape(rt, "Bumko", &root, bumkoMesh(false), {-0.2f, 0.0f, 4.8f});
  bumko.transform().setLocalScale(glm::vec3(1.3f));
  shape(rt, "Dovan", &root, dovanMesh(false), {4.8f, 2.2f, 5.0f});
  light(rt, root, {1.0f, 2.5f, 3.0f}, {1.0f, 0.15f, 0.1f, 1.0f}, 1.5f, 9.0f);
}

GameObject& rect(Runtime& rt, const char* name, GameObject& parent, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size) {
  GameObject& o = rt.createObject(name, &parent.transform());
  o.add<RectTransform>().anchor(anchor).at(pos, size);
  return o;
}

// The label stretches over its parent, so the parent's rect decides where the text lies. It
// carries its own wording as well as a localization key.
Text& label(Runtime& rt, GameObject& parent, const char* name, const char* key, const char* text, float size,
            glm::vec4 color) {
  GameObject& o = rt.createObject(name, &parent.transform());
  o.add<RectTransform>().stretch();
  Text& t = o.add<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.shadowColor = {0.0f, 0.0f, 0.0f, 0.7f};
  o.add<TextLocalization>().Key(key);
  return t;
}

// One ending: its figures in the world and a caption canvas at the top of the screen.
GameObject& endingRoot(Runtime& rt, const char* name, const char* key, glm::vec4 back, const char* title,
                       const char* line) {
  // The root stays at the world origin, so local positions of the figures under it are also world
  // positions.
  GameObject& root = rt.createObject(name);
  GameObject& canvas = rt.createObject("Caption", &root.transform());
  canvas.add<RectTransform>();
  kit::canvas(canvas);
  GameObject& panel = rect(rt, "Panel", canvas, {0.5f, 1.0f}, {0.0f, -150.0f}, {1500.0f, 240.0f});
  Image& img = panel.add<Image>();
  img.color = back;
  img.cornerRadius = 24.0f;
  GameObject& t = rect(rt, "Title", panel, {0.5f, 1.0f}, {0.0f, -75.0f}, {1400.0f, 110.0f});
  // The key is a prefix: "ending.good" gives "ending.good.title" here and "ending.good.line"
  // below. The joined string lives only until this call returns, so label must not keep the
  // pointer.
  label(rt, t, "Label", (std::string(key) + ".title").c_str(), title, 84.0f, glm::vec4(1.0f));
  GameObject& l = rect(rt, "Line", panel, {0.5f, 0.0f}, {0.0f, 60.0f}, {1400.0f, 80.0f});
  label(rt, l, "Label", (std::string(key) + ".line").c_str(), line, 40.0f, {0.92f, 0.95f, 1.0f, 1.0f});
  root.setActive(false);
  return root;
}

}  // namespace

void build(Runtime& rt) {
  // Must come before any object is made: it holds back awake and onEnable until the scope ends, so
  // Konzovka wakes with good and bad already set.
  Runtime::BuildScope scope(rt);

  GameObject& eye = rt.createObject("Camera");
  eye.setTag("MainCamera");
  eye.transform().setPosition({0.0f, 2.6f, -9.0f});
  eye.transform().setEulerAngles({-3.0f, 0.0f, 0.0f});  // a little up: the caption sits over the sky
  auto& cam = eye.add<Camera>();
  cam.fieldOfView = 60.0f;
  cam.farClipPlane = 200.0f;

  world(rt);
  GameObject& good =
      endingRoot(rt, "Good", "ending.good", {0.1f, 0.35f, 0.2f, 0.85f}, "С Новым годом! · Happy New Year!",
                 "Bumko is full and Dovan has had his tea. The night is yours.");
  goodScene(rt, good);
  GameObject& bad =
      endingRoot(rt, "Bad", "ending.bad", {0.4f, 0.05f, 0.05f, 0.85f}, "Ночь не удалась · A bad night",
                 "Dovan is still thirsty, and Bumko is looking in at the windows.");
  badScene(rt, bad);

  // The button has its own canvas outside both ending roots, so it stays on screen whichever
  // ending is shown; sorting order 1 puts it over the captions.
  GameObject& screen = rt.createObject("Ending");
  screen.add<RectTransform>();
  kit::canvas(screen).get<Canvas>()->sortingOrder = 1;
  auto& end = screen.add<Konzovka>();
  end.good = good;
  end.bad = bad;

  auto& menu = screen.add<EndingMenu>();
  GameObject& back = rect(rt, "Menu", screen, {0.5f, 0.0f}, {0.0f, 130.0f}, {520.0f, 110.0f});
  Image& img = back.add<Image>();
  img.color = {0.16f, 0.32f, 0.62f, 0.92f};
  img.cornerRadius = 22.0f;
  // Captures a Ref, not a raw pointer, so a click after the component is gone finds null and does
  // nothing.
  back.add<Button>().onClick.connect([ref = Ref<EndingMenu>(menu)] {
    if (EndingMenu* m = ref.get()) m->toMenu();
  });
  back.add<ControlBinding>().keys = "Enter";
  label(rt, back, "Label", "ending.menu", "В меню · Menu", 44.0f, glm::vec4(1.0f));
}

}  // namespace ending
}  // namespace yolka

/*
 * Builds the solid pieces of a survival map and the shared parts of its interface. Each world
 * piece gets a box collider here and its visible shape from the looks functions, which are passed
 * the same size, so what is seen and what blocks agree. Positions name the point on the ground,
 * and the pieces raise themselves by half their height. The interface helpers build on one canvas
 * and return the object or label that the caller goes on to fill.
 */
#include "scenes/survival/SurvivalWorld.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/survival/SurvivalWorldLooks.h"

namespace yolka::survival {

using namespace prefabs::survival;

GameObject& ground(Runtime& rt, float size) {
  GameObject& g = rt.createObject("Ground");
  g.transform().setPosition({0.0f, -0.5f, 0.0f});
  g.add<BoxCollider>().size = {size, 1.0f, size};
  looks::ground(rt, g, size);
  return g;
}

void fence(Runtime& rt, float size) {
  GameObject& f = rt.createObject("Fence");
  // The sides stand half a side from the centre: a size of 40 puts them at -20 and 20.
  const float h = size * 0.5f;
  const struct {
    const char* name;
    glm::vec3 at;
    glm::vec3 size;
  } sides[] = {{"North", {0, 0.75f, h}, {size, 1.5f, 0.3f}},
               {"South", {0, 0.75f, -h}, {size, 1.5f, 0.3f}},
               {"East", {h, 0.75f, 0}, {0.3f, 1.5f, size}},
               {"West", {-h, 0.75f, 0}, {0.3f, 1.5f, size}}};
  for (const auto& s : sides) {
    GameObject& side = child(f, s.name, s.at);
    side.add<BoxCollider>().size = s.size;
    looks::fence(side, s.size);
  }
}

GameObject& cover(Runtime& rt, std::string name, glm::vec3 at, glm::vec3 size, int kind) {
  GameObject& c = rt.createObject(std::move(name));
  // The given point is the foot of the block: a snowman 1.8 m tall placed at y = 0 gets its centre
  // at 0.9.
  c.transform().setPosition(at + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
  c.add<BoxCollider>().size = size;
  looks::cover(c, size, kind);
  return c;
}

void fir(Runtime& rt, GameObject& parent, glm::vec3 at, float height) {
  (void)rt;
  GameObject& t = child(parent, "Fir", at + glm::vec3(0.0f, height * 0.5f, 0.0f));
  t.add<BoxCollider>().size = {0.6f, height, 0.6f};  // the trunk and the lowest boughs
  looks::fir(t, height);
}

GameObject& waypoint(Runtime& rt, GameObject& parent, int index, glm::vec3 at) {
  (void)rt;
  // The point is local to parent, so it is a world position only while the parent stays at the
  // origin.
  GameObject& w = child(parent, "Waypoint" + std::to_string(index), at);
  w.setTag("waypoint");
  return w;
}

GameObject& canvas(Runtime& rt, std::string name, int sortingOrder) {
  GameObject& c = rt.createObject(std::move(name));
  c.add<RectTransform>();
  auto& cv = c.add<Canvas>();
  cv.matchWidthOrHeight = 1.0f;
  cv.sortingOrder = sortingOrder;
  return c;
}

Text& counter(GameObject& parent, std::string name, std::string caption, glm::vec2 anchor, glm::vec2 pos) {
  GameObject& box = uiBox(parent, std::move(name), anchor, pos, {300.0f, 70.0f});
  // The dark box is only a backdrop, so it is kept from catching clicks meant for something else.
  uiImage(box, kShade, Icon::None, 14.0f).raycastTarget = false;
  GameObject& cap = uiBox(box, "Caption", {0.0f, 0.5f}, {95.0f, 0.0f}, {180.0f, 60.0f});
  uiLabel(cap, std::move(caption), 28.0f, {0.8f, 0.88f, 1.0f, 1.0f});
  GameObject& val = uiBox(box, "Value", {1.0f, 0.5f}, {-60.0f, 0.0f}, {110.0f, 60.0f});
  return uiLabel(val, "0", 40.0f);
}

GameObject& cover2d(GameObject& parent, std::string name, glm::vec4 color, std::string caption) {
  GameObject& o = child(parent, std::move(name));
  o.add<RectTransform>().stretch();
  uiImage(o, color);
  // With no caption the layer stays plain colour and gets no text.
  if (!caption.empty()) uiLabel(o, std::move(caption), 72.0f);
  o.setActive(false);
  return o;
}

}  // namespace yolka::survival

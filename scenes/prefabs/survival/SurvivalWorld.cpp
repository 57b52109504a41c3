/*
 * Assembles the solid parts of the survival maps and the shared pieces of their HUDs. The field
 * and cover builders set up colliders and pass the same sizes to the looks functions, which draw
 * the matching meshes, so a size changed here changes both what blocks and what is seen. The
 * interface builders lay out kit elements.
 */
#include "scenes/prefabs/survival/SurvivalWorld.h"
#include "scenes/prefabs/kit/Interface.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/prefabs/survival/SurvivalWorldLooks.h"

namespace yolka::survival {

using namespace prefabs::survival;

void fencedField(GameObject& root, float size) {
  GameObject& g = child(root, "Snow", {0.0f, -0.5f, 0.0f});
  g.add<BoxCollider>().size = {size, 1.0f, size};
  looks::ground(root.runtime(), g, size);

  GameObject& f = child(root, "Fence");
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

  // The forest beyond the fence.
  GameObject& trees = child(root, "Forest");
  // One fir for every 6 units of side. For size 60 that is 10 per side, from -27 to 27 in steps of
  // 6, and 4, 5 or 6 units beyond the fence in turn. size must be at least 12, because the spacing
  // divides by perSide - 1.
  const int perSide = int(size / 6.0f);
  for (int k = 0; k < perSide; ++k) {
    const float s = -h + 3.0f + float(k) * (size - 6.0f) / float(perSide - 1);
    const float off = h + 4.0f + float(k % 3);
    // The four positions are quarter turns of one another about the centre, so the uneven rows
    // look alike from every side.
    placePrefab(trees, "Fir", "FirN" + std::to_string(k), {s, 0.0f, off});
    placePrefab(trees, "Fir", "FirS" + std::to_string(k), {-s, 0.0f, -off});
    placePrefab(trees, "Fir", "FirE" + std::to_string(k), {off, 0.0f, -s});
    placePrefab(trees, "Fir", "FirW" + std::to_string(k), {-off, 0.0f, s});
  }
}

void coverBlock(GameObject& root, glm::vec3 size, int kind) {
  auto& box = root.add<BoxCollider>();
  box.size = size;
  // Raised by half the height so the block stands on root's origin. The look child gets the same
  // offset, because looks::cover draws around its object's centre.
  box.center = {0.0f, size.y * 0.5f, 0.0f};
  GameObject& look = child(root, "Look", {0.0f, size.y * 0.5f, 0.0f});
  looks::cover(look, size, kind);
}

void canvas(GameObject& root, int sortingOrder) {
  root.add<RectTransform>();
  kit::canvas(root, sortingOrder);
}

Text& counter(GameObject& parent, std::string name, std::string caption, glm::vec2 anchor, glm::vec2 pos,
              const char* captionKey) {
  GameObject& box = kit::node(parent, std::move(name), at(anchor, pos, {300.0f, 70.0f}));
  kit::image(box, kShade, Icon::None, 14.0f).raycastTarget = false;
  // In the 300 wide box the caption spans 5 to 185 and the value 185 to 295, so widening one means
  // narrowing the other.
  GameObject& cap = kit::node(box, "Caption", at({0.0f, 0.5f}, {95.0f, 0.0f}, {180.0f, 60.0f}));
  Text& c =
      kit::label(cap, "Label", std::move(caption), hudText(kit::kSmallestText, {0.8f, 0.88f, 1.0f, 1.0f}));
  if (captionKey) kit::keyed(c, captionKey);
  GameObject& val = kit::node(box, "Value", at({1.0f, 0.5f}, {-60.0f, 0.0f}, {110.0f, 60.0f}));
  return kit::label(val, "Label", "0", hudText(40.0f));
}

GameObject& cover2d(GameObject& parent, std::string name, glm::vec4 color, std::string caption,
                    const char* captionKey) {
  GameObject& o = child(parent, std::move(name));
  o.add<RectTransform>().stretch();
  kit::image(o, color);
  // An empty caption gives a plain colour layer, and captionKey is then ignored.
  if (!caption.empty()) {
    Text& c = kit::label(o, "Label", std::move(caption), hudText(72.0f));
    if (captionKey) kit::keyed(c, captionKey);
  }
  o.setActive(false);
  return o;
}

}  // namespace yolka::survival

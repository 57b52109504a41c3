#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/survival/AddPirogSurv.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/prefabs/SurvivalPrefabs.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka::prefabs {
namespace {

constexpr float kZone = 2.4f;  // metres across: stand on the ring to take the pie

void build(GameObject& root) {
  using namespace survival;
  auto& zone = root.add<BoxCollider>();
  zone.isTrigger = true;
  zone.size = {kZone, 2.0f, kZone};
  zone.center = {0.0f, 1.0f, 0.0f};

  GameObject& pie = child(root, "Pie", {0.0f, 0.35f, 0.0f});
  pieLook(pie, 1.6f);
  // A ring trodden into the snow, so the spot reads from afar.
  GameObject& mark = child(root, "Mark");
  pieRingLook(mark, kZone * 0.5f);

  // The progress ring on screen while the player stands here; it goes with the pie.
  GameObject& screen = child(root, "Ring");
  screen.add<RectTransform>();
  auto& canvas = screen.add<Canvas>();
  canvas.matchWidthOrHeight = 1.0f;
  canvas.sortingOrder = 5;
  GameObject& dial = kit::node(screen, "Dial", at({0.5f, 0.5f}, {0.0f, -150.0f}, {150.0f, 150.0f}));
  kit::image(dial, kShade, Icon::Circle).raycastTarget = false;
  GameObject& fillObj = kit::node(dial, "Fill", at({0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f}));
  Image& fill = kit::image(fillObj, kPieCrust, Icon::Ring);
  fill.raycastTarget = false;
  fill.fillMethod = FillMethod::Radial360;
  fill.fillOrigin = 2;
  fill.setFill(1.0f);
  kit::keyed(kit::label(dial, "Label", "pie", hudText(kit::kSmallestText)), "item.3");
  screen.setActive(false);

  auto& pickup = root.add<AddPirogSurv>();
  pickup.osnova = root;
  pickup.uiTimer = screen;
  pickup.img_timer = fill;
}

}  // namespace

Template SurvivalPie() {
  return {"Pirog", build};
}

YOLKA_PREFAB(SurvivalPie, SurvivalPie);

}  // namespace yolka::prefabs

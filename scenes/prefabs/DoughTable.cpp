// The dough table: a kneading table with a board and a shelf, the tray that
// fills pie by pie, the flour when a bag is loaded, and the zone by the table
// that offers the "take the tray" button.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/household/Lepka.h"
#include "game/household/TriggerZones.h"
#include "game/player/InventoryScript.h"
#include "scenes/prefabs/HouseholdPrefabs.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/household/StationKit.h"
#include "scenes/prefabs/kit/Interface.h"
#include "scenes/prefabs/kit/Props.h"

namespace yolka::prefabs {
using namespace household;

namespace {

// Lays out 13 hidden pies on a tray, all painted from one mesh, and appends them to out in laying
// order. k % 6 gives the column and k / 6 the row: 0 to 5 fill the row at z = -0.08, 6 to 11 the
// one at 0, and 12 starts a third at x = -0.26, z = 0.08. The division has to stay in integers,
// before the cast, or the rows would slant.
void pies(GameObject& tray, std::vector<Ref<GameObject>>& out, float y) {
  MeshBuilder pie;
  kit::props::pie(pie, {0, 0, 0}, 0.65f, false);
  for (int k = 0; k < 13; ++k) {
    GameObject& p = hiddenChild(tray, "Pie" + std::to_string(k),
                                {-0.26f + 0.1f * float(k % 6), y, -0.08f + 0.08f * float(k / 6)});
    paint(p, pie, "RawPie");
    out.push_back(p);
  }
}

// The slab's top face is at y = 0, so pies placed at height 0 rest on it; the table's tray and the
// carried one both use this shape.
MeshBuilder trayMesh() {
  MeshBuilder b;
  b.box({0, -0.01f, 0}, {0.66f, 0.02f, 0.32f}, {0.25f, 0.25f, 0.28f, 1.0f});
  return b;
}

Template table() {
  return {"DoughTable", [](GameObject& root) {
            MeshBuilder b;
            b.box({0, 0.85f, 0}, {1.4f, 0.08f, 0.8f}, kWood);  // top
            for (float x : {-0.62f, 0.62f})
              for (float z : {-0.32f, 0.32f}) b.box({x, 0.41f, z}, {0.08f, 0.82f, 0.08f}, kDarkWood);
            b.box({0, 1.35f, 0.38f}, {1.4f, 1.0f, 0.04f}, kDarkWood);                      // back board
            b.box({0, 1.6f, 0.28f}, {1.3f, 0.04f, 0.2f}, kWood);                           // shelf
            b.box({0.45f, 0.9f, -0.1f}, {0.4f, 0.02f, 0.3f}, {0.85f, 0.78f, 0.6f, 1.0f});  // board
            paint(root, b, "DoughTable");
            usable(root, {1.4f, 1.9f, 0.8f}, {0.0f, 0.95f, 0.0f});
            auto& lepka = root.add<Lepka>();

            // The table's surface is at 0.85 + 0.04 = 0.89 and the tray reaches 0.02 below its
            // origin, so a height of 0.91 sets it down exactly.
            GameObject& tray = child(root, "TableTray", {-0.3f, 0.91f, 0.0f});
            paint(tray, trayMesh(), "TableTray");
            auto& anim = tray.add<Animator>();
            anim.states = {{"idle"}, {"lepka", 1.0f, false, "idle"}};
            lepka.animPodnos = anim;
            pies(tray, lepka.pirozhki, 0.0f);

            GameObject& flour = hiddenChild(root, "Flour", {0.45f, 0.91f, -0.1f});
            MeshBuilder heap;
            heap.cone({0, 0, 0}, 0.15f, 0.12f, 8, {0.97f, 0.97f, 0.95f, 1.0f}, glm::vec4(1.0f));
            paint(flour, heap, "FlourHeap");
            lepka.muka = flour;

            GameObject& c = kit::canvas(root, 0, kHud);
            GameObject& flourBar =
                kit::panel(c, "FlourBar", kit::at({0.0f, 0.0f}, {170.0f, 640.0f}, {300.0f, 40.0f}), kBarFrame,
                           kCorner, false);
            lepka.mukaHPbar = kit::bar(flourBar, "Fill", {0.97f, 0.95f, 0.85f, 1.0f}, kEmptyBar);
            GameObject& caption =
                kit::panel(flourBar, "Caption", kit::at({0.5f, 1.0f}, {0.0f, 22.0f}, {300.0f, 36.0f}),
                           glm::vec4(0.0f), kCorner, false);
            kit::keyed(kit::label(caption, "Label", "Мука · Flour", kit::hudText(kit::kSmallestText)),
                       "dough.flour");
            flourBar.setActive(false);
            lepka.uiMuka = flourBar;

            // The stop control: offered while the player stands by a batch of two or more.
            const kit::ButtonStyle stopStyle{.color = {0.75f, 0.45f, 0.15f, 0.95f},
                                             .cornerRadius = kCorner,
                                             .text = kit::hudText(kit::kSmallestText),
                                             .keys = "T"};
            // Top right, just left of the quest panel's column (which ends 360 from the right edge).
            Button& press =
                kit::button(c, "Stop", kit::at({1.0f, 1.0f}, {-540.0f, -280.0f}, {300.0f, 100.0f}),
                            "Взять поднос · Take the tray", stopStyle, &lepka, "stopLepka");
            kit::keyed(press, "dough.tray");
            GameObject& stop = press.gameObject();
            stop.setActive(false);
            // Lepka and the zone below are both given this same button object, so either can act
            // on it; a press is directed to stopLepka on Lepka.
            lepka.buttonStop = stop;

            // Reaches from the middle of the table at z = 0 out to -2.4 and 1.5 m to each side, on
            // the side away from the back board. It starts hidden, so it notices nobody until it
            // is activated; Lepka holds it as stopTrigger.
            GameObject& zone = hiddenChild(root, "StopZone", {0.0f, 0.0f, -1.2f});
            auto& volume = zone.add<BoxCollider>();
            volume.isTrigger = true;
            volume.size = {3.0f, 2.5f, 2.4f};
            volume.center = {0.0f, 1.25f, 0.0f};
            // The zone fills the space where the player stands to use the table, so it must not
            // catch rays meant for the table behind it.
            rayPassesThrough(zone);
            zone.add<lepkaTriggerButton>().butt = stop;
            lepka.stopTrigger = zone;

            lepka.podskazka = kit::keyed(
                hint(c, "Hint", "Сначала положи мешок муки · Load a bag of flour first"), "dough.hint");
          }};
}

Template carriedTray() {
  return {"CarriedTray", [](GameObject& root) {
            paint(root, trayMesh(), "CarriedTray");
            auto& tray = root.add<trayConnect>();
            // Filled by the same helper as the table's tray, so index k means the same place in
            // both lists. The pies are hidden one by one, so showing the tray does not by itself
            // bring them up.
            pies(root, tray.pirozhki, 0.0f);
            root.setActive(false);
          }};
}

}  // namespace

// Gives the file-local builder external linkage, so that other files can call it directly, the way
// the chopping block calls Firewood().
Template DoughTable() {
  return table();
}
Template CarriedTray() {
  return carriedTray();
}

YOLKA_PREFAB(DoughTable, DoughTable);
YOLKA_PREFAB(CarriedTray, CarriedTray);

}  // namespace yolka::prefabs

// The deer who hands out the tasks, the key gate, the small zones of the map,
// and the spawner that puts firewood at every waypoint.

#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Graphic.h"
#include "game/household/QuestChecks.h"
#include "game/household/TriggerZones.h"
#include "game/household/addGrib.h"
#include "game/household/spawnGrib.h"
#include "game/story/CreaturePoses.h"
#include "scenes/prefabs/HouseholdPrefabs.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/household/StationKit.h"
#include "scenes/prefabs/kit/Characters.h"
#include "scenes/prefabs/kit/Interface.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka::prefabs {
using namespace household;

namespace {

// One wood colour for the deer's fence, both states of the gate and the signpost, so a change here
// recolours them all.
constexpr glm::vec4 kFence{0.4f, 0.26f, 0.14f, 1.0f};

// Adds a trigger box that stands on the object's origin instead of being centred on it: a height
// of 2.5 puts the centre at y = 1.25, so the box spans 0 to 2.5. Place the object at ground level.
BoxCollider& volume(GameObject& o, glm::vec3 size) {
  auto& box = o.add<BoxCollider>();
  box.isTrigger = true;
  box.size = size;
  box.center = {0.0f, size.y * 0.5f, 0.0f};
  rayPassesThrough(o);
  return box;
}

// Builds one task row, hidden until something activates the returned object. y counts down from
// the canvas top, so it is negative; the deer's rows are 60 apart and 56 high, which leaves a gap
// of 4.
GameObject& task(GameObject& canvas, const char* name, const char* text, const char* key, float y) {
  GameObject& o = kit::panel(canvas, name, kit::at({0.0f, 1.0f}, {330.0f, y}, {600.0f, 56.0f}),
                             {0.1f, 0.25f, 0.12f, 0.85f}, kCorner, false);
  kit::keyed(kit::label(o, "Label", text, kit::hudText(kit::kSmallestText)), key);
  o.setActive(false);
  return o;
}

// A zone of the map: a trigger box that rays pass through, drawn as nothing.
template <class T>
Template mapZone(const char* name, glm::vec3 size = {3.0f, 2.5f, 3.0f}) {
  // The size is captured by value because the builder runs when the template is instantiated,
  // after this call has returned.
  return {name, [=](GameObject& root) {
            volume(root, size);
            root.add<T>();
          }};
}

}  // namespace

// The root holds the trigger and OlenManager; each piece built below is handed to one of the
// manager's fields. The task rows, key icon, presents and finish mark start hidden, while the
// fence starts standing.
Template Deer() {
  return {"Deer", [](GameObject& root) {
            GameObject& model = child(root, "Model");
            // Only the model is scaled, so the trigger, fence and presents under the root keep
            // their sizes in metres.
            model.transform().setLocalScale(
                glm::vec3(1.25f));  // a little larger than life: he is the one to find
            kit::characters::deer(model, root.add<FigurePose>().parts);
            volume(root, {4.0f, 2.5f, 4.0f});
            auto& deer = root.add<OlenManager>();

            GameObject& c = kit::canvas(root, 0, kHud);
            deer.zadanie1Comolete =
                task(c, "Task1", "Попугаи найдены · The parrots are found", "quest.parrots.found", -450.0f);
            deer.zadanie2Comolete = task(c, "Task2", "Грибы собраны · The mushrooms are picked",
                                         "quest.mushrooms.picked", -510.0f);
            deer.zadanie3 = task(c, "Task3", "Вот ключ от ворот · Here is the key to the gate",
                                 "quest.key.given", -570.0f);
            // The icon shares the third task's row but is a child of the canvas, so hiding that
            // task's panel does not hide the key.
            GameObject& keyIcon =
                kit::node(c, "KeyIcon", kit::at({0.0f, 1.0f}, {60.0f, -570.0f}, {56.0f, 56.0f}));
            kit::image(keyIcon, {0.95f, 0.8f, 0.2f, 1.0f}, Icon::Star, kCorner, false);
            keyIcon.setActive(false);
            deer.keyUI = keyIcon;

            GameObject& presents = hiddenChild(root, "Presents", {1.2f, 0.0f, -0.6f});
            MeshBuilder p;
            p.box({0, 0.2f, 0}, {0.4f, 0.4f, 0.4f}, {0.85f, 0.15f, 0.15f, 1.0f});
            p.box({0.5f, 0.15f, 0.2f}, {0.3f, 0.3f, 0.3f}, {0.2f, 0.45f, 0.85f, 1.0f});
            // The ribbon spans y 0.39 to 0.43 over a box whose top is at 0.4, and is slightly
            // wider than it, so their faces don't coincide and flicker.
            p.box({0, 0.41f, 0}, {0.42f, 0.04f, 0.08f}, {1.0f, 0.85f, 0.2f, 1.0f});
            paint(presents, p, "Presents");
            deer.podarky = presents;

            GameObject& fence = child(root, "Fence", {0.0f, 0.0f, 2.5f});
            MeshBuilder f;
            // Five posts at x = -2 to 2, each centred at half its height so that it stands on the
            // ground.
            for (int k = 0; k < 5; ++k) f.box({-2.0f + float(k), 0.6f, 0}, {0.1f, 1.2f, 0.1f}, kFence);
            f.box({0, 0.9f, 0}, {4.2f, 0.1f, 0.06f}, kFence);
            f.box({0, 0.4f, 0}, {4.2f, 0.1f, 0.06f}, kFence);
            paint(fence, f, "DeerFence");
            auto& solid = fence.add<BoxCollider>();
            solid.size = {4.2f, 1.2f, 0.2f};
            solid.center = {0.0f, 0.6f, 0.0f};
            // It opens: a body of its own keeps it out of the baked walkable mesh, so paths
            // run through the opening once it is gone, while it still stops whoever walks into it.
            kit::kinematicBody(fence);
            deer.ograda = fence;

            GameObject& mark = hiddenChild(root, "FinishMark", {0.0f, 0.0f, -2.0f});
            MeshBuilder m;
            m.cone({0, 2.2f, 0}, 0.25f, -0.5f, 8, {1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 1.0f, 0.6f, 1.0f});
            paint(mark, m, "FinishMark");
            deer.kt_Finish = mark;
          }};
}

// The gate is two models, of which only Shut starts visible. Shut carries the solid collider and
// Open has none, so the way is clear once DoorManager has swapped them.
Template KeyGate() {
  return {"KeyGate", [](GameObject& root) {
            volume(root, {4.0f, 3.0f, 2.0f});
            auto& gate = root.add<DoorManager>();
            GameObject& shut = child(root, "Shut");
            MeshBuilder s;
            // Each leaf is 1.9 wide, which leaves a 0.1 slit in the middle; the lock covers part
            // of it, and the single 4 m collider below closes it to bodies.
            s.box({-1.0f, 1.1f, 0}, {1.9f, 2.2f, 0.12f}, kFence);
            s.box({1.0f, 1.1f, 0}, {1.9f, 2.2f, 0.12f}, kFence);
            s.box({0, 1.1f, -0.07f}, {0.2f, 0.2f, 0.04f}, {0.95f, 0.8f, 0.2f, 1.0f});  // the lock
            paint(shut, s, "GateShut");
            auto& body = shut.add<BoxCollider>();
            body.size = {4.0f, 2.2f, 0.2f};
            body.center = {0.0f, 1.1f, 0.0f};
            kit::kinematicBody(shut);  // it opens: out of the baked mesh, as the deer's fence
            gate.door1 = shut;
            GameObject& open = hiddenChild(root, "Open");
            MeshBuilder o;
            // The open leaves stand at the outer edges and reach back to z = -1.85, leaving about
            // 3.8 m between them.
            o.box({-1.95f, 1.1f, -0.9f}, {0.12f, 2.2f, 1.9f}, kFence);
            o.box({1.95f, 1.1f, -0.9f}, {0.12f, 2.2f, 1.9f}, kFence);
            paint(open, o, "GateOpen");
            gate.doorOpen = open;

            GameObject& c = kit::canvas(root, 0, kHud);
            GameObject& hintText =
                kit::keyed(hint(c, "Hint", "Ворота заперты: нужен ключ · The gate is locked: find the key"),
                           "gate.locked");
            // This zone covers z -3 to -1 and the gate's own trigger -1 to 1, so someone coming
            // from the -z side meets the hint first. As a separate child it can be switched off
            // without touching the gate's trigger.
            GameObject& hintZone = child(root, "HintZone", {0.0f, 0.0f, -2.0f});
            volume(hintZone, {4.0f, 2.5f, 2.0f});
            hintZone.add<HintTrigger>().obj = hintText;
            gate.HINTtrigger = hintZone;
            gate.HINT = hintText;
          }};
}

Template ShowZone() {
  return mapZone<otcr>("ShowZone");
}
Template NearZone() {
  return mapZone<otcr11>("NearZone");
}
Template FirstVisitZone() {
  return mapZone<otcrPlayer>("FirstVisitZone");
}
Template MobDoorZone() {
  return mapZone<triggerMobDoor>("MobDoorZone", {3.0f, 3.0f, 4.0f});
}
Template StoneZone() {
  return mapZone<camniADDTRUGGER>("StoneZone");
}

// A snowy bush that rustles when the player pushes through.
Template Bush() {
  return {"Bush", [](GameObject& root) {
            MeshBuilder b;
            b.cone({0, 0, 0}, 0.8f, 1.0f, 8, {0.2f, 0.35f, 0.22f, 1.0f}, {0.9f, 0.95f, 1.0f, 1.0f});
            paint(root, b, "Bush");
            // The trigger is 1.8 wide around a cone 1.6 across, and the bush has no solid
            // collider, so nothing stops a body walking through.
            volume(root, {1.8f, 1.5f, 1.8f});
            root.add<kustSound>().aud = sound(root, "step_snow_3");
          }};
}

// A signpost with a lamp, for zones to show.
Template Sign() {
  return {"Sign", [](GameObject& root) {
            MeshBuilder b;
            b.box({0, 0.9f, 0}, {0.1f, 1.8f, 0.1f}, kFence);
            b.box({0, 1.6f, -0.06f}, {0.8f, 0.4f, 0.05f}, {0.9f, 0.85f, 0.7f, 1.0f});
            b.box({0, 1.95f, 0}, {0.15f, 0.15f, 0.15f}, {1.0f, 0.85f, 0.4f, 1.0f});
            paint(root, b, "Sign");
          }};
}

Template WoodSpawner() {
  // spawnGrib receives the firewood template, not a finished object, so this prefab places no wood
  // by itself.
  return {"WoodSpawner", [](GameObject& root) { root.add<spawnGrib>().drova = Firewood(); }};
}

// These statics register the prefabs during program start-up. The first argument becomes the name
// that layouts look up, so renaming it breaks them, and reusing another prefab's name replaces
// that prefab.
YOLKA_PREFAB(Deer, Deer);
YOLKA_PREFAB(KeyGate, KeyGate);
YOLKA_PREFAB(ShowZone, ShowZone);
YOLKA_PREFAB(NearZone, NearZone);
YOLKA_PREFAB(FirstVisitZone, FirstVisitZone);
YOLKA_PREFAB(MobDoorZone, MobDoorZone);
YOLKA_PREFAB(StoneZone, StoneZone);
YOLKA_PREFAB(Bush, Bush);
YOLKA_PREFAB(WoodSpawner, WoodSpawner);
YOLKA_PREFAB(Sign, Sign);

}  // namespace yolka::prefabs

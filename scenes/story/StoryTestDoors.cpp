// story-test's usable things by the player's start: a door, a locked double
// door with its key, a stove-like block to look at, and a few items to carry.

#include "scenes/story/StoryTestDoors.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "game/player/Door.h"
#include "game/player/InventoryScript.h"
#include "game/player/Outline.h"
#include "game/player/Poses.h"
#include "scenes/story/StoryTestParts.h"

namespace yolka {

void TestPickup::onTriggerEnter(Collider& other) {
  if (taken_ || !other.gameObject().compareTag("Player")) return;
  taken_ = true;
  InventoryScript::instance().addInventory(item, count);
  runtime().destroy(gameObject());
}

void TestPickup::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("item", item);
  v.field("count", count);
}

namespace story {
namespace {

const glm::vec4 kPlank{0.55f, 0.36f, 0.2f, 1.0f};
const glm::vec4 kPost{0.35f, 0.22f, 0.12f, 1.0f};

std::shared_ptr<Material> painted() {
  static const auto m = std::make_shared<Material>("Standard", "DoorsPainted");
  return m;
}

void show(GameObject& o, const MeshBuilder& b, std::string name) {
  o.add<MeshFilter>().sharedMesh = b.build(std::move(name));
  o.add<MeshRenderer>().sharedMaterials = {painted()};
}

GameObject& child(Runtime& rt, GameObject& parent, std::string name, glm::vec3 local = glm::vec3(0.0f)) {
  GameObject& o = rt.createObject(std::move(name), &parent.transform());
  o.transform().setLocalPosition(local);
  return o;
}

void solid(GameObject& o, glm::vec3 size, glm::vec3 center) {
  auto& box = o.add<BoxCollider>();
  box.size = size;
  box.center = center;
}

// A leaf on a hinge at the frame's left post; returns the leaf (the usable object).
GameObject& leaf(Runtime& rt, GameObject& frame, std::string name, glm::vec3 hingeAt, float width,
                 float swing) {
  GameObject& hinge = child(rt, frame, name + "Hinge", hingeAt);
  GameObject& door = child(rt, hinge, name, {width * 0.5f * (swing < 0 ? 1.0f : -1.0f), 0.0f, 0.0f});
  door.setTag("Interactive");
  const glm::vec3 size{width, 2.1f, 0.08f};
  solid(door, size, {0, 1.05f, 0});
  auto& rb = door.add<Rigidbody>();  // moves with the swing, so rays and bodies follow it
  rb.isKinematic = true;
  rb.useGravity = false;
  MeshBuilder b;
  b.box({0, 1.05f, 0}, size, kPlank);
  b.box({width * 0.35f * (swing < 0 ? 1.0f : -1.0f), 1.0f, 0.06f}, {0.08f, 0.08f, 0.06f},
        {0.9f, 0.8f, 0.3f, 1});
  show(door, b, name);
  auto& anim = door.add<Animator>();
  anim.states = {{"shut"}, {"open"}};
  anim.transitions = {{"", "open", "opened", AnimCondition::IsTrue},
                      {"", "shut", "opened", AnimCondition::IsFalse}};
  anim.setBool("opened", false);
  auto& sound = door.add<AudioSource>();
  sound.clip = Sounds::get("door");
  sound.spatialBlend = 1.0f;
  auto& pose = door.add<DoorSwing>();
  pose.animator = anim;
  pose.hinge = hinge.transform();
  pose.openAngle = swing;
  door.add<Outline>().Create();
  door.get<Outline>()->setVisible(false);
  return door;
}

GameObject& frame(Runtime& rt, std::string name, glm::vec3 at, float yaw, float opening) {
  GameObject& f = rt.createObject(std::move(name));
  f.transform().setPosition(at);
  f.transform().setEulerAngles({0, yaw, 0});
  // Posts and a lintel, and a stretch of fence either side so the way round is long.
  MeshBuilder b;
  const float half = opening * 0.5f;
  b.box({-half - 0.1f, 1.15f, 0}, {0.2f, 2.3f, 0.2f}, kPost);
  b.box({half + 0.1f, 1.15f, 0}, {0.2f, 2.3f, 0.2f}, kPost);
  b.box({0, 2.35f, 0}, {opening + 0.4f, 0.15f, 0.2f}, kPost);
  b.box({-half - 2.2f, 0.6f, 0}, {4.0f, 1.2f, 0.1f}, kPost);
  b.box({half + 2.2f, 0.6f, 0}, {4.0f, 1.2f, 0.1f}, kPost);
  show(f, b, "DoorFrame");
  GameObject& left = child(rt, f, "LeftPost");
  solid(left, {0.2f, 2.3f, 0.2f}, {-half - 0.1f, 1.15f, 0});
  GameObject& right = child(rt, f, "RightPost");
  solid(right, {0.2f, 2.3f, 0.2f}, {half + 0.1f, 1.15f, 0});
  GameObject& fenceL = child(rt, f, "FenceLeft");
  solid(fenceL, {4.0f, 1.2f, 0.1f}, {-half - 2.2f, 0.6f, 0});
  GameObject& fenceR = child(rt, f, "FenceRight");
  solid(fenceR, {4.0f, 1.2f, 0.1f}, {half + 2.2f, 0.6f, 0});
  return f;
}

// Lies on the ground until the player walks over it.
void pickup(Runtime& rt, GameObject& parent, std::string name, glm::vec3 at, int item, int count,
            glm::vec4 color) {
  GameObject& p = child(rt, parent, std::move(name), at);
  auto& zone = p.add<SphereCollider>();
  zone.isTrigger = true;
  zone.radius = 0.8f;
  zone.center = {0, 0.5f, 0};
  auto& take = p.add<TestPickup>();
  take.item = item;
  take.count = count;
  MeshBuilder b;
  b.box({0, 0.12f, 0}, {0.25f, 0.25f, 0.25f}, color);
  show(p, b, p.name());
}

}  // namespace

void buildDoorsAndItems(Runtime& rt, GameObject* hint) {
  // East of the start: a plain door in a fence, facing the player's way in.
  GameObject& east = frame(rt, "DoorYard", {6.0f, 0.0f, -38.0f}, 90.0f, 1.1f);
  auto& door = leaf(rt, east, "Door", {-0.55f, 0.0f, 0.0f}, 1.1f, -100.0f).add<Door>();
  (void)door;

  // West: a double door that the key unlocks, both leaves at once.
  GameObject& west = frame(rt, "LockedYard", {-6.0f, 0.0f, -38.0f}, 90.0f, 2.0f);
  GameObject& l = leaf(rt, west, "LeftLeaf", {-1.0f, 0.0f, 0.0f}, 1.0f, -100.0f);
  GameObject& r = leaf(rt, west, "RightLeaf", {1.0f, 0.0f, 0.0f}, 1.0f, 100.0f);
  auto& a = l.add<DoorKey>();
  auto& b = r.add<DoorKey>();
  a.door2 = b;
  b.door2 = a;
  for (GameObject* o : {&l, &r}) {
    auto& unlock = child(rt, *o, "Lock", {0, 1.0f, 0}).add<AudioSource>();
    unlock.clip = Sounds::get("key");
    o->get<DoorKey>()->audKey = unlock;
    if (hint) o->get<DoorKey>()->podskazka = *hint;
  }

  // A stove-like block south-west of the start, to look at and use.
  GameObject& stove = rt.createObject("TestStove");
  stove.setTag("Interactive");
  stove.transform().setPosition({-3.0f, 0.0f, -43.0f});
  solid(stove, {1.2f, 1.2f, 1.0f}, {0, 0.6f, 0});
  MeshBuilder s;
  s.box({0, 0.6f, 0}, {1.2f, 1.2f, 1.0f}, {0.75f, 0.72f, 0.7f, 1});
  s.box({0, 0.45f, 0.51f}, {0.5f, 0.35f, 0.02f}, {0.1f, 0.08f, 0.08f, 1});
  s.box({0.35f, 1.6f, 0}, {0.25f, 0.8f, 0.25f}, {0.6f, 0.58f, 0.56f, 1});
  show(stove, s, "TestStove");
  stove.add<Interactive>();
  stove.add<Outline>().Create();
  stove.get<Outline>()->setVisible(false);

  // The key behind the start, and things to carry and throw.
  GameObject& items = rt.createObject("Items");
  pickup(rt, items, "Key", {2.0f, 0.0f, -45.0f}, item::kKey, 1, {0.95f, 0.8f, 0.2f, 1});
  pickup(rt, items, "Stones", {-1.5f, 0.0f, -46.0f}, item::kThrowable, 3, {0.55f, 0.57f, 0.6f, 1});
  pickup(rt, items, "Pies", {0.0f, 0.0f, -47.0f}, item::kPies, 2, {0.9f, 0.6f, 0.25f, 1});
  pickup(rt, items, "Mugs", {1.5f, 0.0f, -46.0f}, item::kMugs, 2, {0.85f, 0.2f, 0.2f, 1});
  pickup(rt, items, "Flour", {3.0f, 0.0f, -47.0f}, item::kFlour, 1, {0.95f, 0.95f, 0.9f, 1});
}

}  // namespace story
}  // namespace yolka

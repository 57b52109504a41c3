// The sandbox's physics part: rolling ground, a barn between a walker and its
// target 40 m apart, crates and a ball to knock about, and trigger zones.
// It stands on its own colliders, whatever the world part draws.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/sandbox/SandboxParts.h"

namespace yolka {

// Counts who comes and goes through its object's trigger volumes, for scripts to read.
class ZoneCounter : public Component {
  YOLKA_COMPONENT(ZoneCounter)
 public:
  int enters = 0;
  int exits = 0;
  int inside = 0;
  std::string last;  // the object that came or went last

  void onTriggerEnter(Collider& other) override {
    ++enters;
    ++inside;
    last = other.gameObject().path();
  }
  void onTriggerExit(Collider& other) override {
    ++exits;
    inside = std::max(0, inside - 1);
    last = other.gameObject().path();
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("enters", enters);
    v.field("exits", exits);
    v.field("inside", inside);
    v.field("last", last);
  }
};

namespace sandbox {
namespace {

constexpr float kGroundSize = 90.0f;  // metres, centred on the origin
constexpr int kGroundSamples = 91;

float groundHeight(float x, float z) { return 0.25f * std::sin(x * 0.15f) * std::cos(z * 0.12f); }

BoxCollider& box(Runtime& rt, Transform& parent, const char* name, glm::vec3 pos, glm::vec3 size) {
  GameObject& o = rt.createObject(name, &parent);
  o.transform().setLocalPosition(pos);
  auto& c = o.add<BoxCollider>();
  c.size = size;
  return c;
}

// A barn of walls and a roof, door on the +z side, so the way round is the way.
void addBarn(Runtime& rt, Transform& yard) {
  GameObject& barn = rt.createObject("Barn", &yard);
  barn.setTag("building");
  Transform& t = barn.transform();
  t.setLocalPosition({0.0f, -0.3f, 0.0f});  // sunk a little: no gap on the rolling ground
  const float w = 10.0f, d = 14.0f, h = 4.0f, wall = 0.3f, door = 2.0f;
  box(rt, t, "WallWest", {-w / 2, h / 2, 0}, {wall, h, d});
  box(rt, t, "WallEast", {w / 2, h / 2, 0}, {wall, h, d});
  box(rt, t, "WallNorth", {0, h / 2, -d / 2}, {w, h, wall});
  const float side = (w - door) / 2;
  box(rt, t, "WallSouthLeft", {-(door + side) / 2, h / 2, d / 2}, {side, h, wall});
  box(rt, t, "WallSouthRight", {(door + side) / 2, h / 2, d / 2}, {side, h, wall});
  box(rt, t, "Roof", {0, h + 0.15f, 0}, {w + 0.6f, 0.3f, d + 0.6f});
}

}  // namespace

void addPhysics(Runtime& rt) {
  GameObject& yard = rt.createObject("Yard");
  Transform& yt = yard.transform();

  GameObject& ground = rt.createObject("Ground", &yt);
  ground.transform().setLocalPosition({-kGroundSize / 2, 0.0f, -kGroundSize / 2});
  std::vector<float> heights(static_cast<size_t>(kGroundSamples * kGroundSamples));
  const float step = kGroundSize / static_cast<float>(kGroundSamples - 1);
  for (int z = 0; z < kGroundSamples; ++z)
    for (int x = 0; x < kGroundSamples; ++x)
      heights[static_cast<size_t>(z * kGroundSamples + x)] =
          groundHeight(-kGroundSize / 2 + static_cast<float>(x) * step, -kGroundSize / 2 + static_cast<float>(z) * step);
  auto& terrain = ground.add<TerrainCollider>();
  terrain.setHeights(kGroundSamples, kGroundSamples, {kGroundSize, kGroundSize}, std::move(heights));

  addBarn(rt, yt);

  // Crates stacked by the barn door and a ball: thrown things to try the bodies on.
  GameObject& props = rt.createObject("Bodies", &yt);
  for (int k = 0; k < 3; ++k) {
    GameObject& crate = rt.createObject("Crate" + std::to_string(k + 1), &props.transform());
    crate.setTag("kamen");
    crate.transform().setLocalPosition({7.0f, groundHeight(7.0f, 11.0f) + 0.3f + 0.62f * static_cast<float>(k), 11.0f});
    crate.add<BoxCollider>().size = glm::vec3(0.6f);
    crate.add<Rigidbody>().mass = 4.0f;
  }
  GameObject& ball = rt.createObject("Ball", &props.transform());
  ball.transform().setLocalPosition({-6.0f, 3.0f, 12.0f});
  ball.add<SphereCollider>().radius = 0.25f;
  ball.add<Rigidbody>().mass = 0.5f;

  // A zone by the barn door, on the ignore-ray-cast layer so rays pass it.
  GameObject& zones = rt.createObject("Zones", &yt);
  GameObject& porch = rt.createObject("Porch", &zones.transform());
  porch.setLayer(2);
  porch.transform().setLocalPosition({0.0f, 1.0f, 9.0f});
  auto& pz = porch.add<BoxCollider>();
  pz.size = {4.0f, 2.0f, 3.0f};
  pz.isTrigger = true;
  porch.add<ZoneCounter>();

  // The walker and its target, 40 m apart with the barn in between.
  GameObject& walker = rt.createObject("Walker");
  walker.setTag("mob");
  walker.transform().setPosition({-20.0f, groundHeight(-20.0f, 0.0f), 0.0f});
  auto& agent = walker.add<NavMeshAgent>();
  agent.radius = 0.4f;
  agent.height = 1.8f;
  auto& body = walker.add<CapsuleCollider>();
  body.center = {0.0f, 0.9f, 0.0f};
  body.radius = 0.4f;
  body.height = 1.8f;

  GameObject& target = rt.createObject("Target");
  target.transform().setPosition({20.0f, groundHeight(20.0f, 0.0f), 0.0f});
  auto& mark = target.add<SphereCollider>();
  mark.isTrigger = true;
  mark.radius = 1.5f;
  mark.center = {0.0f, 1.0f, 0.0f};
  target.add<ZoneCounter>();
}

}  // namespace sandbox
}  // namespace yolka

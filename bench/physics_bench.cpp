// A village-sized physics and navigation load: one fixed step (a 50 Hz frame)
// with 300 colliders, 40 bodies and 30 agents walking about, and the queries
// the game makes every frame. Counts the heap allocations a step makes.

#include <cmath>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace yolka {
namespace {

constexpr float kStep = 0.02f;

// Walks between two corners of the village, turning back at each.
class Pacer : public Component {
  YOLKA_COMPONENT(Pacer)
 public:
  glm::vec3 a{0.0f}, b{0.0f};
  bool toB = true;
  void update() override {
    // Needs a NavMeshAgent on the same object; buildVillage adds one before the Pacer.
    auto* agent = gameObject().get<NavMeshAgent>();
    const glm::vec3 goal = toB ? b : a;
    // The flip comes before setDestination, so a walker within 1 m of its goal is sent to the
    // other corner in the same update. Only the current goal is measured: a walker starts at a
    // with toB true, so standing at a does not turn it.
    if (glm::length(transform().position() - goal) < 1.0f) toB = !toB;
    agent->setDestination(toB ? b : a);
  }
};

// A ground of 120 x 120 m, 160 houses and fences, 60 trigger zones, 40 crates,
// 30 walkers, 10 props that move by their transforms: 300 colliders in all.
void buildVillage(Runtime& rt) {
  Runtime::BuildScope scope(rt);
  GameObject& ground = rt.createObject("Ground");
  ground.transform().setPosition({-60, 0, -60});
  std::vector<float> h(121 * 121);
  // Stored row by row along x, so the sample at x = 0, z = 1 is h[121]. 121 samples a side bound
  // 120 cells of one metre each.
  for (int z = 0; z < 121; ++z)
    for (int x = 0; x < 121; ++x)
      h[static_cast<size_t>(z * 121 + x)] = 0.3f * std::sin(x * 0.2f) * std::cos(z * 0.17f);
  ground.add<TerrainCollider>().setHeights(121, 121, {120, 120}, std::move(h));
  // The ground is the first: 1 + 159 + 60 + 40 + 30 + 10 = 300.
  int colliders = 1;
  for (int k = 0; k < 159; ++k, ++colliders) {
    GameObject& o = rt.createObject("House");
    // Thirteen to a row, 8 m apart: k = 12 stands at x = 46, z = -50, and k = 13 begins the next
    // row at x = -50, z = -42.
    const float x = -50.0f + static_cast<float>(k % 13) * 8.0f,
                z = -50.0f + static_cast<float>(k / 13) * 8.0f;
    o.transform().setPosition({x, 1.5f, z});
    o.add<BoxCollider>().size = k % 3 ? glm::vec3(3, 3, 3) : glm::vec3(6, 1, 0.3f);
  }
  for (int k = 0; k < 60; ++k, ++colliders) {
    GameObject& o = rt.createObject("Zone");
    o.transform().setPosition(
        {-48.0f + static_cast<float>(k % 12) * 8.0f, 1, -46.0f + static_cast<float>(k / 12) * 20.0f});
    auto& c = o.add<BoxCollider>();
    c.size = {3, 2, 3};
    c.isTrigger = true;
  }
  for (int k = 0; k < 40; ++k, ++colliders) {
    GameObject& o = rt.createObject("Crate");
    // Ten columns of four, with levels one metre apart from y = 2 to 5. Half-metre boxes leave
    // gaps between them, so they have to fall and settle.
    o.transform().setPosition(
        {-46.0f + static_cast<float>(k % 10) * 9.0f, 2.0f + static_cast<float>(k / 10), 4.0f});
    o.add<BoxCollider>().size = glm::vec3(0.5f);
    o.add<Rigidbody>();
  }
  for (int k = 0; k < 30; ++k, ++colliders) {
    GameObject& o = rt.createObject("Walker");
    const float z = -54.0f + static_cast<float>(k) * 3.7f;
    o.transform().setPosition({-56, 0, z});
    o.add<NavMeshAgent>().radius = 0.4f;
    auto& body = o.add<CapsuleCollider>();
    body.radius = 0.4f;
    body.height = 1.8f;
    // Half the height, so the capsule's foot is at the object's origin: 0.9 - 1.8 / 2 = 0.
    body.center = {0, 0.9f, 0};
    auto& p = o.add<Pacer>();
    p.a = {-56, 0, z};
    // The mirrored z makes the straight lines from a to b all cross at the origin, so the walkers'
    // ways meet instead of running side by side.
    p.b = {56, 0, -z};
  }
  for (int k = 0; k < 10; ++k, ++colliders) {
    GameObject& o = rt.createObject("Cart");
    o.transform().setPosition({static_cast<float>(k) * 4.0f, 0.5f, -2});
    o.add<SphereCollider>().isTrigger = k % 2 == 0;
  }
  (void)colliders;  // 300
}

void BM_VillageFixedStep(benchmark::State& state) {
  Runtime rt;
  // Equals the frame length passed to step() below, so the clock advances by one fixed step per
  // iteration.
  rt.time().fixedDeltaTime = kStep;
  buildVillage(rt);
  for (int k = 0; k < 100; ++k) rt.step(kStep);  // crates land, walkers set off
  // Gathered before the allocation count is read, so the search and the vector's growth stay out
  // of the result. The pointers are kept for the whole run, as nothing here destroys a cart.
  std::vector<GameObject*> carts;
  for (auto& o : rt.objects())
    if (o->name() == "Cart") carts.push_back(o.get());
  const std::size_t before = bench::gAllocations;
  float t = 0.0f;
  for (auto _ : state) {
    t += kStep;
    // The carts have no Rigidbody: their transforms are set directly, which gives each step ten
    // moved colliders to take in. The moves are timed and counted along with the step.
    for (size_t k = 0; k < carts.size(); ++k)
      carts[k]->transform().setPosition({static_cast<float>(k) * 4.0f + std::sin(t), 0.5f, -2});
    rt.step(kStep);
  }
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(bench::gAllocations - before) /
                                                     static_cast<double>(state.iterations()));
  state.counters["colliders"] = static_cast<double>(rt.module<PhysicsWorld>().colliderCount());
}
BENCHMARK(BM_VillageFixedStep)->Unit(benchmark::kMicrosecond);

// What the player's controller and interaction ray ask each frame.
void BM_FrameQueries(benchmark::State& state) {
  Runtime rt;
  buildVillage(rt);
  rt.step(kStep);
  float a = 0.0f;
  const std::size_t before = bench::gAllocations;
  for (auto _ : state) {
    // Turns the ray by 0.01 radians an iteration, so a full circle takes about 628 of them and the
    // cost is averaged over many directions.
    a += 0.01f;
    RaycastHit hit;
    // The argument is a bit mask: 1 casts the ray, 2 checks the sphere, 3 does both.
    if (state.range(0) & 1)
      benchmark::DoNotOptimize(Physics::raycast({0, 1.6f, 0}, {std::sin(a), -0.05f, std::cos(a)}, hit));
    if (state.range(0) & 2)
      benchmark::DoNotOptimize(Physics::checkSphere({std::sin(a) * 30, 0.14f, 0}, 0.5f));
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::gAllocations - before) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameQueries)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_BakeVillage(benchmark::State& state) {
  Runtime rt;
  buildVillage(rt);
  NavWorld& nav = rt.module<NavWorld>();
  // No step has run, so the crates are still at their starting heights and each bake repeats the
  // same work. The counters below describe the last bake.
  for (auto _ : state) nav.bake();
  state.counters["tiles"] = nav.tileCount();
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_BakeVillage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace yolka

BENCHMARK_MAIN();

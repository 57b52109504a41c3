/*
 * Puts named objects with colliders into a test world and moves time forward for the physics
 * tests. The helpers place an object, add its component and return a reference, so a test can go
 * on setting fields before it steps. Trigger events pass through a logging component into one
 * shared list, in the order they are heard.
 */
#pragma once
// A physics scene stepped at a fixed frame time, with helpers to build it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {

// Writes "object enter|exit other" lines for every trigger event it hears.
class TriggerLog : public Component {
  YOLKA_COMPONENT(TriggerLog)
 public:
  // Must point to a list before the first trigger event arrives, because the handlers use it
  // without a check. logTriggers sets it as it adds the component.
  std::vector<std::string>* lines = nullptr;
  void onTriggerEnter(Collider& other) override {
    lines->push_back(gameObject().name() + " enter " + other.gameObject().name());
  }
  void onTriggerExit(Collider& other) override {
    lines->push_back(gameObject().name() + " exit " + other.gameObject().name());
  }
};

struct PhysicsFixture : ::testing::Test {
  TestWorld world;
  Runtime& rt = world.rt;
  std::vector<std::string> events;

  PhysicsWorld& physics() { return rt.module<PhysicsWorld>(); }

  template <class C = BoxCollider>
  C& collider(const std::string& name, glm::vec3 pos, bool trigger = false) {
    GameObject& o = rt.createObject(name);
    o.transform().setPosition(pos);
    C& c = o.add<C>();
    c.isTrigger = trigger;
    return c;
  }
  BoxCollider& box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
    BoxCollider& b = collider<BoxCollider>(name, pos, trigger);
    b.size = size;
    return b;
  }
  void logTriggers(GameObject& o) { o.add<TriggerLog>().lines = &events; }

  // A flat-ish heightfield from (x0, z0), samples one metre apart.
  TerrainCollider& terrain(glm::vec3 corner, int samples, float (*height)(float x, float z)) {
    GameObject& o = rt.createObject("Terrain");
    o.transform().setPosition(corner);
    // Stored row by row along z, with sample (x, z) at z * samples + x. The height function gets
    // world coordinates: with the corner at x = -20, sample 3 asks for x = -17.
    std::vector<float> h(static_cast<size_t>(samples * samples));
    for (int z = 0; z < samples; ++z)
      for (int x = 0; x < samples; ++x)
        h[static_cast<size_t>(z * samples + x)] =
            height(corner.x + static_cast<float>(x), corner.z + static_cast<float>(z));
    TerrainCollider& t = o.add<TerrainCollider>();
    // A row of n samples has n - 1 gaps, so 41 samples one metre apart span 40 m.
    t.setHeights(samples, samples, {static_cast<float>(samples - 1), static_cast<float>(samples - 1)},
                 std::move(h));
    return t;
  }

  void frames(int n) { world.frames(n); }
  void seconds(double s) { world.seconds(s); }
};

}  // namespace yolka::test

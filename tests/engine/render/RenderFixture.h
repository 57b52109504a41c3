/*
 * Sets up a Runtime with one Graphics module over a null device, and helps tests add cameras,
 * share a cube mesh and step whole frames. A test places its objects, calls frame(), then reads
 * the recorded result through device.
 */
#pragma once
// A runtime whose Graphics module draws into a null device the test can read.

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullDevice.h"

namespace yolka::test {

struct RenderFixture : ::testing::Test {
  Runtime rt;
  NullDevice* device = nullptr;
  Graphics* graphics = nullptr;

  RenderFixture() {
    auto d = std::make_unique<NullDevice>();
    // Taken before the move below, which leaves d empty.
    device = d.get();
    graphics = &rt.emplaceModule<Graphics>(rt, std::move(d));
  }

  Camera& addCamera(const char* name, float depth = 0.0f) {
    GameObject& o = rt.createObject(name);
    Camera& c = o.add<Camera>();
    c.depth = depth;
    return c;
  }
  void frame() { rt.step(1.0f / 60.0f); }

  static std::shared_ptr<Mesh> cube() {
    MeshBuilder b;
    b.box({0, 0, 0}, {1, 1, 1}, glm::vec4(1.0f));
    return b.build("Cube");
  }
};

}  // namespace yolka::test

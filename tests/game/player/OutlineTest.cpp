// The outline: smoothed normals over hard edges, the child it builds, and the
// two passes the renderer draws for it.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/null/NullDevice.h"
#include "game/player/Outline.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// A hard-edged cube as modelling tools export it: 4 vertices per face, 24 in all.
std::shared_ptr<Mesh> cube() {
  std::vector<glm::vec3> p, n;
  std::vector<uint32_t> tris;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = side;
      // Taking v as normal x u makes u x v equal the normal again, so the corners run the same way
      // round as seen from outside on all six faces. For the +x face, u is (0, 1, 0) and v is (0,
      // 0, 1).
      const glm::vec3 u(axis == 0 ? 0 : 1, axis == 0 ? 1 : 0, 0), v = glm::cross(normal, u);
      // Each face adds its own four vertices and shares none, so every corner of the cube occurs
      // three times, once with each face's normal.
      const uint32_t base = static_cast<uint32_t>(p.size());
      for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        p.push_back(normal + u * c.x + v * c.y);
        n.push_back(normal);
      }
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) tris.push_back(base + k);
    }
  auto m = std::make_shared<Mesh>("Cube");
  m->setVertices(p);
  m->setNormals(n);
  m->setTriangles(tris);
  m->recalculateBounds();
  return m;
}

// No triangles are set: CalculateNormals is given only positions and normals to work from.
Mesh mesh(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals) {
  Mesh m("Points");
  m.setVertices(positions);
  m.setNormals(normals);
  return m;
}

TEST(OutlineNormals, EachCornerOfAHardCubeGetsTheAverageOfItsThreeFaces) {
  const auto c = cube();
  ASSERT_EQ(c->vertexCount(), 24);
  const auto smooth = Outline::CalculateNormals(*c);
  ASSERT_EQ(smooth.size(), 24u);
  for (int i = 0; i < 24; ++i) {
    const glm::vec3 p = c->vertices()[static_cast<size_t>(i)];
    // At the corner (1, 1, -1) the three face normals add up to (1, 1, -1), which normalizes to
    // about (0.577, 0.577, -0.577). All coordinates are 1 or -1, so sign never returns 0.
    const glm::vec3 expected = glm::normalize(glm::sign(p));  // the corner's diagonal
    EXPECT_NEAR(glm::length(smooth[static_cast<size_t>(i)] - expected), 0.0f, 1e-5f) << i;
  }
}

TEST(OutlineNormals, SharedPositionsOnlyWhenExactlyEqual) {
  const float x = 1.0f;
  // The smallest float above 1. Matching positions with a tolerance would merge the two and fail
  // the third case.
  const float nextX = std::nextafter(x, 2.0f);
  struct Case {
    const char* what;
    Mesh m;
    std::vector<glm::vec3> expected;
  };
  // Two cases need care in the code under test. Opposite normals sum to zero, and plainly
  // normalizing that would give NaN where zero is expected. Zero and minus zero compare equal but
  // differ in their bits, so grouping by raw bits would split them; grouped, (0, 1, 0) and (1, 0,
  // 0) average to 0.7071 in x and y.
  const Case cases[] = {
      {"all apart keep their own",
       mesh({{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 0, 0}}),
       {{0, 1, 0}, {1, 0, 0}}},
      {"opposite normals cancel",
       mesh({{0, 0, 0}, {0, 0, 0}}, {{0, 1, 0}, {0, -1, 0}}),
       {{0, 0, 0}, {0, 0, 0}}},
      {"one bit apart is apart",
       mesh({{x, 0, 0}, {nextX, 0, 0}}, {{0, 1, 0}, {1, 0, 0}}),
       {{0, 1, 0}, {1, 0, 0}}},
      {"minus zero is zero",
       mesh({{0, 0, 0}, {-0.0f, 0, 0}}, {{0, 1, 0}, {1, 0, 0}}),
       {{0.70710678f, 0.70710678f, 0}, {0.70710678f, 0.70710678f, 0}}},
  };
  for (const Case& c : cases) {
    const auto got = Outline::CalculateNormals(c.m);
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(glm::length(got[i] - c.expected[i]), 0.0f, 1e-5f) << c.what << " #" << i;
  }
}

// A stove at the origin, a camera 5 m in front of it, and a device that records draws instead of
// rendering them.
struct OutlineObject : ::testing::Test {
  TestWorld w;
  Runtime& rt = w.rt;
  NullDevice* device = nullptr;
  GameObject* stove = nullptr;
  std::shared_ptr<Mesh> source = cube();

  void SetUp() override {
    auto owned = std::make_unique<NullDevice>();
    // The raw pointer is taken before the move, which leaves owned empty. Graphics then owns the
    // device, so this pointer must not be used after the runtime is gone.
    device = owned.get();
    rt.emplaceModule<Graphics>(rt, std::move(owned));
    GameObject& eye = rt.createObject("Eye");
    eye.transform().setPosition({0, 0, -5});
    eye.add<Camera>();
    stove = &rt.createObject("Stove");
    stove->add<MeshFilter>().sharedMesh = source;
    stove->add<MeshRenderer>().sharedMaterials = {std::make_shared<Material>()};
  }
};

TEST_F(OutlineObject, CreateBuildsAChildThatTheDeviceDrawsMaskThenFill) {
  Outline& o = stove->add<Outline>();
  // Adding the component builds nothing; the child exists only after Create.
  EXPECT_FALSE(o.Created());
  ASSERT_TRUE(o.Create());
  ASSERT_TRUE(o.Created());
  GameObject& child = *o.outlineObject;
  EXPECT_EQ(child.name(), "Outline");
  EXPECT_EQ(child.transform().parent(), &stove->transform());
  const Mesh& m = *o.outlineFilter->sharedMesh;
  EXPECT_EQ(m.name, "Outline (Procedural)");
  EXPECT_EQ(m.vertices(), source->vertices());
  // The smoothed normals travel in a texture coordinate set of three components, which leaves the
  // mesh's ordinary normals alone.
  EXPECT_EQ(m.uvDimension(Outline::kSmoothNormalsSet), 3);
  ASSERT_EQ(o.outlineRenderer->sharedMaterials.size(), 2u);
  // This compares pointers, so it holds only if loadMaterial returns the same material object on
  // every call.
  EXPECT_EQ(o.outlineRenderer->sharedMaterials[0], Resources::loadMaterial("Materials/OutlineMask"));
  EXPECT_EQ(o.outlineRenderer->sharedMaterials[1], Resources::loadMaterial("Materials/OutlineFill"));

  // Filters by mesh name because the stove itself is drawn too. The order is kept, since the mask
  // has to be drawn before the fill.
  auto outlineDraws = [&] {
    std::vector<std::string> shaders;
    for (const auto& d : device->draws())
      if (d.meshName == "Outline (Procedural)") shaders.push_back(d.material->shader);
    return shaders;
  };
  w.frames(1);
  EXPECT_EQ(outlineDraws(), (std::vector<std::string>{"Outline/Mask", "Outline/Fill"}));
  o.setVisible(false);
  w.frames(1);
  // Empty only because the device reports the latest frame's draws; the two from the frame before
  // are no longer listed.
  EXPECT_TRUE(outlineDraws().empty());
  EXPECT_FALSE(o.Visible());
}

TEST_F(OutlineObject, RecalculateFollowsAGrownSourceAndAMissingMeshIsRefused) {
  Outline& o = stove->add<Outline>();
  ASSERT_TRUE(o.Create());
  MeshBuilder more;
  more.box({0, 0, 0}, glm::vec3(2.0f), glm::vec4(1.0f));
  more.box({0, 3, 0}, glm::vec3(1.0f), glm::vec4(1.0f));
  const auto bigger = more.build("Bigger");
  // Guards the test itself: with equal vertex counts, a stale outline mesh would pass the size
  // check below.
  ASSERT_GT(bigger->vertexCount(), source->vertexCount());
  stove->get<MeshFilter>()->sharedMesh = bigger;
  ASSERT_TRUE(o.Recalculate());
  std::vector<glm::vec3> set3;
  o.outlineFilter->sharedMesh->getUVs(Outline::kSmoothNormalsSet, set3);
  // One smoothed normal for each vertex of the new mesh, so the outline's mesh was rebuilt and not
  // just given new normals.
  EXPECT_EQ(set3.size(), static_cast<size_t>(bigger->vertexCount()));

  GameObject& bare = rt.createObject("Bare");
  // There is no MeshFilter on this object, so Create has no source to build from.
  Outline& none = bare.add<Outline>();
  EXPECT_FALSE(none.Create());
  EXPECT_FALSE(none.Created());
  w.frames(1);  // showing one that was never built is a logged scene error, not a crash
  EXPECT_FALSE(none.Visible());
}

}  // namespace
}  // namespace yolka::test

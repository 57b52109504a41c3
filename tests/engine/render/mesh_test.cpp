// Meshes: streams, triangles, recalculated data; materials and their resources.

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

namespace yolka {
namespace {

// Unit square in the plane y = 0, listed clockwise as seen from above. Its two triangles share the
// diagonal from vertex 0 to vertex 2. Tests below count on four vertices, two triangles and no
// normals or UVs being set.
std::shared_ptr<Mesh> quadMesh() {
  auto m = std::make_shared<Mesh>("Quad");
  std::vector<glm::vec3> p = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  m->setVertices(p);
  std::vector<uint32_t> t = {0, 1, 2, 0, 2, 3};
  m->setTriangles(t);
  return m;
}

TEST(Mesh, RecalculatedNormalsBoundsAndTangents) {
  auto m = quadMesh();
  m->recalculateNormals();
  for (auto& n : m->normals()) EXPECT_NEAR(n.y, 1.0f, 1e-6f);  // clockwise from above faces up
  // Extents are half sizes: x and z run from 0 to 1, so centre and extents are both 0.5 there, and
  // 0 on y because the quad is flat.
  EXPECT_EQ(m->bounds().center, glm::vec3(0.5f, 0.0f, 0.5f));
  EXPECT_EQ(m->bounds().extents, glm::vec3(0.5f, 0.0f, 0.5f));
  // Each UV equals the vertex's own x and z, which is why the tangent must come out along +x.
  std::vector<glm::vec2> uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->setUVs(0, std::span<const glm::vec2>(uv));
  m->recalculateTangents();
  ASSERT_EQ(m->tangents().size(), 4u);
  EXPECT_NEAR(m->tangents()[0].x, 1.0f, 1e-5f);  // u runs along +x
}

TEST(Mesh, BadInputIsRefusedWithALogLineAndKeepsTheMesh) {
  auto m = quadMesh();
  LogCapture log;
  // Index 9 is past the last of the four vertices.
  std::vector<uint32_t> outOfRange = {0, 1, 9};
  EXPECT_FALSE(m->setTriangles(outOfRange));
  // Two indices do not make a whole triangle.
  std::vector<uint32_t> ragged = {0, 1};
  EXPECT_FALSE(m->setTriangles(ragged));
  std::vector<glm::vec3> shortNormals = {{0, 1, 0}};
  m->setNormals(shortNormals);
  // Four entries match the vertex count, so the only thing wrong with the next call is its set
  // number, 8.
  std::vector<glm::vec3> uv(4);
  m->setUVs(8, std::span<const glm::vec3>(uv));
  // One line for each refused call: two triangle lists, the single normal and the UV set.
  EXPECT_EQ(log.lines(), 4);
  EXPECT_EQ(m->triangleCount(), 2);
  EXPECT_TRUE(m->normals().empty());
}

TEST(Mesh, UvSetsKeepTheirDimensionAndSubmeshesTheirTriangles) {
  auto m = quadMesh();
  std::vector<glm::vec3> smooth = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}};
  m->setUVs(3, std::span<const glm::vec3>(smooth));
  EXPECT_EQ(m->uvDimension(3), 3);
  EXPECT_EQ(m->uvDimension(0), 0);
  std::vector<glm::vec3> back;
  m->getUVs(3, back);
  EXPECT_EQ(back, smooth);

  std::vector<uint32_t> second = {0, 2, 3};
  // Writing submesh 2 when only submesh 0 exists also creates an empty submesh 1, so the joined
  // list holds 6 + 0 + 3 = 9 indices.
  ASSERT_TRUE(m->setTriangles(second, 2));
  EXPECT_EQ(m->subMeshCount(), 3);
  EXPECT_EQ(m->triangleCount(1), 0);
  EXPECT_EQ(m->triangles().size(), 9u);

  // New positions of another count drop the streams that no longer fit.
  std::vector<glm::vec3> more(6, glm::vec3(0.0f));
  m->setVertices(more);
  EXPECT_EQ(m->uvDimension(3), 0);
}

TEST(Mesh, CopyIsIndependentWithItsOwnIdentity) {
  auto m = quadMesh();
  Mesh c = *m;
  EXPECT_NE(c.serial(), m->serial());
  std::vector<glm::vec3> p = {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}};
  c.setVertices(p);
  // The copy's vertex 2 is now (2, 0, 2); the source still has its old one, so the streams are not
  // shared.
  EXPECT_EQ(m->vertices()[2], glm::vec3(1, 0, 1));
}

TEST(MeshBuilder, BoxFacesPointOutwards) {
  MeshBuilder b;
  b.box({1, 2, 3}, {2, 2, 2}, glm::vec4(1.0f));
  auto m = b.build("Box");
  ASSERT_EQ(m->triangleCount(), 12);
  const auto& t = m->triangles(0);
  for (size_t i = 0; i < t.size(); i += 3) {
    glm::vec3 a = m->vertices()[t[i]], bb = m->vertices()[t[i + 1]], c = m->vertices()[t[i + 2]];
    // The winding gives the normal, as in the quad test. Its dot product with the line from the
    // box centre to the triangle's centroid is positive only if the face looks outwards.
    glm::vec3 n = glm::cross(bb - a, c - a);
    EXPECT_GT(glm::dot(n, (a + bb + c) / 3.0f - glm::vec3(1, 2, 3)), 0.0f) << "triangle " << i / 3;
  }
}

TEST(Material, KeywordsCopiesAndResources) {
  Material m("Standard", "Bark");
  m.enableKeyword("LOD_FADE_CROSSFADE");
  // Enabling a keyword twice must store it once, otherwise a single disable could leave one
  // behind.
  m.enableKeyword("LOD_FADE_CROSSFADE");
  EXPECT_EQ(m.keywords().size(), 1u);
  auto copy = Material::copy(m);
  copy->name = "Bark (tree instances)";
  copy->enableInstancing = true;
  copy->disableKeyword("LOD_FADE_CROSSFADE");
  EXPECT_TRUE(m.isKeywordEnabled("LOD_FADE_CROSSFADE"));
  EXPECT_FALSE(m.enableInstancing);
  EXPECT_NE(copy->serial(), m.serial());

  auto mask = Resources::loadMaterial("Materials/OutlineMask");
  auto fill = Resources::loadMaterial("Materials/OutlineFill");
  ASSERT_TRUE(mask && fill);
  EXPECT_EQ(mask, Resources::loadMaterial("Materials/OutlineMask"));  // one shared instance
  EXPECT_LT(mask->renderQueue, fill->renderQueue);                    // the mask pass runs first
  LogCapture log;
  EXPECT_EQ(Resources::loadMaterial("Materials/Nope"), nullptr);
  EXPECT_TRUE(log.contains("Materials/Nope"));
}

}  // namespace
}  // namespace yolka

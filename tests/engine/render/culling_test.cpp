// What a camera skips: ground chunks and boxed instanced draws out of view, unless
// they cast into the camera's shadow map; and shadow casters outside that map.

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/render/Light.h"
#include "engine/render/Terrain.h"
#include "tests/engine/render/RenderFixture.h"

namespace yolka::test {
namespace {

struct CullingTest : RenderFixture {
  Camera& eye = addCamera("Eye");
  std::shared_ptr<Mesh> mesh = cube();
  std::shared_ptr<Material> bark = std::make_shared<Material>("Standard", "Bark");

  CullingTest() { eye.farClipPlane = 1000.0f; }

  Light& moon(glm::vec3 angles = {60, 0, 0}) {
    GameObject& m = rt.createObject("Moon");
    m.transform().setEulerAngles(angles);
    Light& l = m.add<Light>();
    l.shadows = LightShadows::Hard;
    return l;
  }
  // A 400 m square of gently rolling ground, its south-west corner at (-200, 0, -200).
  Terrain& ground() {
    auto data = std::make_shared<TerrainData>();
    data->name = "Ground";
    data->setHeightmapResolution(193);
    data->setSize({400, 20, 400});
    std::vector<float> h(size_t(193) * 193);
    for (int z = 0; z < 193; ++z)
      for (int x = 0; x < 193; ++x)
        h[size_t(z) * 193 + x] = 0.5f + 0.25f * std::sin(x * 0.2f) * std::cos(z * 0.15f);
    data->setHeights(h);
    GameObject& o = rt.createObject("Terrain");
    o.transform().setPosition({-200, 0, -200});
    Terrain& t = o.add<Terrain>();
    t.terrainData = data;
    return t;
  }
  long terrainTriangles() const {
    long n = 0;
    for (const auto& d : device->draws())
      if (d.source == DrawSource::Terrain) n += d.triangles;
    return n;
  }
  int casters(const Mesh* m) const {
    int n = 0;
    for (const auto& c : device->shadowCasters()) n += c.mesh == m;
    return n;
  }
};

// The chunks hold exactly the whole mesh's triangles over exactly its vertices, so
// cutting the ground changes no pixel.
TEST_F(CullingTest, GroundChunksAreTheWholeMeshCutIntoSquares) {
  Terrain& t = ground();
  const Mesh& whole = *t.mesh();
  const auto& chunks = t.chunks();
  EXPECT_EQ(chunks.size(), size_t(Terrain::kMostChunksPerSide * Terrain::kMostChunksPerSide));
  std::set<std::tuple<float, float, float>> wholeCorners;
  for (uint32_t i : whole.triangles(0)) {
    const glm::vec3 p = whole.vertices()[i];
    wholeCorners.insert({p.x, p.y, p.z});
  }
  std::multiset<std::tuple<float, float, float>> seen;
  long triangles = 0;
  Bounds all = chunks[0].bounds;
  for (const TerrainChunk& c : chunks) {
    triangles += c.mesh->triangleCount();
    all.encapsulate(c.bounds);
    const auto& tris = c.mesh->triangles(0);
    for (size_t k = 0; k < tris.size(); k += 3) {
      glm::vec3 centre(0.0f);
      for (int j = 0; j < 3; ++j) {
        const glm::vec3 p = c.mesh->vertices()[tris[k + j]];
        EXPECT_TRUE(wholeCorners.count({p.x, p.y, p.z}));
        centre += p / 3.0f;
      }
      seen.insert({centre.x, centre.y, centre.z});
    }
  }
  EXPECT_EQ(triangles, whole.triangleCount());
  EXPECT_EQ(seen.size(), size_t(whole.triangleCount()));
  EXPECT_EQ(std::set(seen.begin(), seen.end()).size(), seen.size()) << "a triangle is in two chunks";
  EXPECT_NEAR(glm::distance(all.min(), whole.bounds().min()), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(all.max(), whole.bounds().max()), 0.0f, 1e-4f);

  // New heights rebuild the chunks.
  std::vector<float> flat(size_t(193) * 193, 0.0f);
  t.terrainData->setHeights(flat);
  EXPECT_NEAR(t.chunks()[0].bounds.extents.y, 0.0f, 1e-6f);
}

TEST_F(CullingTest, ACameraDrawsTheGroundItSeesAndCastsWhatShadesIt) {
  Terrain& t = ground();
  t.chunkDetailDistance = 0.0f;  // every chunk in full: whole counts
  const long whole = t.mesh()->triangleCount();
  struct Case {
    const char* what;
    glm::vec3 position, angles;
    bool all;
  } cases[] = {
      {"high above, looking down", {0, 900, 0}, {90, 0, 0}, true},
      {"in the middle, looking north", {0, 15, 0}, {5, 0, 0}, false},
      {"in a corner, looking out of the ground", {-190, 15, -190}, {0, 225, 0}, false},
  };
  for (const Case& c : cases) {
    eye.transform().setPosition(c.position);
    eye.transform().setEulerAngles(c.angles);
    frame();
    const long drawn = terrainTriangles();
    if (c.all)
      EXPECT_EQ(drawn, whole) << c.what;
    else
      EXPECT_LT(drawn, whole * 2 / 3) << c.what;
    EXPECT_GT(drawn, 0) << c.what;
  }

  // Just inside the west column of chunks, looking west, with the moonlight travelling
  // west too: the chunk behind the camera is upwind of the map and still casts into it.
  eye.transform().setPosition({-101, 15, -190});
  eye.transform().setEulerAngles({0, 270, 0});
  moon({60, 270, 0});
  frame();
  int castOnly = 0;
  std::set<const Mesh*> drawn;
  for (const auto& d : device->draws())
    if (d.source == DrawSource::Terrain) drawn.insert(d.mesh);
  for (const TerrainChunk& c : t.chunks())
    if (!drawn.count(c.mesh.get()) && casters(c.mesh.get()) == 1) ++castOnly;
  EXPECT_GT(castOnly, 0);
  EXPECT_LT(device->shadowCasters().size(), t.chunks().size()) << "chunks far off the map cast too";
}

// A coarse chunk covers exactly its fine chunk's ground, and its outline is the fine one's
// edge for edge, so it meets a neighbour of either kind without a crack.
TEST_F(CullingTest, CoarseChunksKeepTheFineEdgesAndAreDrawnFarOff) {
  Terrain& t = ground();
  using Edge = std::pair<uint32_t, uint32_t>;
  auto outline = [](const Mesh& m) {
    std::map<Edge, int> uses;
    const auto& tris = m.triangles(0);
    for (size_t k = 0; k < tris.size(); k += 3)
      for (int j = 0; j < 3; ++j) {
        uint32_t a = tris[k + j], b = tris[k + (j + 1) % 3];
        ++uses[{std::min(a, b), std::max(a, b)}];
      }
    std::set<Edge> once;
    for (auto& [e, n] : uses)
      if (n == 1) once.insert(e);
    return once;
  };
  // Area seen from above, signed by the turn: a flipped or doubled triangle shows.
  auto area = [](const Mesh& m) {
    double sum = 0.0;
    const auto& tris = m.triangles(0);
    for (size_t k = 0; k < tris.size(); k += 3) {
      const glm::vec3 a = m.vertices()[tris[k]], b = m.vertices()[tris[k + 1]], c = m.vertices()[tris[k + 2]];
      sum += double((b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x)) * 0.5;
    }
    return sum;
  };
  for (const TerrainChunk& c : t.chunks()) {
    ASSERT_TRUE(c.coarse);
    EXPECT_EQ(c.coarse->vertices(), c.mesh->vertices());
    EXPECT_LT(c.coarse->triangleCount() * 5, c.mesh->triangleCount());
    EXPECT_EQ(outline(*c.coarse), outline(*c.mesh)) << c.mesh->name;
    EXPECT_NEAR(area(*c.coarse), area(*c.mesh), 1e-3 * std::abs(area(*c.mesh))) << c.mesh->name;
  }

  // Standing on the ground in the middle: the chunks round the camera in full, each its own
  // draw, the rest coarse and all in one draw of the far ground.
  eye.transform().setPosition({0, 15, 0});
  eye.transform().setEulerAngles({5, 0, 0});
  frame();
  int fine = 0, farDraws = 0;
  long farTriangles = 0;
  for (const auto& d : device->draws()) {
    if (d.source != DrawSource::Terrain) continue;
    const bool chunk = std::any_of(t.chunks().begin(), t.chunks().end(),
                                   [&](const TerrainChunk& c) { return c.mesh.get() == d.mesh; });
    EXPECT_FALSE(std::any_of(t.chunks().begin(), t.chunks().end(), [&](const TerrainChunk& c) {
      return c.coarse.get() == d.mesh;
    })) << "a coarse chunk drawn on its own";
    if (chunk) {
      ++fine;
    } else {
      ++farDraws;
      farTriangles += d.triangles;
    }
  }
  const long perCoarse = t.chunks()[0].coarse->triangleCount(), perFine = t.chunks()[0].mesh->triangleCount();
  EXPECT_GT(fine, 0);
  EXPECT_EQ(farDraws, 1);
  EXPECT_EQ(farTriangles % perCoarse, 0);
  EXPECT_LE(farTriangles / perCoarse + fine, long(t.chunks().size())) << "a chunk near and far at once";
  EXPECT_GT(farTriangles / perCoarse, fine);
  // Without a detail distance every chunk is fine and culled on its own.
  t.chunkDetailDistance = 0.0f;
  frame();
  EXPECT_EQ(terrainTriangles() % perFine, 0);
  EXPECT_GT(terrainTriangles(), long(fine) * perFine);
  EXPECT_LT(terrainTriangles(), long(t.chunks().size()) * perFine) << "the chunks behind are not drawn";
}

TEST_F(CullingTest, BoxedInstancedDrawsOutOfViewAreSkippedOrOnlyCast) {
  std::vector<glm::mat4> matrices(10, glm::mat4(1.0f));
  struct Case {
    const char* what;
    glm::vec3 centre;
    bool withMoon;
    int drawn, cast;
  } cases[] = {
      {"in front", {0, 0, 20}, false, 1, 0},
      {"behind", {0, 0, -20}, false, 0, 0},
      {"behind, in the shadow map", {0, 0, -20}, true, 0, 1},
      {"far behind, off the shadow map", {0, 0, -900}, true, 0, 0},
      {"in front, beyond the far clip", {0, 0, 1200}, false, 0, 0},
  };
  Light* light = nullptr;
  for (const Case& c : cases) {
    if (c.withMoon && !light) light = &moon({20, 0, 0});  // low: the map reaches far behind the camera
    if (light) light->setEnabled(c.withMoon);
    Bounds box{c.centre, glm::vec3(2.0f)};
    auto submit = [&](Camera&) {
      Graphics::drawMeshInstanced(*mesh, 0, *bark, matrices, box, ShadowCastingMode::On, true, 0, &eye);
    };
    const int slot = graphics->cameraPreCull.connect(submit);
    frame();
    graphics->cameraPreCull.disconnect(slot);
    int drawn = 0;
    for (const auto& d : device->draws()) drawn += d.mesh == mesh.get();
    EXPECT_EQ(drawn, c.drawn) << c.what;
    EXPECT_EQ(casters(mesh.get()), c.cast) << c.what;
  }
  // Without a box nothing is skipped.
  eye.transform().setEulerAngles({0, 180, 0});
  Graphics::drawMeshInstanced(*mesh, 0, *bark, matrices);
  frame();
  EXPECT_EQ(device->drawCalls(), 1);
}

// Copies with a sphere each: those in view are packed into full draws, those behind
// that the shadow map reaches only cast, the rest are dropped.
TEST_F(CullingTest, CopiesWithSpheresAreCulledOneByOne) {
  moon({20, 0, 0});
  std::vector<glm::mat4> matrices;
  std::vector<glm::vec4> spheres;
  auto copies = [&](int n, glm::vec3 at) {
    for (int i = 0; i < n; ++i) {
      const glm::vec3 p = at + glm::vec3(float(i % 10) - 5.0f, 0.0f, float(i % 7));
      matrices.push_back(glm::translate(glm::mat4(1.0f), p));
      spheres.emplace_back(p, 0.9f);
    }
  };
  copies(400, {0, 0, 20});   // in front
  copies(300, {0, 0, -20});  // behind, in the map
  copies(100, {0, 0, -900});
  copies(700, {0, 0, 40});  // in front again: packed with the first 400
  auto run = [&](std::span<const glm::vec4> given) {
    const int slot = graphics->cameraPreCull.connect([&](Camera&) {
      Graphics::drawMeshInstancedCulled(*mesh, 0, *bark, matrices, given, ShadowCastingMode::On, true, 0,
                                        &eye);
    });
    frame();
    graphics->cameraPreCull.disconnect(slot);
    std::vector<int> drawn;
    for (const auto& d : device->draws())
      if (d.mesh == mesh.get()) drawn.push_back(d.instances);
    int cast = 0;
    for (const auto& c : device->shadowCasters()) cast += c.mesh == mesh.get() ? c.instances : 0;
    return std::pair(drawn, cast);
  };
  auto [drawn, cast] = run(spheres);
  EXPECT_EQ(drawn, (std::vector<int>{1023, 77}));
  EXPECT_EQ(cast, 1100 + 300);
  for (const auto& d : device->draws()) EXPECT_GT(d.firstMatrix[3].z, 0.0f);

  // Spheres that do not go one to one with the matrices: every copy is drawn, with a log line.
  std::tie(drawn, cast) = run(std::span(spheres).first(10));
  EXPECT_EQ(drawn, (std::vector<int>{1023, 477}));
}

TEST_F(CullingTest, ARendererOffTheShadowMapDrawsButDoesNotCast) {
  moon();
  auto place = [&](const char* name, glm::vec3 at) -> const Mesh* {
    GameObject& o = rt.createObject(name);
    o.transform().setPosition(at);
    o.add<MeshFilter>().sharedMesh = mesh;
    o.add<MeshRenderer>().sharedMaterials = {bark};
    return mesh.get();
  };
  place("Near", {0, 0, 10});
  place("Far", {0, 0, 600});  // in view, hundreds of metres past any shadow distance
  frame();
  int drawn = 0;
  for (const auto& d : device->draws()) drawn += d.instances;
  EXPECT_EQ(drawn, 2);
  ASSERT_EQ(device->shadowCasters().size(), 1u);
  EXPECT_EQ(device->shadowCasters()[0].instances, 1);
  ASSERT_FALSE(device->cameraViews().empty());
  EXPECT_GT(device->cameraViews()[0].shadow.resolution, 0);
}

}  // namespace
}  // namespace yolka::test

// The instanced tree renderer: records and batches from the templates, near and far
// classification with its band, refreshes per camera, and the 1023-matrix split.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/null/NullDevice.h"
#include "game/environment/UniformTreeDistanceLOD.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

std::shared_ptr<Mesh> boxMesh(const char* name, int submeshes = 1) {
  MeshBuilder b;
  for (int s = 0; s < submeshes; ++s) b.submesh(s).box({0, float(s), 0}, {1, 1, 1}, glm::vec4(1.0f));
  return b.build(name);
}

struct Look {
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;
  int layer = 0;
};

GameObject& meshChild(GameObject& root, const char* name, const Look& look) {
  GameObject& o = root.runtime().createObject(name, &root.transform());
  o.setLayer(look.layer);
  o.add<MeshFilter>().sharedMesh = look.mesh;
  o.add<MeshRenderer>().sharedMaterials = look.materials;
  return o;
}

// A template with a near and a far level.
Template twoLevels(Look nearLook, Look farLook) {
  return Template{"Tree", [=](GameObject& root) {
                    GameObject& n = meshChild(root, "Near", nearLook);
                    GameObject& f = meshChild(root, "Far", farLook);
                    LODGroup& g = root.add<LODGroup>();
                    g.lods.push_back({0.1f, {Ref<Renderer>(n.get<MeshRenderer>())}});
                    g.lods.push_back({0.01f, {Ref<Renderer>(f.get<MeshRenderer>())}});
                  }};
}

struct TreeLodTest : ::testing::Test {
  TestWorld world;
  Runtime& rt = world.rt;
  NullDevice* device = nullptr;
  Terrain* terrain = nullptr;
  Camera* camera = nullptr;
  std::shared_ptr<Material> bark = std::make_shared<Material>("Standard", "Bark");
  std::shared_ptr<Mesh> nearMesh = boxMesh("NearFir"), farMesh = boxMesh("FarFir");

  TreeLodTest() {
    auto d = std::make_unique<NullDevice>();
    device = d.get();
    rt.emplaceModule<Graphics>(rt, std::move(d));
    GameObject& t = rt.createObject("Terrain");
    terrain = &t.add<Terrain>();
    auto data = std::make_shared<TerrainData>();
    data->setSize({1000, 10, 1000});
    data->setTreePrototypes({TreePrototype{twoLevels({nearMesh, {bark}}, {farMesh, {bark}})}});
    terrain->terrainData = data;
    terrain->treeDistance = 5000.0f;
    camera = &rt.createObject("Eye").add<Camera>();
  }

  // Trees on the z axis (in front of the camera) at these world distances from the origin (prototype 0 unless
  // given).
  void plant(std::initializer_list<float> xs, int prototype = 0) {
    std::vector<TreeInstance> trees = terrain->terrainData->treeInstances();
    for (float x : xs) trees.push_back(TreeInstance{{0, 0, x / 1000.0f}, 1, 1, 0, prototype});
    terrain->terrainData->setTreeInstances(std::move(trees));
  }
  void plantMany(int n) {
    std::vector<TreeInstance> trees(size_t(n), TreeInstance{{0.001f, 0, 0}, 1, 1, 0, 0});
    terrain->terrainData->setTreeInstances(std::move(trees));
  }
  UniformTreeDistanceLOD& lod() {
    Runtime::BuildScope scope(rt);
    UniformTreeDistanceLOD& l = rt.createObject("Trees").add<UniformTreeDistanceLOD>();
    l.terrain = terrain;
    return l;
  }
  std::vector<int> instancedCounts(const Mesh* mesh) const {
    std::vector<int> v;
    for (auto& d : device->draws())
      if (d.mesh == mesh && d.source == DrawSource::Submitted) v.push_back(d.instanced ? d.instances : -1);
    return v;
  }
  int drawsOf(DrawSource source, const Mesh* mesh = nullptr, ObjectId cam = {}) const {
    return int(std::count_if(device->draws().begin(), device->draws().end(), [&](auto& d) {
      return d.source == source && (!mesh || d.mesh == mesh) && (!cam || d.camera == cam);
    }));
  }
};

TEST(TreeLodDistances, ModelDistanceByQualityLevel) {
  const std::vector<float> four{30, 70, 130, 200};
  EXPECT_EQ(UniformTreeDistanceLOD::activeDistanceFor({}, 2), 30.0f);
  EXPECT_EQ(UniformTreeDistanceLOD::activeDistanceFor(four, 5), 200.0f);
  EXPECT_EQ(UniformTreeDistanceLOD::activeDistanceFor(four, -1), 30.0f);
  EXPECT_EQ(UniformTreeDistanceLOD::activeDistanceFor(four, 1), 70.0f);
}

TEST_F(TreeLodTest, TakesOverTheTerrainsTreesAndGivesThemBack) {
  plant({10, 40});
  terrain->treeDistance = 120.0f;
  UniformTreeDistanceLOD& l = lod();
  l.modelDistances = {30};
  ASSERT_TRUE(l.initialized());
  EXPECT_EQ(terrain->treeDistance, 0.0f);
  EXPECT_EQ(l.EffectiveDrawDistance(), 120.0f);
  world.frames(1);
  EXPECT_EQ(drawsOf(DrawSource::TerrainTrees), 0);
  EXPECT_EQ(l.NearTrees, 1);
  EXPECT_EQ(l.FarTrees, 1);
  EXPECT_EQ(l.LastRenderedCamera(), camera);

  // The terrain's object switched off: no trees at all, and not the terrain's either.
  terrain->gameObject().setActive(false);
  world.frames(1);
  EXPECT_EQ(drawsOf(DrawSource::Submitted), 0);
  terrain->gameObject().setActive(true);

  l.setEnabled(false);
  EXPECT_EQ(terrain->treeDistance, 120.0f);
  EXPECT_EQ(l.InstanceCount(), 0);
  world.frames(1);
  EXPECT_EQ(drawsOf(DrawSource::Submitted), 0);
  EXPECT_GT(drawsOf(DrawSource::TerrainTrees), 0);
}

TEST_F(TreeLodTest, DrawDistanceIsTheCapturedOneWithinFarClipPlusThirty) {
  plant({85, 95, 115, 125});
  terrain->treeDistance = 120.0f;
  UniformTreeDistanceLOD& l = lod();
  world.frames(1);
  EXPECT_EQ(l.NearTrees + l.FarTrees, 3);
  camera->farClipPlane = 60.0f;  // takes effect at the next frame, refresh interval or not
  l.refreshInterval = 100.0f;
  world.frames(1);
  EXPECT_EQ(l.NearTrees + l.FarTrees, 1);
  l.drawDistance = 100.0f;
  camera->farClipPlane = 1000.0f;
  world.frames(1);
  EXPECT_EQ(l.NearTrees + l.FarTrees, 2);
  // So does a new quality level: its model distance reclassifies at once.
  l.modelDistances = {30, 90};
  QualitySettings& q = QualitySettings::of(rt);
  q.setQualityLevel(0);
  world.frames(1);
  EXPECT_EQ(l.NearTrees, 0);
  q.setQualityLevel(1);
  world.frames(1);
  EXPECT_EQ(l.NearTrees, 1);  // the tree at 85
}

TEST_F(TreeLodTest, HysteresisBandAndAQualityChangeUsingThePlainThreshold) {
  plant({0});
  UniformTreeDistanceLOD& l = lod();
  l.modelDistances = {30, 30, 30, 30};
  auto nearAt = [&](float distance) {
    camera->transform().setPosition({0, 0, -distance});
    l.Refresh(*camera);
    return l.records()[0].near;
  };
  EXPECT_FALSE(nearAt(30.3f));  // first refresh: plain threshold
  EXPECT_FALSE(nearAt(29.7f));  // far becomes near only within 29.5
  EXPECT_TRUE(nearAt(29.4f));
  EXPECT_TRUE(nearAt(30.4f));  // near stays near up to 30.5
  QualitySettings& q = QualitySettings::of(rt);
  q.setQualityLevel(q.qualityLevel() == 0 ? 1 : 0);
  EXPECT_FALSE(nearAt(30.4f));  // new level: exactly 30
  EXPECT_FALSE(nearAt(30.4f));
  EXPECT_TRUE(nearAt(29.45f));
  EXPECT_TRUE(nearAt(30.5f));
  EXPECT_FALSE(nearAt(30.6f));
  // Height never matters.
  camera->transform().setPosition({0, 500.0f, -29.0f});
  l.Refresh(*camera);
  EXPECT_TRUE(l.records()[0].near);
  EXPECT_EQ(l.NearTrees, 1);
}

TEST_F(TreeLodTest, BatchesAreSplitIntoDrawsOfAtMost1023) {
  struct Case {
    int trees;
    std::vector<int> draws;
  } cases[] = {
      {1023, {1023}}, {1024, {1023, 1}}, {2047, {1023, 1023, 1}}, {2500, {1023, 1023, 454}}, {0, {}},
  };
  for (const Case& c : cases) {
    plantMany(c.trees);
    UniformTreeDistanceLOD& l = lod();
    world.frames(1);
    EXPECT_EQ(instancedCounts(nearMesh.get()), c.draws) << c.trees;
    rt.destroy(l.gameObject());
    world.frames(1);
  }
  device->instancing = false;
  plantMany(2500);
  lod();
  world.frames(1);
  const std::vector<int> single = instancedCounts(nearMesh.get());
  EXPECT_EQ(single.size(), 2500u);
  EXPECT_TRUE(std::all_of(single.begin(), single.end(), [](int n) { return n == -1; }));
}

TEST_F(TreeLodTest, TwoCamerasEachGetTheirOwnClassification) {
  plant({10});
  UniformTreeDistanceLOD& l = lod();
  l.refreshInterval = 100.0f;
  Camera& far = rt.createObject("FarEye").add<Camera>();
  far.transform().setPosition({0, 0, 210});
  far.transform().setEulerAngles({0, 180, 0});  // back towards the tree: a draw behind a camera is skipped
  far.depth = 1;
  for (int k = 0; k < 3; ++k) {
    world.frames(1);
    EXPECT_EQ(drawsOf(DrawSource::Submitted, nearMesh.get(), camera->id()), 1);
    EXPECT_EQ(drawsOf(DrawSource::Submitted, farMesh.get(), far.id()), 1);
    EXPECT_EQ(drawsOf(DrawSource::Submitted), 2);
  }
  EXPECT_EQ(l.LastRenderedCamera(), &far);
}

// A template of four levels: near within the model distance, the two middle ones sharing
// the band up to the far-model distance evenly, the last beyond it.
// The trees get four levels: the near mesh, midA, midB and the far mesh.
struct FourLevelsTest : TreeLodTest {
  std::shared_ptr<Mesh> midA = boxMesh("MidA"), midB = boxMesh("MidB");
  FourLevelsTest() {
    auto nm = nearMesh, a = midA, b = midB, fm = farMesh;
    auto bk = bark;
    terrain->terrainData->setTreePrototypes(
        {TreePrototype{Template{"Four", [=](GameObject& root) {
                                  LODGroup& g = root.add<LODGroup>();
                                  float h = 0.1f;
                                  for (const auto& m : {nm, a, b, fm}) {
                                    GameObject& o = meshChild(root, m->name.c_str(), {m, {bk}});
                                    g.lods.push_back({h, {Ref<Renderer>(o.get<MeshRenderer>())}});
                                    h *= 0.5f;
                                  }
                                }}}});
  }
  int instancesOf(const Mesh* mesh) const {
    int n = 0;
    for (const auto& d : device->draws())
      if (d.source == DrawSource::Submitted && d.mesh == mesh) n += d.instances;
    return n;
  }
};

TEST_F(FourLevelsTest, MiddleLevelsShareTheBandUpToTheFarModelDistance) {
  auto nm = nearMesh, fm = farMesh;
  struct Case {
    float distance;
    const Mesh* mesh;
  } cases[] = {{10, nm.get()},   {19, nm.get()},   {21, midA.get()}, {39, midA.get()},
               {41, midB.get()}, {59, midB.get()}, {61, fm.get()},   {300, fm.get()}};
  for (const Case& c : cases) plant({c.distance});
  UniformTreeDistanceLOD& l = lod();
  l.modelDistances = {20};
  l.farModelDistances = {60};
  ASSERT_EQ(l.prototypes()[0].middle.size(), 2u);
  world.frames(1);
  EXPECT_EQ(l.NearTrees, 2);
  EXPECT_EQ(l.FarTrees, 6);
  for (const Case& c : cases) {
    int expected = 0;
    for (const Case& o : cases) expected += o.mesh == c.mesh;
    EXPECT_EQ(instancesOf(c.mesh), expected) << c.distance;
  }
  // A far-model distance within the model distance: no middle levels, at the next frame.
  l.refreshInterval = 100.0f;
  l.farModelDistances = {10};
  world.frames(1);
  EXPECT_EQ(instancesOf(midA.get()) + instancesOf(midB.get()), 0);
}

// With the far-model distance at the model distance there is no band to share out: a far
// tree the hysteresis keeps far just inside both still takes the last level.
TEST_F(FourLevelsTest, WithoutAMiddleBandAFarTreeInTheHysteresisTakesTheLastLevel) {
  plant({0});
  UniformTreeDistanceLOD& l = lod();
  l.modelDistances = {20};
  l.farModelDistances = {20};
  l.refreshInterval = 0.0f;
  for (float distance : {20.3f, 19.7f}) {
    camera->transform().setPosition({0, 0, -distance});
    world.frames(1);
    EXPECT_FALSE(l.records()[0].near) << distance;
    EXPECT_EQ(instancesOf(farMesh.get()), 1) << distance;
    EXPECT_EQ(instancesOf(midA.get()) + instancesOf(midB.get()), 0) << distance;
  }
}

// Planted in turn in front of and behind the camera, the trees still fill each draw
// with neighbours, so the draw behind is skipped whole and the one in front is whole.
TEST_F(TreeLodTest, EachDrawHoldsTreesStandingTogetherAndDrawsOutOfViewAreSkipped) {
  std::vector<TreeInstance> trees;
  for (int i = 0; i < 2 * UniformTreeDistanceLOD::kBatchSize; ++i) {
    const float x = 490.0f + float(i % 20), z = i % 2 ? 520.0f : 480.0f;
    trees.push_back(TreeInstance{{x / 1000.0f, 0, z / 1000.0f}, 1, 1, 0, 0});
  }
  terrain->terrainData->setTreeInstances(trees);
  camera->transform().setPosition({500, 2, 500});
  UniformTreeDistanceLOD& l = lod();
  l.modelDistances = {100};
  world.frames(1);
  EXPECT_EQ(l.NearTrees, 2 * UniformTreeDistanceLOD::kBatchSize);
  EXPECT_EQ(instancedCounts(nearMesh.get()), std::vector<int>{UniformTreeDistanceLOD::kBatchSize});
  for (const auto& d : device->draws())
    if (d.mesh == nearMesh.get()) {
      EXPECT_GT(d.firstMatrix[3].z, 500.0f);
    }
  camera->transform().setEulerAngles({0, 180, 0});
  world.frames(1);
  EXPECT_EQ(instancedCounts(nearMesh.get()), std::vector<int>{UniformTreeDistanceLOD::kBatchSize});
  for (const auto& d : device->draws())
    if (d.mesh == nearMesh.get()) {
      EXPECT_LT(d.firstMatrix[3].z, 500.0f);
    }
}

// A replanted forest (the sandbox's tree-count setting) is what the renderer draws next,
// and the terrain's own tree distance captured at first stays the one handed back.
TEST_F(TreeLodTest, ReplantingTheTerrainRebuildsTheRecords) {
  plant({10, 20});
  terrain->treeDistance = 150.0f;
  UniformTreeDistanceLOD& l = lod();
  world.frames(1);
  EXPECT_EQ(l.InstanceCount(), 2);
  plant({30, 40, 50});
  world.frames(1);
  EXPECT_EQ(l.InstanceCount(), 5);
  EXPECT_EQ(l.NearTrees + l.FarTrees, 5);
  EXPECT_EQ(l.originalTreeDistance(), 150.0f);
  EXPECT_EQ(terrain->treeDistance, 0.0f);
  // A tree with a non-finite place is left out, with a log line, and the rest still draw.
  std::vector<TreeInstance> trees = terrain->terrainData->treeInstances();
  trees.push_back(TreeInstance{{NAN, 0, 0.01f}, 1, 1, 0, 0});
  terrain->terrainData->setTreeInstances(trees);
  world.frames(1);
  EXPECT_EQ(l.InstanceCount(), 5);
  EXPECT_EQ(l.NearTrees + l.FarTrees, 5);
  l.setEnabled(false);
  EXPECT_EQ(terrain->treeDistance, 150.0f);
}

TEST_F(TreeLodTest, TemplatesGivePartsByLevelSubmeshAndMaterial) {
  auto nm = nearMesh, fm = farMesh;
  auto bk = bark;
  auto leaves = std::make_shared<Material>("Standard", "Leaves");
  auto three = boxMesh("ThreeParts", 3);
  std::vector<TreePrototype> protos;
  // 0: one level only: the same parts near and far.
  protos.push_back(
      {Template{"OneLevel", [=](GameObject& root) {
                  GameObject& n = meshChild(root, "Only", {nm, {bk}});
                  root.add<LODGroup>().lods.push_back({0.1f, {Ref<Renderer>(n.get<MeshRenderer>())}});
                }}});
  // 1: no group: every active renderer; three submeshes with two materials give two parts,
  // and a missing material skips only its own submesh.
  protos.push_back({Template{"NoGroup", [=](GameObject& root) {
                               meshChild(root, "Three", {three, {bk, leaves}});
                               meshChild(root, "Holey", {three, {nullptr, leaves, bk}});
                               meshChild(root, "Hidden", {fm, {bk}}).setActive(false);
                             }}});
  // 2: same mesh and material as 0 on another layer: a batch of its own.
  protos.push_back({Template{"OtherLayer", [=](GameObject& root) {
                               meshChild(root, "Only", {nm, {bk}, 5});
                             }}});
  // 3: no template; 4: a template without renderers.
  protos.push_back({Template{}});
  protos.push_back({Template{"Bare", [](GameObject&) {}}});
  terrain->terrainData->setTreePrototypes(protos);
  for (int p = 0; p < 5; ++p) plant({10}, p);

  UniformTreeDistanceLOD& l = lod();
  const auto& ps = l.prototypes();
  ASSERT_EQ(ps.size(), 5u);
  ASSERT_EQ(ps[0].near.size(), 1u);
  EXPECT_EQ(ps[0].far.size(), 1u);
  EXPECT_EQ(ps[0].far[0].batch, ps[0].near[0].batch);
  ASSERT_EQ(ps[1].near.size(), 4u);  // Three: 0, 1; Holey: 1, 2
  EXPECT_EQ(ps[1].near.size(), ps[1].far.size());
  auto batchOf = [&](const UniformTreeDistanceLOD::Part& p) -> const UniformTreeDistanceLOD::Batch& {
    return *l.batches()[size_t(p.batch)];
  };
  EXPECT_EQ(batchOf(ps[1].near[2]).submesh, 1);
  EXPECT_EQ(batchOf(ps[1].near[3]).submesh, 2);
  EXPECT_EQ(batchOf(ps[1].near[0]).material, batchOf(ps[1].near[3]).material);  // one copy of Bark
  ASSERT_EQ(ps[2].near.size(), 1u);
  EXPECT_NE(ps[2].near[0].batch, ps[0].near[0].batch);
  EXPECT_EQ(batchOf(ps[2].near[0]).material, batchOf(ps[0].near[0]).material);
  EXPECT_EQ(l.materialCopies(), 2);
  const Material& copy = *batchOf(ps[0].near[0]).material;
  EXPECT_EQ(copy.name, "Bark (tree instances)");
  EXPECT_TRUE(copy.enableInstancing);
  EXPECT_FALSE(bk->enableInstancing);

  // The templateless tree is no record; the bare one is counted but draws nothing.
  EXPECT_EQ(l.InstanceCount(), 4);
  world.frames(1);
  EXPECT_EQ(l.NearTrees, 4);
  EXPECT_EQ(drawsOf(DrawSource::Submitted), 5);  // Three and Holey share their Leaves batch
}

TEST_F(TreeLodTest, TheTemplateRootScaleMultipliesTheInstanceScale) {
  auto nm = nearMesh;
  auto bk = bark;
  terrain->terrainData->setTreePrototypes({TreePrototype{Template{"Big", [=](GameObject& root) {
                                                                    root.transform().setLocalScale({2, 3, 2});
                                                                    meshChild(root, "Only", {nm, {bk}});
                                                                  }}}});
  std::vector<TreeInstance> trees{TreeInstance{{0.01f, 0, 0}, 1.5f, 0.5f, 0, 0}};
  terrain->terrainData->setTreeInstances(trees);
  UniformTreeDistanceLOD& l = lod();
  const glm::mat4& m = l.records()[0].matrix;
  EXPECT_NEAR(m[0][0], 3.0f, 1e-5f);
  EXPECT_NEAR(m[1][1], 1.5f, 1e-5f);
  EXPECT_NEAR(m[3][0], 10.0f, 1e-3f);
}

TEST_F(TreeLodTest, ASecondComponentOnTheSameObjectIsRefused) {
  plant({10});
  UniformTreeDistanceLOD& first = lod();
  LogCapture log;
  first.gameObject().add<UniformTreeDistanceLOD>().terrain = terrain;
  world.frames(1);
  EXPECT_TRUE(log.contains("already has one"));
  std::vector<UniformTreeDistanceLOD*> all;
  first.gameObject().getAll(all);
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(drawsOf(DrawSource::Submitted), 1);
}

}  // namespace
}  // namespace yolka::test

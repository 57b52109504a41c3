// What reaches the device: draw submission, per-camera callbacks, scene renderers.

#include <cmath>
#include <vector>

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/LODGroup.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Terrain.h"
#include "tests/engine/render/RenderFixture.h"

namespace yolka::test {
namespace {

using Graphics = ::yolka::Graphics;

// Matrix i moves by i metres along x, so no two are alike and a draw's first matrix shows where in
// the list it began. Zero gives an empty list.
std::vector<glm::mat4> translations(int n) {
  std::vector<glm::mat4> m(n);
  for (int i = 0; i < n; ++i) m[i] = glm::translate(glm::mat4(1.0f), glm::vec3(float(i), 0.0f, 0.0f));
  return m;
}

// Draws submitted from a camera's callback, as the tree renderer does.
struct BatchCase {
  const char* name;
  bool instancing;
  int matrices;
  std::vector<int> expectedDraws;  // instances per draw, in order; singles are 1 each
};

// googletest finds this by argument lookup and prints the case's name when a test fails; without
// it the struct would show as raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) {
  *os << c.name;
}

// The parameter interface is mixed in on its own because RenderFixture already brings the
// googletest base class; TestWithParam would bring a second one.
class BatchTest : public RenderFixture, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchTest, MatricesArriveInChunksOrSingleDraws) {
  const BatchCase& c = GetParam();
  // Must be set before frame(): it decides whether the same batch arrives as instanced draws of up
  // to 1023 or as one plain draw per matrix.
  device->instancing = c.instancing;
  Camera& cam = addCamera("Cam");
  auto mesh = cube();
  Material mat("Standard", "Bark");
  mat.enableInstancing = true;
  auto matrices = translations(c.matrices);
  // The callback runs inside frame() and holds the mesh, material and matrices by reference, so
  // they have to outlive that call. With a single camera the batch is submitted once.
  graphics->cameraPreCull.connect([&](Camera& camera) {
    Graphics::drawMeshBatch(*mesh, 0, mat, matrices, ShadowCastingMode::Off, false, 5, &camera);
  });
  frame();

  // An assert, not an expect: the loop below indexes draws() by the expected count and would run
  // past the end if fewer had arrived.
  ASSERT_EQ(device->draws().size(), c.expectedDraws.size());
  for (size_t i = 0; i < c.expectedDraws.size(); ++i) {
    const auto& d = device->draws()[i];
    EXPECT_EQ(d.instances, c.expectedDraws[i]) << "draw " << i;
    EXPECT_EQ(d.instanced, c.instancing);
    EXPECT_EQ(d.source, DrawSource::Submitted);
    EXPECT_EQ(d.layer, 5);
    EXPECT_EQ(d.shadows, ShadowCastingMode::Off);
    EXPECT_FALSE(d.receiveShadows);
    EXPECT_EQ(d.camera, cam.id());
  }
  // Every matrix arrives once, in order: each draw starts where the previous one ended.
  int first = 0;
  // For 2500 instanced matrices first goes 0, 1023, 2046 and ends at 2500; without instancing it
  // climbs by one. An empty batch skips the loop and leaves 0, which is still the expected total.
  for (const auto& d : device->draws()) {
    EXPECT_EQ(d.firstMatrix, matrices[first]);
    first += d.instances;
  }
  EXPECT_EQ(first, c.matrices);
}

std::vector<int> singles(int n) {
  return std::vector<int>(n, 1);
}

// The cases sit around the 1023 limit: 2500 is 1023 + 1023 + 454, exactly 1023 must not leave an
// empty second draw, and 1024 spills one copy into a draw of its own. The last argument turns each
// name into part of the test's name, so names must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Graphics, BatchTest,
                         ::testing::Values(BatchCase{"Instanced2500", true, 2500, {1023, 1023, 454}},
                                           BatchCase{"InstancedExactly1023", true, 1023, {1023}},
                                           BatchCase{"Instanced1024", true, 1024, {1023, 1}},
                                           BatchCase{"Single2500", false, 2500, singles(2500)},
                                           BatchCase{"Empty", true, 0, {}}),
                         [](const auto& test) { return std::string(test.param.name); });

using GraphicsTest = RenderFixture;

TEST_F(GraphicsTest, OversizedInstancedCallIsSplitWithOneLogLine) {
  addCamera("Cam");
  auto mesh = cube();
  Material mat;
  auto matrices = translations(2500);
  // Capturing starts before the submission, so the line is caught whether it is written by the
  // call or by the frame.
  LogCapture log;
  Graphics::drawMeshInstanced(*mesh, 0, mat, matrices);
  frame();
  ASSERT_EQ(device->drawCalls(), 3);
  EXPECT_EQ(device->draws()[2].instances, 454);
  EXPECT_TRUE(log.contains("at most 1023"));
}

// Both meshes are queued outside any callback and wait for the next frame. A null camera means
// every camera, so A gets the shared draw alone and B gets the shared one plus its own.
TEST_F(GraphicsTest, DrawsForOneCameraStayOutOfTheOthers) {
  Camera& a = addCamera("A", 0.0f);
  Camera& b = addCamera("B", 1.0f);
  auto mesh = cube();
  Material mat;
  Graphics::drawMesh(*mesh, glm::mat4(1.0f), mat, 0, &b);
  Graphics::drawMesh(*mesh, glm::mat4(1.0f), mat, 0, nullptr);
  frame();
  int inA = 0, inB = 0;
  // The conditional yields the counter itself, not a copy, so the increment lands in inA or inB.
  for (const auto& d : device->draws()) (d.camera == a.id() ? inA : inB)++;
  EXPECT_EQ(inA, 1);
  EXPECT_EQ(inB, 2);
  // Submitted draws last one frame.
  frame();
  EXPECT_EQ(device->drawCalls(), 0);
}

// The cameras are made in the order -1, 3, 1 but must be served as -1, 1, 3, so creation order
// can't pass for the sorted one.
TEST_F(GraphicsTest, EachCameraIsServedByExactlyOneCallbackKind) {
  Camera& low = addCamera("Low", -1.0f);
  Camera& high = addCamera("High", 3.0f);
  Camera& mid = addCamera("Mid", 1.0f);
  std::vector<std::pair<std::string, const Camera*>> calls;
  // This listener steps aside by itself while a render pipeline is active, as one that subscribes
  // to both signals must. Three calls, not six, in the first frame then show that
  // beginCameraRendering stays silent without a pipeline.
  graphics->cameraPreCull.connect([&](Camera& c) {
    if (!graphics->renderPipelineActive) calls.emplace_back("preCull", &c);
  });
  graphics->beginCameraRendering.connect([&](Camera& c) { calls.emplace_back("begin", &c); });

  frame();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], std::make_pair(std::string("preCull"), static_cast<const Camera*>(&low)));
  EXPECT_EQ(calls[1].second, &mid);
  EXPECT_EQ(calls[2].second, &high);

  calls.clear();
  graphics->renderPipelineActive = true;
  frame();
  ASSERT_EQ(calls.size(), 3u);
  for (auto& c : calls) EXPECT_EQ(c.first, "begin");
}

TEST_F(GraphicsTest, SceneRenderersFollowMaskFlagsAndMaterials) {
  Camera& cam = addCamera("Cam");
  // Bits 0 and 3 let layers 0 and 3 through; layer 4 is left out.
  cam.cullingMask = (1u << 0) | (1u << 3);
  // From z = -10 the camera looks along +z, so objects left at the origin are in view while the
  // one moved to z = -20 is behind it.
  cam.transform().setPosition({0, 0, -10});
  auto mesh = cube();
  auto a = std::make_shared<Material>("Standard", "A");
  auto b = std::make_shared<Material>("Standard", "B");
  auto place = [&](const char* name, int layer,
                   std::vector<std::shared_ptr<Material>> mats) -> MeshRenderer& {
    GameObject& o = rt.createObject(name);
    o.setLayer(layer);
    o.add<MeshFilter>().sharedMesh = mesh;
    MeshRenderer& r = o.add<MeshRenderer>();
    r.sharedMaterials = std::move(mats);
    return r;
  };
  place("Visible", 0, {a});
  place("TwoPasses", 3, {a, b});  // one submesh, two materials: drawn twice
  place("OtherLayer", 4, {a});
  place("Disabled", 0, {a}).setEnabled(false);
  place("ForcedOff", 0, {a}).forceRenderingOff = true;
  place("Behind", 0, {a}).transform().setPosition({0, 0, -20});
  place("NoMaterial", 0, {nullptr});
  frame();

  std::vector<std::string> names;
  for (const auto& d : device->draws()) names.push_back(d.materialName + "/" + std::to_string(d.submesh));
  // Sorted because the draw order is not under test. A/0 comes once from Visible and once from
  // TwoPasses, whose second material repeats submesh 0 as B/0.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A/0", "A/0", "B/0"}));
}

TEST_F(GraphicsTest, DetailLevelsByDistance) {
  Camera& cam = addCamera("Cam");
  auto mesh = cube();
  GameObject& tree = rt.createObject("Tree");
  auto level = [&](const char* name) -> MeshRenderer& {
    GameObject& o = rt.createObject(name, &tree.transform());
    o.add<MeshFilter>().sharedMesh = mesh;
    MeshRenderer& r = o.add<MeshRenderer>();
    // Each level's material carries the level's name, so the device's material names tell which
    // level was drawn.
    r.sharedMaterials = {std::make_shared<Material>("Standard", name)};
    return r;
  };
  MeshRenderer& near = level("Near");
  MeshRenderer& far = level("Far");
  LODGroup& g = tree.add<LODGroup>();
  g.size = 4.0f;
  // A level shows while the screen fraction is at least its threshold: 0.69 passes 0.3 and picks
  // Near, 0.12 falls between 0.05 and 0.3 and picks Far, and 0.01 is under both, so nothing is
  // drawn.
  g.lods = {LOD{0.3f, {Ref<Renderer>(near)}}, LOD{0.05f, {Ref<Renderer>(far)}}};
  QualitySettings::of(rt).setQualityLevel(1);  // detail bias 1

  // Screen height fraction = size / (2 d tan(30 degrees)): 0.69 at 5 m, 0.12 at 30 m, 0.01 at 300 m.
  const struct {
    float distance;
    const char* drawn;
  } cases[] = {{5.0f, "Near"}, {30.0f, "Far"}, {300.0f, ""}};
  for (const auto& c : cases) {
    cam.transform().setPosition({0, 0, -c.distance});
    // Keeps the tree at 300 m inside the far clip, so its absence there is due to the thresholds
    // alone.
    cam.farClipPlane = 1000.0f;
    frame();
    // Names are joined, so two levels drawn at once would read "NearFar" and fail.
    std::string drawn;
    for (const auto& d : device->draws()) drawn += d.materialName;
    EXPECT_EQ(drawn, c.drawn) << "at " << c.distance << " m";
  }
}

TEST_F(GraphicsTest, AFailingCallbackCostsOnlyThatCamera) {
  addCamera("A", 0.0f);
  Camera& b = addCamera("B", 1.0f);
  auto mesh = cube();
  Material mat;
  // Throws for A, which is served first, so B's draw can arrive only if the frame catches the
  // error and goes on to the next camera.
  graphics->cameraPreCull.connect([&](Camera& c) {
    if (&c != &b) throw MissingReferenceError("missing reference terrain");
    Graphics::drawMesh(*mesh, glm::mat4(1.0f), mat, 0, &c);
  });
  LogCapture log;
  frame();
  EXPECT_TRUE(log.contains("missing reference terrain"));
  ASSERT_EQ(device->cameraViews().size(), 2u);  // both cameras still rendered
  ASSERT_EQ(device->drawCalls(), 1);
  EXPECT_EQ(device->draws()[0].camera, b.id());
}

TEST_F(GraphicsTest, BadSubmeshIsRefusedWithALogLine) {
  addCamera("Cam");
  auto mesh = cube();
  Material mat;
  LogCapture log;
  Graphics::drawMesh(*mesh, glm::mat4(1.0f), mat, 0, nullptr, 7);
  frame();
  EXPECT_EQ(device->drawCalls(), 0);
  EXPECT_TRUE(log.contains("submesh 7"));
}

TEST_F(GraphicsTest, OverlayRunsAfterTheLastCamera) {
  addCamera("Cam");
  // Starts at -1 so that an overlay that never ran can't be mistaken for one that ran before any
  // frame was finished.
  long framesAtOverlay = -1;
  int width = 0;
  graphics->overlay.connect([&](int w, int h) {
    framesAtOverlay = device->frames();
    width = w;
  });
  frame();
  EXPECT_EQ(framesAtOverlay, 1);  // the device had finished the frame
  EXPECT_EQ(width, 1280);
}

TEST_F(GraphicsTest, OverlayCameraKeepsTheImage) {
  addCamera("Base");
  // Order 5 puts the overlay camera after the base one, so it is the second view below.
  Camera& top = addCamera("Hud", 5.0f);
  top.gameObject().add<CameraRenderData>().renderType = CameraRenderType::Overlay;
  frame();
  ASSERT_EQ(device->cameraViews().size(), 2u);
  EXPECT_TRUE(device->cameraViews()[0].clearColor);
  EXPECT_FALSE(device->cameraViews()[1].clearColor);
}

TEST_F(GraphicsTest, TerrainDrawsItselfAndItsTreesInstanced) {
  Camera& cam = addCamera("Cam");
  cam.transform().setPosition({50, 30, 50});
  cam.transform().setEulerAngles({90, 0, 0});  // looking straight down at the middle
  cam.farClipPlane = 500.0f;
  auto mesh = cube();
  auto bark = std::make_shared<Material>("Standard", "Bark");
  // The mesh sits on a child of the template's root, so the terrain has to look below the root to
  // find what to draw. Capturing by value keeps the mesh and material alive for as long as the
  // template is.
  Template tree{"Tree", [=](GameObject& root) {
                  GameObject& part = root.runtime().createObject("Trunk", &root.transform());
                  part.add<MeshFilter>().sharedMesh = mesh;
                  part.add<MeshRenderer>().sharedMaterials = {bark};
                }};
  auto data = std::make_shared<TerrainData>();
  data->setSize({100, 10, 100});
  data->setTreePrototypes({TreePrototype{tree}, TreePrototype{}});
  std::vector<TreeInstance> trees;
  // Tree positions are fractions of the terrain's size: 0.5 of 100 m is 50 m, right under the
  // camera. The 1100 copies split into 1023 + 77.
  for (int i = 0; i < 1100; ++i) trees.push_back({{0.5f, 0, 0.5f}, 1, 1, 0, 0});
  // Were these ten counted, the last draw would hold 87 instead of 77.
  for (int i = 0; i < 10; ++i) trees.push_back({{0.5f, 0, 0.5f}, 1, 1, 0, 1});  // no template: never drawn
  data->setTreeInstances(trees);
  GameObject& o = rt.createObject("Terrain");
  Terrain& terrain = o.add<Terrain>();
  terrain.terrainData = data;
  terrain.treeDistance = 200.0f;
  frame();

  std::vector<int> treeDraws;
  int terrainDraws = 0;
  for (const auto& d : device->draws()) {
    if (d.source == DrawSource::TerrainTrees) treeDraws.push_back(d.instances);
    if (d.source == DrawSource::Terrain) ++terrainDraws;
  }
  EXPECT_EQ(terrainDraws, int(terrain.chunks().size()));  // all of it in view
  EXPECT_EQ(treeDraws, (std::vector<int>{1023, 77}));

  // A tree renderer that takes over switches the terrain's own trees off this way.
  terrain.treeDistance = 0.0f;
  frame();
  for (const auto& d : device->draws()) EXPECT_NE(d.source, DrawSource::TerrainTrees);
}

// Trees are placed once and culled by cells of ground first: a cell cut by the draw
// distance or by the view's edge still gives exactly the trees of its own that show.
TEST_F(GraphicsTest, TerrainTreesAreCulledByDistanceAndViewThroughTheirCells) {
  Camera& cam = addCamera("Cam");
  cam.transform().setPosition({50, 40, 50});
  cam.transform().setEulerAngles({90, 0, 0});  // straight down at the middle of the ground
  cam.farClipPlane = 500.0f;
  auto mesh = cube();  // a unit box: a root sphere of about one metre
  auto bark = std::make_shared<Material>("Standard", "Bark");
  Template tree{"Tree", [=](GameObject& root) {
                  root.add<MeshFilter>().sharedMesh = mesh;
                  root.add<MeshRenderer>().sharedMaterials = {bark};
                }};
  auto data = std::make_shared<TerrainData>();
  data->setSize({100, 10, 100});
  data->setTreePrototypes({TreePrototype{tree}});
  std::vector<TreeInstance> trees;
  // Trees stand at 1, 3, ... 99 m on both axes, 2500 in all, which from the middle is every odd
  // offset from -49 to 49.
  for (int z = 0; z < 50; ++z)  // one every two metres
    for (int x = 0; x < 50; ++x)
      trees.push_back({{(x * 2 + 1) / 100.0f, 0, (z * 2 + 1) / 100.0f}, 1, 1, 0, 0});
  data->setTreeInstances(trees);
  Terrain& terrain = rt.createObject("Terrain").add<Terrain>();
  terrain.terrainData = data;

  // Renders a new frame on each call, so a change to the terrain made just before it is what gets
  // counted.
  auto drawn = [&] {
    frame();
    int n = 0;
    for (const auto& d : device->draws())
      if (d.source == DrawSource::TerrainTrees) n += d.instances;
    return n;
  };
  // Counts straight from the tree list, with x and z in metres from the point under the camera, as
  // a reference that owes nothing to the cells.
  auto countWhere = [&](auto inside) {
    int n = 0;
    for (const TreeInstance& t : trees)
      if (inside(t.position.x * 100.0f - 50.0f, t.position.z * 100.0f - 50.0f)) ++n;
    return n;
  };
  // Within the view (about +-40 m across at 40 m, narrower the short way) a circle of draw distance decides
  // alone.
  for (float reach : {7.0f, 13.0f, 19.5f}) {
    terrain.treeDistance = reach;
    // Distance is measured along the ground: the camera hangs 40 m up, yet a reach of 7 still
    // draws trees. That reach holds 32 of them, eight in each quarter. No tree lies exactly on any
    // of the three circles, since two odd squares never add up to 49, 169 or 380.25, so rounding
    // can't tip the count.
    EXPECT_EQ(drawn(), countWhere([&](float x, float z) { return x * x + z * z <= reach * reach; })) << reach;
  }
  // Far enough to reach everything: the view's edge decides, give or take a tree's width.
  terrain.treeDistance = 500.0f;
  // Half the ground seen at 40 m: with a 60 degree field of view about 23.1 m the short way and,
  // at 1280 by 720, 41.1 m the long way.
  const float halfTall = 40.0f * std::tan(glm::radians(cam.fieldOfView * 0.5f));
  const float halfWide = halfTall * 1280.0f / 720.0f;
  const int n = drawn();
  // At 60 degrees the inner rectangle holds 40 x 22 = 880 trees and the outer one below 44 x 26 =
  // 1144; the count must fall between them, as a tree on the edge may show by its width alone.
  EXPECT_GE(n, countWhere([&](float x, float z) {
              return std::abs(x) < halfWide - 2 && std::abs(z) < halfTall - 2;
            }));
  EXPECT_LE(n, countWhere([&](float x, float z) {
              return std::abs(x) < halfWide + 2 && std::abs(z) < halfTall + 2;
            }));
  EXPECT_LT(n, int(trees.size()));
  // The placements follow the terrain when it moves.
  terrain.transform().setPosition({1000, 0, 0});
  // A kilometre away nothing is in view, and moving back must restore the very same count, so
  // placements worked out earlier may not outlive a move.
  EXPECT_EQ(drawn(), 0);
  terrain.transform().setPosition({0, 0, 0});
  EXPECT_EQ(drawn(), n);
}

// A camera's copies reach the device in one list, in draw order, and each draw names its place
// in it: one upload a pass on a GPU instead of one a draw.
TEST_F(GraphicsTest, ACamerasCopiesGoToTheDeviceInOneListInDrawOrder) {
  addCamera("Eye").transform().setPosition({0, 0, -10});
  auto mesh = cube();
  auto a = std::make_shared<Material>("Standard", "A"), b = std::make_shared<Material>("Standard", "B");
  // Two copies share material A and the third has B, which makes two draws, of two instances and
  // of one.
  for (int i = 0; i < 3; ++i) {
    GameObject& o = rt.createObject("Copy");
    o.transform().setPosition({float(i), 0, 0});
    o.add<MeshFilter>().sharedMesh = mesh;
    o.add<MeshRenderer>().setSharedMaterial(i < 2 ? a : b);
  }
  frame();
  EXPECT_EQ(device->instanceLists(), 1);
  ASSERT_EQ(device->draws().size(), 2u);
  // Running start of the next draw. With A first it goes 0, 2, 3, with B first 0, 1, 3; both end
  // at the list's size, so the draws leave no gap, overlap or leftover copy.
  int next = 0;
  for (const auto& d : device->draws()) {
    EXPECT_EQ(d.firstInstance, next) << d.materialName;
    ASSERT_LT(size_t(d.firstInstance), device->instances().size());
    EXPECT_EQ(device->instances()[size_t(d.firstInstance)], d.firstMatrix) << d.materialName;
    next += d.instances;
  }
  EXPECT_EQ(size_t(next), device->instances().size());
}

}  // namespace
}  // namespace yolka::test

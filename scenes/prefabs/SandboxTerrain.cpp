// The sandbox valley: 400 x 400 m, flat where the village stands, hills round
// it, and a forest of 20,000 firs (the Fir prefab in three prototype slots:
// small, medium and tall, which the winter dress swaps for snowy firs of those
// sizes; the Forest component sets how many). Its own ground layer is frozen
// earth; the winter dress lays snow. The object is the terrain's south-west corner.
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/render/Terrain.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Noise.h"

namespace yolka {
namespace {

constexpr glm::vec3 kTerrainSize{400.0f, 40.0f, 400.0f};
constexpr glm::vec3 kTerrainOrigin{-200.0f, 0.0f, -200.0f};
constexpr float kVillageRadius = 34.0f;
const glm::vec4 kFrozenGround{0.5f, 0.53f, 0.56f, 1.0f};

using kit::valueNoise;

// Flat in the village, rolling hills around it, higher towards the edges.
float groundHeight(float wx, float wz) {
  float r = std::sqrt(wx * wx + wz * wz);
  float rise = std::clamp((r - kVillageRadius) / 50.0f, 0.0f, 1.0f);
  rise = rise * rise * (3 - 2 * rise);
  float n = valueNoise(wx * 0.025f, wz * 0.025f) * 0.6f + valueNoise(wx * 0.07f, wz * 0.07f) * 0.3f +
            valueNoise(wx * 0.2f, wz * 0.2f) * 0.1f;
  float gentle = valueNoise(wx * 0.05f + 9.0f, wz * 0.05f) * 0.4f;
  return gentle + rise * (4.0f + n * 22.0f);
}

std::shared_ptr<TerrainData> makeTerrainData() {
  auto data = std::make_shared<TerrainData>();
  data->name = "SandboxTerrain";
  data->setHeightmapResolution(193);
  data->setSize(kTerrainSize);
  const int res = data->heightmapResolution();
  std::vector<float> h(size_t(res) * res);
  for (int z = 0; z < res; ++z)
    for (int x = 0; x < res; ++x) {
      float wx = kTerrainOrigin.x + kTerrainSize.x * float(x) / float(res - 1);
      float wz = kTerrainOrigin.z + kTerrainSize.z * float(z) / float(res - 1);
      h[size_t(z) * res + x] = groundHeight(wx, wz) / kTerrainSize.y;
    }
  data->setHeights(h);
  auto ground = std::make_shared<TerrainLayer>();
  ground->name = "FrozenGround";
  ground->diffuseColor = kFrozenGround;
  data->terrainLayers = {ground};
  // Small, medium and tall: the winter dress gives each slot its snowy fir.
  const Template fir = PrefabLibrary::make("Fir");
  data->setTreePrototypes({TreePrototype{fir}, TreePrototype{fir}, TreePrototype{fir}});
  return data;
}

// The same seed for every count: a smaller forest is the first trees of a bigger one.
// The prototypes are left as they are (a dressed terrain keeps its snowy ones).
void plantTrees(TerrainData& data, int count) {
  Random r(20251231);
  std::vector<TreeInstance> trees;
  trees.reserve(size_t(count));
  while (int(trees.size()) < count) {
    glm::vec3 n(r.range(0.02f, 0.98f), 0.0f, r.range(0.02f, 0.98f));
    float wx = kTerrainOrigin.x + n.x * kTerrainSize.x, wz = kTerrainOrigin.z + n.z * kTerrainSize.z;
    float dist = std::sqrt(wx * wx + wz * wz);
    // A clearing for the village, and a thinner forest near it.
    if (dist < kVillageRadius + 4.0f) continue;
    if (dist < kVillageRadius + 20.0f && r.value() < 0.6f) continue;
    n.y = data.getInterpolatedHeight(n.x, n.z) / kTerrainSize.y;
    TreeInstance t;
    t.position = n;
    // Three in ten small, a quarter tall, the rest medium.
    const float kind = r.value();
    t.prototypeIndex = kind < 0.3f ? 0 : kind < 0.75f ? 1 : 2;
    t.heightScale = r.range(0.85f, 1.2f);
    t.widthScale = t.heightScale * r.range(0.85f, 1.1f);
    t.rotation = r.range(0.0f, glm::two_pi<float>());
    trees.push_back(t);
  }
  data.setTreeInstances(std::move(trees));
}

// How many firs the terrain carries (the per-tree cost is measured by changing it):
//   set /Terrain@Forest.treeCount 800
class Forest : public Component {
  YOLKA_COMPONENT(Forest)
 public:
  static constexpr int kDefaultTrees = 20000;
  static constexpr int kMostTrees = 100000;

  int treeCount() const { return count_; }
  void setTreeCount(int n) {
    if (n < 0 || n > kMostTrees) {
      logWarning("Forest.treeCount " + std::to_string(n) + " refused: it must be 0 to " +
                 std::to_string(kMostTrees) + "; kept " + std::to_string(count_));
      return;
    }
    count_ = n;
    if (Terrain* t = gameObject().get<Terrain>(); t && t->terrainData) plantTrees(*t->terrainData, count_);
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.property("treeCount", this, &Forest::treeCount, &Forest::setTreeCount);
  }

 private:
  int count_ = kDefaultTrees;
};

Template sandboxTerrain() {
  return {"SandboxTerrain", [](GameObject& root) {
            Terrain& terrain = root.add<Terrain>();
            terrain.terrainData = makeTerrainData();
            plantTrees(*terrain.terrainData, Forest::kDefaultTrees);
            root.add<Forest>();
            terrain.treeDistance = 220.0f;
            auto snowMaterial = std::make_shared<Material>("Terrain", "SnowTerrain");
            snowMaterial->color = glm::vec4(1.0f);
            terrain.materialTemplate = snowMaterial;
          }};
}

}  // namespace
YOLKA_PREFAB(SandboxTerrain, sandboxTerrain);
}  // namespace yolka

// The sandbox valley: 240 x 240 m of snow, flat where the village stands,
// hills round it, and 3200 firs (the Fir prefab) drawn by the terrain. The
// object is the terrain's south-west corner.
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Terrain.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {

constexpr glm::vec3 kTerrainSize{240.0f, 32.0f, 240.0f};
constexpr glm::vec3 kTerrainOrigin{-120.0f, 0.0f, -120.0f};
constexpr float kVillageRadius = 34.0f;
const glm::vec4 kSnow{0.95f, 0.97f, 1.0f, 1.0f};

float hash2(int x, int z) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h ^ (h >> 16)) / 4294967295.0f;
}
float valueNoise(float x, float z) {
  int xi = int(std::floor(x)), zi = int(std::floor(z));
  float tx = x - float(xi), tz = z - float(zi);
  tx = tx * tx * (3 - 2 * tx);
  tz = tz * tz * (3 - 2 * tz);
  float a = hash2(xi, zi), b = hash2(xi + 1, zi), c = hash2(xi, zi + 1), d = hash2(xi + 1, zi + 1);
  return (a * (1 - tx) + b * tx) * (1 - tz) + (c * (1 - tx) + d * tx) * tz;
}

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
  data->setHeightmapResolution(129);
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
  auto snow = std::make_shared<TerrainLayer>();
  snow->name = "Snow";
  snow->diffuseColor = kSnow;
  data->terrainLayers = {snow};
  return data;
}

void plantTrees(TerrainData& data) {
  data.setTreePrototypes({TreePrototype{PrefabLibrary::make("Fir")}});
  Random r(20251231);
  std::vector<TreeInstance> trees;
  trees.reserve(3200);
  while (trees.size() < 3200) {
    glm::vec3 n(r.range(0.02f, 0.98f), 0.0f, r.range(0.02f, 0.98f));
    float wx = kTerrainOrigin.x + n.x * kTerrainSize.x, wz = kTerrainOrigin.z + n.z * kTerrainSize.z;
    float dist = std::sqrt(wx * wx + wz * wz);
    // A clearing for the village, and a thinner forest near it.
    if (dist < kVillageRadius + 4.0f) continue;
    if (dist < kVillageRadius + 20.0f && r.value() < 0.6f) continue;
    n.y = data.getInterpolatedHeight(n.x, n.z) / kTerrainSize.y;
    TreeInstance t;
    t.position = n;
    t.heightScale = r.range(0.8f, 1.5f);
    t.widthScale = t.heightScale * r.range(0.85f, 1.1f);
    t.rotation = r.range(0.0f, glm::two_pi<float>());
    trees.push_back(t);
  }
  data.setTreeInstances(std::move(trees));
}

Template sandboxTerrain() {
  return {"SandboxTerrain", [](GameObject& root) {
            Terrain& terrain = root.add<Terrain>();
            terrain.terrainData = makeTerrainData();
            plantTrees(*terrain.terrainData);
            terrain.treeDistance = 160.0f;
            auto snowMaterial = std::make_shared<Material>("Terrain", "SnowTerrain");
            snowMaterial->color = glm::vec4(1.0f);
            terrain.materialTemplate = snowMaterial;
          }};
}

}  // namespace
YOLKA_PREFAB(SandboxTerrain, sandboxTerrain);
}  // namespace yolka

// The village valley: 400 x 400 m, the village flat in the middle, a frozen
// river along the west, hills and a fir forest all round, and a road clearing
// from the south gate to the north one. The object is the terrain's south-west
// corner. Only the middle 240 x 240 m can be walked: a height-field collider
// covers it and invisible walls keep the player out of the forest beyond, so
// the navigation mesh stays small. Heights start at the river bed, so the
// layout places the terrain at -200,-1.2,-200 and the village ground is at y = 0.
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Terrain.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Noise.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {

constexpr glm::vec3 kSize{400.0f, 40.0f, 400.0f};
constexpr glm::vec3 kOrigin{-200.0f, 0.0f, -200.0f};
constexpr float kFlatX = 70.0f, kFlatZ = 95.0f;  // half sizes of the flat village
constexpr float kRiverX = -62.0f, kRiverHalfWidth = 6.0f, kRiverDepth = 1.2f;
constexpr float kBathhouseX = -80.0f, kBathhouseZ = 0.0f, kPadFlat = 7.0f, kPadBlend = 13.0f;
constexpr float kWalk = 120.0f;  // half size of the walkable middle
const glm::vec4 kFrozenGround{0.5f, 0.53f, 0.56f, 1.0f};

using kit::valueNoise;

// The river winds a little as it runs south to north.
float riverCentre(float wz) {
  return kRiverX + 4.0f * std::sin(wz * 0.02f);
}

// How far outside the flat village a point is, in metres (0 inside).
float outside(float wx, float wz) {
  const float dx = std::max(std::abs(wx) - kFlatX, 0.0f), dz = std::max(std::abs(wz) - kFlatZ, 0.0f);
  return std::sqrt(dx * dx + dz * dz);
}

float groundHeight(float wx, float wz) {
  float rise = std::clamp(outside(wx, wz) / 45.0f, 0.0f, 1.0f);
  rise = rise * rise * (3 - 2 * rise);
  // The road north and south stays low between the hills.
  if (std::abs(wx) < 8.0f) rise *= 0.25f;
  const float n = valueNoise(wx * 0.025f, wz * 0.025f) * 0.6f + valueNoise(wx * 0.07f, wz * 0.07f) * 0.3f +
                  valueNoise(wx * 0.2f, wz * 0.2f) * 0.1f;
  float h = rise * (3.0f + n * 24.0f);
  // Dovan's bathhouse stands where the hills begin: a level pad under it keeps the
  // slope out of its room (the layout places it at -80,0,0).
  const float pad = std::hypot(wx - kBathhouseX, wz - kBathhouseZ);
  if (pad < kPadBlend) {
    const float t = std::clamp((pad - kPadFlat) / (kPadBlend - kPadFlat), 0.0f, 1.0f);
    h *= t * t * (3 - 2 * t);
  }
  // The river bed: a soft channel, its ice a little below the banks.
  const float across = std::abs(wx - riverCentre(wz)) / kRiverHalfWidth;
  if (across < 1.6f) {
    const float t = std::clamp((1.6f - across) / 0.8f, 0.0f, 1.0f);
    h = std::min(h, 0.0f) - kRiverDepth * t * t * (3 - 2 * t);
  }
  return h;
}

std::shared_ptr<TerrainData> makeTerrainData() {
  auto data = std::make_shared<TerrainData>();
  data->name = "VillageTerrain";
  data->setHeightmapResolution(193);
  data->setSize(kSize);
  const int res = data->heightmapResolution();
  // The lowest point is the river bed: heights are kept above the object, so it sits deeper.
  std::vector<float> h(size_t(res) * res);
  for (int z = 0; z < res; ++z)
    for (int x = 0; x < res; ++x) {
      const float wx = kOrigin.x + kSize.x * float(x) / float(res - 1);
      const float wz = kOrigin.z + kSize.z * float(z) / float(res - 1);
      h[size_t(z) * res + x] = (groundHeight(wx, wz) + kRiverDepth) / kSize.y;
    }
  data->setHeights(h);
  auto ground = std::make_shared<TerrainLayer>();
  ground->name = "FrozenGround";
  ground->diffuseColor = kFrozenGround;
  data->terrainLayers = {ground};
  const Template fir = PrefabLibrary::make("Fir");
  data->setTreePrototypes({TreePrototype{fir}, TreePrototype{fir}, TreePrototype{fir}});

  // The forest: thick beyond the village, thinner at its edge, none on the river, the road or
  // the bathhouse's pad.
  Random r(20261231);
  std::vector<TreeInstance> trees;
  trees.reserve(20000);
  while (trees.size() < 20000) {
    glm::vec3 n(r.range(0.02f, 0.98f), 0.0f, r.range(0.02f, 0.98f));
    const float wx = kOrigin.x + n.x * kSize.x, wz = kOrigin.z + n.z * kSize.z;
    const float out = outside(wx, wz);
    if (out < 4.0f) continue;
    if (out < 24.0f && r.value() < 0.6f) continue;
    if (std::abs(wx - riverCentre(wz)) < kRiverHalfWidth * 1.8f || std::abs(wx) < 9.0f) continue;
    if (std::hypot(wx - kBathhouseX, wz - kBathhouseZ) < kPadBlend) continue;  // none through its walls
    n.y = data->getInterpolatedHeight(n.x, n.z) / kSize.y;
    TreeInstance t;
    t.position = n;
    const float kind = r.value();
    t.prototypeIndex = kind < 0.3f ? 0 : kind < 0.75f ? 1 : 2;
    t.heightScale = r.range(0.85f, 1.2f);
    t.widthScale = t.heightScale * r.range(0.85f, 1.1f);
    t.rotation = r.range(0.0f, glm::two_pi<float>());
    trees.push_back(t);
  }
  data->setTreeInstances(std::move(trees));
  return data;
}

Template villageTerrain() {
  return {
      "VillageTerrain", [](GameObject& root) {
        Terrain& terrain = root.add<Terrain>();
        terrain.terrainData = makeTerrainData();
        terrain.treeDistance = 220.0f;
        auto snowMaterial = std::make_shared<Material>("Terrain", "SnowTerrain");
        snowMaterial->color = glm::vec4(1.0f);
        terrain.materialTemplate = snowMaterial;

        // The walkable middle, sampled from the same heights.
        GameObject& ground = kit::child(root, "Walkable", {200.0f - kWalk, 0.0f, 200.0f - kWalk});
        constexpr int kSamples = 121;
        std::vector<float> hs(size_t(kSamples) * kSamples);
        for (int z = 0; z < kSamples; ++z)
          for (int x = 0; x < kSamples; ++x) {
            const float wx = -kWalk + 2.0f * kWalk * float(x) / float(kSamples - 1);
            const float wz = -kWalk + 2.0f * kWalk * float(z) / float(kSamples - 1);
            hs[size_t(z) * kSamples + x] = groundHeight(wx, wz) + kRiverDepth;
          }
        ground.add<TerrainCollider>().setHeights(kSamples, kSamples, {2 * kWalk, 2 * kWalk}, std::move(hs));
        // The ice is flat and walkable over the whole river.
        GameObject& ice = kit::child(root, "Ice", {200.0f + kRiverX, kRiverDepth - 0.55f, 200.0f});
        ice.add<BoxCollider>().size = {kRiverHalfWidth * 2.0f + 6.0f, 0.2f, 2.0f * kWalk};
        MeshBuilder b;
        b.box({0, 0.1f, 0}, {kRiverHalfWidth * 2.2f, 0.04f, 2.0f * kWalk}, {0.62f, 0.78f, 0.9f, 1.0f});
        kit::paint(ice, b, "RiverIce");
        for (int side = 0; side < 4; ++side) {
          const bool alongX = side < 2;
          const float s = (side % 2 == 0) ? -1.0f : 1.0f;
          glm::vec3 at{200.0f, 10.0f + kRiverDepth, 200.0f};
          (alongX ? at.z : at.x) += s * (kWalk - 6.0f);
          GameObject& wall = kit::child(root,
                                        side == 0   ? "EdgeSouth"
                                        : side == 1 ? "EdgeNorth"
                                        : side == 2 ? "EdgeWest"
                                                    : "EdgeEast",
                                        at);
          wall.add<BoxCollider>().size =
              alongX ? glm::vec3{2 * kWalk, 20.0f, 1.0f} : glm::vec3{1.0f, 20.0f, 2 * kWalk};
        }
      }};
}

}  // namespace
YOLKA_PREFAB(VillageTerrain, villageTerrain);
}  // namespace yolka

// The winter dress of a village scene: the director (snow on the terrain and its
// trees, the snowfall round the world camera, the roof mask), the instanced tree
// renderer (child "Trees") and the weather guard (child "Weather"). A layout
// links them to its terrain, snowfall and any rain:
//
//   place WinterWorld /Winter at 0,0,0
//   link /Winter@NewYearEnvironment.terrain /Terrain
//   link /Winter@NewYearEnvironment.snowfall /Snowfall
//   link /Winter/Trees@UniformTreeDistanceLOD.terrain /Terrain
//   link /Winter/Weather@WinterWeatherGuard.rainAndThunderRoots /Rain
//
// The terrain's tree prototypes are dressed by index: 0 small, 1 medium, 2 tall firs.
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Terrain.h"
#include "game/environment/NewYearEnvironment.h"
#include "game/environment/UniformTreeDistanceLOD.h"
#include "game/environment/WinterWeatherGuard.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {

Template winterWorld() {
  return {"WinterWorld", [](GameObject& root) {
            NewYearEnvironment& d = root.add<NewYearEnvironment>();
            d.snowLayer = std::make_shared<TerrainLayer>();
            d.snowLayer->name = "WinterSnow";
            d.snowLayer->diffuseColor = {0.93f, 0.96f, 1.0f, 1.0f};
            d.snowLayer->smoothness = 0.2f;
            d.snowTerrainMaterial = std::make_shared<Material>("Terrain", "WinterSnowTerrain");
            d.snowyTreePrefabs = {PrefabLibrary::make("SnowyFirSmall"), PrefabLibrary::make("SnowyFir"),
                                  PrefabLibrary::make("SnowyFirTall")};
            kit::child(root, "Trees").add<UniformTreeDistanceLOD>();
            kit::child(root, "Weather").add<WinterWeatherGuard>();
          }};
}

}  // namespace
YOLKA_PREFAB(WinterWorld, winterWorld);
}  // namespace yolka

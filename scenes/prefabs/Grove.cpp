// A grove painted as terrain trees and turned into ordinary objects when the
// scene starts: its terrain holds the painting only (switched off, it draws no
// ground and is never the scene's active terrain), and ExtractTrees makes one
// snowy fir per painted tree, then empties the painting. The root is the
// painting's south-west corner; the grove is 12 m square.
#include <glm/gtc/constants.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Terrain.h"
#include "game/environment/ExtractTrees.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {

constexpr glm::vec3 kSize{12.0f, 10.0f, 12.0f};

Template grove() {
  return {"Grove", [](GameObject& root) {
            auto data = std::make_shared<TerrainData>();
            data->name = "GrovePainting";
            data->setHeightmapResolution(33);
            data->setSize(kSize);
            data->setTreePrototypes({TreePrototype{PrefabLibrary::make("SnowyFirSmall")},
                                     TreePrototype{PrefabLibrary::make("SnowyFir")}});
            // A loose ring round a clearing, as a hand would paint it.
            std::vector<TreeInstance> trees;
            Random r(1231);
            for (int k = 0; k < 9; ++k) {
              const float a = glm::two_pi<float>() * (float(k) + r.range(-0.2f, 0.2f)) / 9.0f;
              const float d = r.range(0.3f, 0.42f);
              TreeInstance t;
              t.position = glm::vec3(0.5f + d * std::cos(a), 0.0f, 0.5f + d * std::sin(a));
              t.prototypeIndex = k % 3 == 0 ? 1 : 0;
              t.heightScale = r.range(0.8f, 1.15f);
              t.widthScale = t.heightScale * r.range(0.9f, 1.1f);
              t.rotation = r.range(0.0f, glm::two_pi<float>());
              trees.push_back(t);
            }
            data->setTreeInstances(std::move(trees));
            Terrain& painting = root.add<Terrain>();
            painting.terrainData = data;
            painting.setEnabled(false);
            ExtractTrees& extract = root.add<ExtractTrees>();
            extract.terrain = painting;
            extract.removeTreesFromTerrain = true;
          }};
}

}  // namespace
YOLKA_PREFAB(Grove, grove);
}  // namespace yolka

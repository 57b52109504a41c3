/*
 * Reads the terrain's tree list once at start, spawns a scene object for each usable entry, and
 * optionally clears the list afterwards.
 */
#include "game/environment/ExtractTrees.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

void ExtractTrees::start() {
  if (!terrain) terrain = Terrain::activeTerrain();
  Terrain* t = terrain.get();
  if (!t || !t->terrainData) return;
  TerrainData& data = *t->terrainData;
  // Held by value, so the loop and the final count do not depend on the list emptied below.
  const std::vector<TreeInstance> trees = data.treeInstances();
  const std::vector<TreePrototype>& protos = data.treePrototypes();
  const glm::vec3 size = data.size();
  const glm::vec3 o = t->transform().position();
  Runtime& rt = runtime();
  for (const TreeInstance& ti : trees) {
    // An instance with an unknown prototype or an empty template is skipped, and the rest
    // continue.
    if (ti.prototypeIndex < 0 || ti.prototypeIndex >= int(protos.size())) continue;
    const Template& tmpl = protos[size_t(ti.prototypeIndex)].prefab;
    if (!tmpl) continue;
    // Instance positions are fractions of the terrain size: x = 0.5 on a terrain 500 wide lands
    // 250 from its origin. The rotation is in radians about the vertical axis.
    GameObject& copy =
        rt.instantiate(tmpl, o + ti.position * size, glm::angleAxis(ti.rotation, glm::vec3(0, 1, 0)));
    copy.transform().setLocalScale({ti.widthScale, ti.heightScale, ti.widthScale});
  }
  if (removeTreesFromTerrain) {
    data.setTreeInstances({});
    data.refreshPrototypes();
  }
  logInfo("Готово! Извлечено деревьев: " + std::to_string(trees.size()));
}

void ExtractTrees::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("terrain", terrain);
  v.field("removeTreesFromTerrain", removeTreesFromTerrain);
}

}  // namespace yolka

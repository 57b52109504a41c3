#pragma once
// Turns the trees painted on a terrain into ordinary scene objects at start:
// one copy of the prototype's template per tree instance, placed, turned and
// scaled like the instance. Can then empty the terrain's instance list, and
// reports the count to the log.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Terrain.h"

namespace yolka {

class ExtractTrees : public Component {
  YOLKA_COMPONENT(ExtractTrees)
 public:
  Ref<Terrain> terrain;  // optional: the scene's active terrain when missing
  bool removeTreesFromTerrain = false;

  void start() override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka

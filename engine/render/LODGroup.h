#pragma once
// Detail levels: level 0 is the most detailed. A level is shown while the
// object's height on screen (a fraction of the screen height) is at least its
// transition height; below the last level nothing is drawn.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace yolka {

struct LOD {
  float screenRelativeTransitionHeight = 0.0f;
  std::vector<Ref<Renderer>> renderers;
};

class LODGroup : public Component {
  YOLKA_COMPONENT(LODGroup)
 public:
  std::vector<LOD> lods;
  float size = 1.0f;  // object size in local units, used for the screen height

  int lodCount() const { return static_cast<int>(lods.size()); }
  // The level shown for a camera at distance with the given vertical field of view; -1 culled.
  int levelFor(float distance, float fieldOfViewDegrees) const;

  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka

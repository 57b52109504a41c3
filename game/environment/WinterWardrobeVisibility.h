#pragma once
// A winter wardrobe mesh that shows and hides with the skinned mesh it follows:
// enabled flag, forced-off flag, object layer and rendering-layer mask, copied
// after the frame's updates.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace yolka {

class WinterWardrobeVisibility : public Component {
  YOLKA_COMPONENT(WinterWardrobeVisibility)
 public:
  Ref<SkinnedMeshRenderer> source;
  Ref<SkinnedMeshRenderer> wardrobe;  // the renderer on this object, found when enabled

  void Sync();
  void onEnable() override;
  void lateUpdate() override { Sync(); }
  void reflect(Visitor& v) override;
};

}  // namespace yolka

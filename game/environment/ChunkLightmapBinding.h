#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace yolka {

// Makes the mesh renderer on its object use another renderer's lightmaps, over
// the whole lightmap texture (a chunk split from lightmapped geometry keeps its light).
class ChunkLightmapBinding : public Component {
  YOLKA_COMPONENT(ChunkLightmapBinding)
 public:
  Ref<MeshRenderer> source;

  void Apply();
  void awake() override;
  void onEnable() override { Apply(); }
  void start() override { Apply(); }
  void reflect(Visitor& v) override;
};

}  // namespace yolka

#pragma once
// Scene renderers: what the renderer itself draws for every camera whose
// culling mask holds the object's layer. The component's enabled flag is the
// renderer's enabled flag.

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"

namespace yolka {

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  // Submesh i is drawn with material i; extra materials draw the last submesh again.
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  // Hidden without being disabled (a culling system's switch).
  bool forceRenderingOff = false;
  uint32_t renderingLayerMask = 1;
  int lightmapIndex = -1;
  glm::vec4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
  int realtimeLightmapIndex = -1;
  glm::vec4 realtimeLightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

  std::shared_ptr<Material> sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials[0];
  }
  void setSharedMaterial(std::shared_ptr<Material> m) { sharedMaterials.assign(1, std::move(m)); }

  // The mesh this renderer draws (null when none).
  virtual const Mesh* drawnMesh() const = 0;
  // World-space bounds of the drawn mesh.
  Bounds worldBounds() const;
  // Visible to cameras: active, enabled and not forced off.
  bool isVisible() const { return isActiveAndEnabled() && !forceRenderingOff; }

  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;

 private:
  friend class StaticBatches;
  // Its place among the merged props (StaticBatches), -1 when drawn on its own.
  int staticMember_ = -1;

 public:
  bool mergedIntoStaticBatch() const { return staticMember_ >= 0; }
};

// Holds the mesh that a MeshRenderer on the same object draws.
class MeshFilter : public Component {
  YOLKA_COMPONENT(MeshFilter)
 public:
  std::shared_ptr<Mesh> sharedMesh;
  void reflect(Visitor& v) override;
};

class MeshRenderer : public Renderer {
  YOLKA_COMPONENT(MeshRenderer)
 public:
  const Mesh* drawnMesh() const override;
  MeshFilter* filter() const;
};

// Draws its own mesh (bind pose: the engine does not deform skins).
class SkinnedMeshRenderer : public Renderer {
  YOLKA_COMPONENT(SkinnedMeshRenderer)
 public:
  std::shared_ptr<Mesh> sharedMesh;
  const Mesh* drawnMesh() const override { return sharedMesh.get(); }
  void reflect(Visitor& v) override;
};

}  // namespace yolka

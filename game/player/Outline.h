#pragma once
// Outline: a child "Outline" that draws a copy of the object's mesh with the
// outline mask and fill materials. The copy carries smoothed normals (averaged
// over vertices that share a position) in texture-coordinate set 3, so the
// fill pass pushes a closed shell outwards even over hard edges.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace yolka {

class Outline : public Component {
  YOLKA_COMPONENT(Outline)
 public:
  static constexpr int kSmoothNormalsSet = 3;

  Ref<GameObject> outlineObject;
  Ref<MeshFilter> outlineFilter;
  Ref<MeshRenderer> outlineRenderer;

  bool Created() const { return !outlineObject.empty(); }
  bool Visible() const;
  void setVisible(bool on);

  // Builds the child (shown) from this object's mesh; false, with a log line, when
  // there is no mesh or a material is missing.
  bool Create();
  // Rebuilds the outline mesh after the source mesh changed.
  bool Recalculate();
  static std::vector<glm::vec3> CalculateNormals(const Mesh& mesh);
  // The outline mesh of a source mesh.
  static std::shared_ptr<Mesh> BuildMesh(const Mesh& source);

  void reflect(Visitor& v) override;

 private:
  void CreateOp() { Create(); }
  void RecalculateOp() { Recalculate(); }
  const Mesh* sourceMesh() const;
};

}  // namespace yolka

#pragma once
// Builds low-poly meshes from boxes, cones, cylinders and prisms, flat shaded
// with a colour per vertex; one submesh per material slot. Faces come out
// clockwise seen from outside, whatever order the corners are given in.
//
//   MeshBuilder b;
//   b.submesh(0).box({0, 1, 0}, {2, 2, 2}, wood);
//   b.submesh(1).prism(...);
//   std::shared_ptr<Mesh> house = b.build("House");

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace yolka {

class MeshBuilder {
 public:
  MeshBuilder& submesh(int index);

  // A triangle / quad facing away from `inside` (a point behind the face).
  void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, glm::vec4 ca, glm::vec4 cb,
                glm::vec4 cc);
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside, glm::vec4 color);

  MeshBuilder& box(glm::vec3 center, glm::vec3 size, glm::vec4 color,
                   glm::quat rotation = glm::quat(1, 0, 0, 0));
  // Axis along +y from base; apexColor tints the tip (snow on a fir tier). Without caps the
  // ends stay open: for parts whose ends are hidden inside others or under the ground.
  MeshBuilder& cone(glm::vec3 base, float radius, float height, int segments, glm::vec4 color,
                    glm::vec4 apexColor, bool cap = true);
  MeshBuilder& cylinder(glm::vec3 base, float radius, float height, int segments, glm::vec4 color,
                        bool caps = true);
  // A gable roof: ridge along x, over a footprint of size.x by size.z, rising height.
  MeshBuilder& prism(glm::vec3 base, glm::vec3 size, float height, glm::vec4 color, glm::vec4 gableColor);

  std::shared_ptr<Mesh> build(std::string name) const;

 private:
  void vertex(glm::vec3 p, glm::vec3 n, glm::vec4 c);

  std::vector<glm::vec3> positions_, normals_;
  std::vector<glm::vec4> colors_;
  std::vector<std::vector<uint32_t>> indices_{1};
  int current_ = 0;
};

}  // namespace yolka

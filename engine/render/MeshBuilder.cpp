/*
 * Collects triangles for simple solid shapes and turns them into a Mesh. The shape methods compute
 * corners and pass them through quad and triangle, which orient each face away from an inside
 * point, and vertex appends the results to shared arrays. Indices go to the submesh chosen last,
 * so submesh() has to come before the shapes meant for it. build() copies what has gathered into a
 * new mesh and leaves the builder unchanged.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace yolka {

// Creates missing slots up to index, and a negative index selects slot 0. Choosing an earlier slot
// again appends to it.
MeshBuilder& MeshBuilder::submesh(int index) {
  if (index < 0) index = 0;
  if (size_t(index) >= indices_.size()) indices_.resize(size_t(index) + 1);
  current_ = index;
  return *this;
}

void MeshBuilder::vertex(glm::vec3 p, glm::vec3 n, glm::vec4 c) {
  // Taken before the push, the size of positions_ is the index the new vertex will have. Corners
  // are not shared between triangles, which keeps the shading flat.
  indices_[current_].push_back(uint32_t(positions_.size()));
  positions_.push_back(p);
  normals_.push_back(n);
  colors_.push_back(c);
}

void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, glm::vec4 ca,
                           glm::vec4 cb, glm::vec4 cc) {
  glm::vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  // A triangle without area has no normal, so it is dropped before the division.
  if (len < 1e-9f) return;
  n /= len;
  // A normal pointing towards inside means the winding is reversed. For a = (0, 0, 0), b = (1, 0,
  // 0), c = (0, 0, 1) and inside = (0, -1, 0), n is (0, -1, 0) and the dot product -1, so b and c
  // swap and n becomes (0, 1, 0). The colours swap too, to stay with their corners.
  if (glm::dot(n, a - inside) < 0.0f) {
    std::swap(b, c);
    std::swap(cb, cc);
    n = -n;
  }
  vertex(a, n, ca);
  vertex(b, n, cb);
  vertex(c, n, cc);
}

// Splits along the diagonal from a to c, so the corners must follow the outline, in either
// direction.
void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside,
                       glm::vec4 color) {
  triangle(a, b, c, inside, color, color, color);
  triangle(a, c, d, inside, color, color, color);
}

MeshBuilder& MeshBuilder::box(glm::vec3 center, glm::vec3 size, glm::vec4 color, glm::quat r) {
  glm::vec3 h = size * 0.5f;
  glm::vec3 p[8];
  // Bits 0, 1 and 2 of i choose the positive side in x, y and z: corner 5 is +x, -y, +z. The faces
  // table relies on this numbering and lists its corners around the outline.
  for (int i = 0; i < 8; ++i)
    p[i] = center + r * glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                      {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (auto& f : faces) quad(p[f[0]], p[f[1]], p[f[2]], p[f[3]], center, color);
  return *this;
}

MeshBuilder& MeshBuilder::cone(glm::vec3 base, float radius, float height, int segments, glm::vec4 color,
                               glm::vec4 apexColor, bool cap) {
  segments = std::max(segments, 3);
  glm::vec3 apex = base + glm::vec3(0, height, 0);
  // A point on the axis within the cone, so the sides turn outwards.
  glm::vec3 inside = base + glm::vec3(0, height * 0.3f, 0);
  for (int i = 0; i < segments; ++i) {
    float a0 = glm::two_pi<float>() * i / segments, a1 = glm::two_pi<float>() * (i + 1) / segments;
    glm::vec3 p0 = base + glm::vec3(std::cos(a0), 0, std::sin(a0)) * radius;
    glm::vec3 p1 = base + glm::vec3(std::cos(a1), 0, std::sin(a1)) * radius;
    triangle(apex, p0, p1, inside, apexColor, color, color);
    // The cap lies in the base plane, so its reference point is placed above it to make it face
    // down.
    if (cap) triangle(base, p1, p0, base + glm::vec3(0, 1, 0), color, color, color);
  }
  return *this;
}

MeshBuilder& MeshBuilder::cylinder(glm::vec3 base, float radius, float height, int segments, glm::vec4 color,
                                   bool caps) {
  // Fewer than three segments would enclose no volume. With 8 segments and caps, the loop adds 12
  // vertices per segment, 96 in all.
  segments = std::max(segments, 3);
  glm::vec3 top = base + glm::vec3(0, height, 0);
  glm::vec3 mid = base + glm::vec3(0, height * 0.5f, 0);
  for (int i = 0; i < segments; ++i) {
    float a0 = glm::two_pi<float>() * i / segments, a1 = glm::two_pi<float>() * (i + 1) / segments;
    glm::vec3 d0(std::cos(a0) * radius, 0, std::sin(a0) * radius),
        d1(std::cos(a1) * radius, 0, std::sin(a1) * radius);
    quad(base + d0, base + d1, top + d1, top + d0, mid, color);
    if (!caps) continue;
    triangle(top, top + d0, top + d1, mid, color, color, color);
    triangle(base, base + d1, base + d0, mid, color, color, color);
  }
  return *this;
}

MeshBuilder& MeshBuilder::prism(glm::vec3 base, glm::vec3 size, float height, glm::vec4 color,
                                glm::vec4 gableColor) {
  glm::vec3 h(size.x * 0.5f, 0, size.z * 0.5f);
  glm::vec3 a = base + glm::vec3(-h.x, 0, -h.z), b = base + glm::vec3(h.x, 0, -h.z);
  glm::vec3 c = base + glm::vec3(h.x, 0, h.z), d = base + glm::vec3(-h.x, 0, h.z);
  // The ridge ends sit above the middles of the two x sides. The slopes take color, while the
  // gables and the underside take gableColor.
  glm::vec3 r0 = base + glm::vec3(-h.x, height, 0), r1 = base + glm::vec3(h.x, height, 0);
  glm::vec3 inside = base + glm::vec3(0, height * 0.3f, 0);
  quad(a, b, r1, r0, inside, color);
  quad(d, c, r1, r0, inside, color);
  triangle(a, d, r0, inside, gableColor, gableColor, gableColor);
  triangle(b, c, r1, inside, gableColor, gableColor, gableColor);
  quad(a, b, c, d, inside, gableColor);
  return *this;
}

std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
  auto m = std::make_shared<Mesh>(std::move(name));
  // Positions must come first, because the mesh checks the lengths of normals and colours and the
  // triangle indices against them.
  m->setVertices(positions_);
  m->setNormals(normals_);
  m->setColors(colors_);
  m->setSubMeshCount(int(indices_.size()));
  for (size_t s = 0; s < indices_.size(); ++s) m->setTriangles(indices_[s], int(s));
  return m;
}

}  // namespace yolka

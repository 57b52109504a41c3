/*
 * Tests, grows and transforms axis-aligned boxes stored as a centre and half sizes. Boxes that
 * only touch count as overlapping, and a point on a face as inside.
 */
#include "engine/core/Bounds.h"

#include <cmath>

#include <glm/common.hpp>

namespace yolka {

bool Bounds::contains(glm::vec3 p) const {
  const glm::vec3 d = glm::abs(p - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::intersects(const Bounds& o) const {
  const glm::vec3 d = glm::abs(o.center - center);
  const glm::vec3 e = extents + o.extents;
  return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

void Bounds::encapsulate(const Bounds& o) {
  *this = fromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
}

void Bounds::encapsulate(glm::vec3 p) {
  glm::vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

Bounds Bounds::transformed(const glm::mat4& m) const {
  Bounds b;
  b.center = glm::vec3(m * glm::vec4(center, 1.0f));
  glm::vec3 e(0.0f);
  // m[j][i] is column j, row i. Absolute values make the new box cover every turned corner:
  // extents (2, 1, 1) turned 90 degrees about z become (1, 2, 1).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
  b.extents = e;
  return b;
}

}  // namespace yolka

#pragma once
// An axis-aligned box as centre and half-extents, shared by physics and rendering
// (a component that reads colliders and renderers uses one type for both).

#include <cmath>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace yolka {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  static Bounds fromMinMax(glm::vec3 lo, glm::vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

  bool contains(glm::vec3 p) const {
    const glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool intersects(const Bounds& o) const {
    const glm::vec3 d = glm::abs(o.center - center);
    const glm::vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  void encapsulate(glm::vec3 p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void encapsulate(const Bounds& o) {
    *this = fromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
  }
  // The box around this one after transforming it by m.
  Bounds transformed(const glm::mat4& m) const {
    Bounds b;
    b.center = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
    b.extents = e;
    return b;
  }
};

}  // namespace yolka

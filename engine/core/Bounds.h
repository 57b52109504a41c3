#pragma once
// An axis-aligned box as centre and half-extents, in whatever space its user
// says. One type for the renderer and for physics, so a file may use both.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace yolka {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  bool contains(glm::vec3 p) const;
  bool intersects(const Bounds& o) const;
  void encapsulate(const Bounds& o);
  void encapsulate(glm::vec3 p);
  // The box around this one after transforming it by m.
  Bounds transformed(const glm::mat4& m) const;
  static Bounds fromMinMax(glm::vec3 lo, glm::vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

}  // namespace yolka

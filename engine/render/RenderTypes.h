#pragma once
// Small value types shared by the rendering headers.

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace yolka {

enum class ShadowCastingMode : int { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
enum class LightProbeUsage : int { Off = 0, BlendProbes = 1 };

// Axis-aligned box: centre and half-extents.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  void encapsulate(glm::vec3 p);
  // The box around this one after transforming it by m.
  Bounds transformed(const glm::mat4& m) const;
};

// Layer masks: bit n stands for object layer n (0..31).
constexpr uint32_t kEverythingMask = 0xffffffffu;
constexpr bool layerInMask(int layer, uint32_t mask) {
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace yolka

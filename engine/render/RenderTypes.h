#pragma once
// Small value types shared by the rendering headers.

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Bounds.h"

namespace yolka {

enum class ShadowCastingMode : int { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
enum class LightProbeUsage : int { Off = 0, BlendProbes = 1 };

// Layer masks: bit n stands for object layer n (0..31).
constexpr uint32_t kEverythingMask = 0xffffffffu;
constexpr bool layerInMask(int layer, uint32_t mask) {
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace yolka

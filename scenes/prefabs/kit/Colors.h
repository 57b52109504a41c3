#pragma once
// Colours the story screens share.

#include <glm/vec4.hpp>

namespace yolka::kit {
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};  // a dark card behind text
}  // namespace yolka::kit

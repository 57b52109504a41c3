#pragma once
// The sandbox yard's gently rolling ground: a height for a point, so that
// things can be set down on it.

namespace yolka::kit {
float rollingGroundHeight(float x, float z);
}  // namespace yolka::kit

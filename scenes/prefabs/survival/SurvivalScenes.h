#pragma once
// The survival mode's build indices: 2 the choice between the two games,
// 3 pie survival, 4 the walker game. Each game's panel restarts it by its index.

namespace yolka::survival {
inline constexpr int kChoiceScene = 2;
inline constexpr int kPiesScene = 3;
inline constexpr int kWalkersScene = 4;
}  // namespace yolka::survival

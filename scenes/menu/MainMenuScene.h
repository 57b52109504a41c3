#pragma once

namespace yolka {
class Runtime;
namespace menu {
// Build index 0, "menu": the main menu and its screens.
void build(Runtime& rt);
// The build index the story button starts.
inline constexpr int kStoryScene = 1;
}  // namespace menu
}  // namespace yolka

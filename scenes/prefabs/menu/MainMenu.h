#pragma once
// The main menu (prefab MainMenu) and its view (MenuCamera), placed by
// scenes/layouts/menu.scene at build index 0.

namespace yolka::menu {
// The build index the story button starts.
inline constexpr int kStoryScene = 1;
}  // namespace yolka::menu

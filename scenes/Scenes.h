#pragma once

namespace yolka {
class SceneManager;

// Registers every scene of the game: the build indices 0..5 and the test scenes by name.
void registerScenes(SceneManager& scenes);
}  // namespace yolka

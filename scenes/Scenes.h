#pragma once
// The scene registry: every scene of the game by build index and name, each a
// layout file scenes/layouts/<name>.scene read when the scene loads (so `load`
// in the console re-reads the file).

#include <span>

namespace yolka {
class SceneManager;

struct SceneListing {
  int buildIndex;    // -1: loaded by name only (tool scenes)
  const char* name;  // also the layout file's name, without ".scene"
};

// The game's scenes, in build-index order, then the tool scenes.
std::span<const SceneListing> sceneListing();

// Registers every listed scene with its layout.
void registerScenes(SceneManager& scenes);
}  // namespace yolka

#pragma once
// The scene registry: every scene of the game by build index and name. A scene
// is a layout file scenes/layouts/<file> read when the scene loads (so `load`
// in the console re-reads it), or, until it is rewritten as one, a builder in code.

#include <span>

namespace yolka {
class Runtime;
class SceneManager;

struct SceneListing {
  int buildIndex;  // -1: loaded by name only (tool scenes)
  const char* name;
  const char* layout;          // "story-test.scene" (several, space-separated, read in order), or nullptr
  void (*build)(Runtime& rt);  // the code builder when there is no layout
};

// The game's scenes, then the tool scenes.
std::span<const SceneListing> sceneListing();

// Registers every listed scene.
void registerScenes(SceneManager& scenes);
}  // namespace yolka

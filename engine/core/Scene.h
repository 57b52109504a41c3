#pragma once
// Scenes are registered with a build index and a name and built in code.
// Loading by either takes effect at the end of the frame; persistent objects
// survive; activeSceneChanged announces each change.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"

namespace yolka {

class Runtime;

struct Scene {
  int buildIndex = -1;  // -1: registered by name only
  std::string name;
  int handle = 0;  // 0: no scene yet
  bool valid() const { return handle != 0; }
};

using SceneBuilder = std::function<void(Runtime&)>;

class SceneManager {
 public:
  struct Entry {
    int buildIndex;
    std::string name;
    SceneBuilder build;
  };

  explicit SceneManager(Runtime& rt) : rt_(rt) {}

  // buildIndex -1 registers by name only. A second entry with the same index or name replaces the first.
  void add(int buildIndex, std::string name, SceneBuilder build);
  const std::vector<Entry>& entries() const { return entries_; }
  const Entry* find(int buildIndex) const;
  const Entry* find(std::string_view name) const;

  // Queued for the end of the frame; false (and a log line) for an unknown scene.
  bool load(int buildIndex);
  bool load(std::string_view name);
  // Unloads the current scene and builds the next one at once (start-up, tests).
  bool loadNow(int buildIndex);
  bool loadNow(std::string_view name);

  const Scene& active() const { return active_; }
  bool loadPending() const { return pending_ >= 0; }

  Signal<const Scene&, const Scene&> activeSceneChanged;

 private:
  friend class Runtime;
  void applyPending();
  void switchTo(const Entry& e);

  Runtime& rt_;
  std::vector<Entry> entries_;
  int pending_ = -1;  // index into entries_
  Scene active_;
  int nextHandle_ = 1;
};

}  // namespace yolka

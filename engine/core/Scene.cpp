/*
 * Keeps the list of buildable scenes and swaps the running one. A load only records a position in
 * entries_; applyPending later turns it into a switch, and loadNow does both in one call. The
 * switch unloads, renews active_, builds and then announces, in that order.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace yolka {

void SceneManager::add(int buildIndex, std::string name, SceneBuilder build) {
  // The first match is overwritten in its own slot, so positions do not shift and a pending_ set
  // earlier still points at the same slot.
  for (auto& e : entries_) {
    if ((buildIndex >= 0 && e.buildIndex == buildIndex) || e.name == name) {
      e = Entry{buildIndex, std::move(name), std::move(build)};
      return;
    }
  }
  entries_.push_back(Entry{buildIndex, std::move(name), std::move(build)});
}

const SceneManager::Entry* SceneManager::find(int buildIndex) const {
  if (buildIndex < 0) return nullptr;
  for (auto& e : entries_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::find(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

bool SceneManager::load(int buildIndex) {
  const Entry* e = find(buildIndex);
  if (!e) {
    logError("no scene with build index " + std::to_string(buildIndex) + "; the current scene stays");
    return false;
  }
  pending_ = static_cast<int>(e - entries_.data());
  return true;
}

bool SceneManager::load(std::string_view name) {
  const Entry* e = find(name);
  if (!e) {
    logError("no scene named '" + std::string(name) + "'; the current scene stays");
    return false;
  }
  pending_ = static_cast<int>(e - entries_.data());
  return true;
}

bool SceneManager::loadNow(int buildIndex) {
  if (!load(buildIndex)) return false;
  applyPending();
  return true;
}

bool SceneManager::loadNow(std::string_view name) {
  if (!load(name)) return false;
  applyPending();
  return true;
}

void SceneManager::applyPending() {
  if (pending_ < 0) return;
  const Entry e = entries_[static_cast<size_t>(pending_)];  // a copy: the builder may register scenes
  // Cleared before the switch, so a load requested by the builder or a listener stays queued.
  pending_ = -1;
  switchTo(e);
}

void SceneManager::switchTo(const Entry& e) {
  rt_.unloadScene();
  const Scene previous = active_;
  active_ = Scene{e.buildIndex, e.name, nextHandle_++};
  {
    Runtime::BuildScope scope(rt_);
    try {
      if (e.build) e.build(rt_);
    } catch (const std::exception& ex) {
      // What was built before the exception stays, and the scene still becomes active and is
      // announced.
      logError("scene '" + e.name + "': build stopped: " + ex.what());
    }
  }
  activeSceneChanged.emit(previous, active_);
}

}  // namespace yolka

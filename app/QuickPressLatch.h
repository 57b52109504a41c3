#pragma once
// A key or mouse button pressed and released between two frames would never be
// seen down by a toolkit that reads the held state once a frame (Dear ImGui's
// KeysDown / MouseDown): a quick Enter in the console was lost and the next line
// glued to it. The latch keeps such a release back until that frame has run.

#include <algorithm>
#include <vector>

namespace yolka {

class QuickPressLatch {
 public:
  void down(int key) {
    if (std::find(downThisFrame_.begin(), downThisFrame_.end(), key) == downThisFrame_.end())
      downThisFrame_.push_back(key);
    std::erase(heldBack_, key);  // pressed again: the held-back release is void
  }

  // True: apply the release now. False: the key went down since the last frame;
  // its release waits for frameDone.
  bool up(int key) {
    if (std::find(downThisFrame_.begin(), downThisFrame_.end(), key) == downThisFrame_.end()) return true;
    if (std::find(heldBack_.begin(), heldBack_.end(), key) == heldBack_.end()) heldBack_.push_back(key);
    return false;
  }

  // After the toolkit's frame: release(key) for each held-back release.
  template <class F>
  void frameDone(F&& release) {
    downThisFrame_.clear();
    for (int key : heldBack_) release(key);
    heldBack_.clear();
  }

 private:
  std::vector<int> downThisFrame_;
  std::vector<int> heldBack_;
};

}  // namespace yolka

/*
 * Turns engine callbacks into text that tests can compare. Each hook appends "label:hook" to one
 * journal shared by all recorders, and entries() filters it down to the labels for one hook. The
 * journal outlives any world, so a test must clear it before it counts.
 */
#pragma once
// A component that writes every hook it gets into a shared journal.

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace yolka::test {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Component {
  YOLKA_COMPONENT(Recorder)
 public:
  std::string label = "?";

  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

 protected:
  void note(const char* hook) { journal().push_back(label + ":" + hook); }
};

class EarlyRecorder : public Recorder {
  YOLKA_COMPONENT(EarlyRecorder)
 public:
  // The lower number runs first, so this one comes before a plain Recorder and the one at 50 comes
  // after.
  static constexpr int kExecutionOrder = -1000;
};

class LateRecorder : public Recorder {
  YOLKA_COMPONENT(LateRecorder)
 public:
  static constexpr int kExecutionOrder = 50;
};

// The entries of the journal that end with ":hook", in order, as labels.
inline std::vector<std::string> entries(const std::string& hook) {
  std::vector<std::string> out;
  // The colon makes the whole hook name match: "late1:awake" gives "late1" for "awake".
  const std::string suffix = ":" + hook;
  for (auto& e : journal())
    if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(e.substr(0, e.size() - suffix.size()));
  return out;
}

}  // namespace yolka::test

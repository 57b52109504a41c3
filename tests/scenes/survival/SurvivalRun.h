#pragma once
// A survival scene as the headless runner builds it (seed 1, 60 frames a
// second), driven through the console as a QA script would, with a hand on
// the player where a script would need a finger: facing a creature, walking.

#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>

#include "app/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/HeadlessScenes.h"

namespace yolka::test {

struct SurvivalRun {
  MemoryPrefStore prefs;
  Runtime rt;
  Console console{rt, prefs};
  std::ostringstream out, err;
  int errors = 0;
  std::string errorText;

  explicit SurvivalRun(const char* scene) {
    Prefs::use(&prefs);
    setLogSink([this](LogLevel level, std::string_view line) {
      std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", int(line.size()),
                   line.data());
      if (level != LogLevel::Error) return;
      ++errors;
      errorText.append(line).push_back('\n');
    });
    openHeadlessScenes(rt);
    EXPECT_TRUE(rt.scenes().loadNow(scene));
    driveFromConsole(console, rt);
  }
  ~SurvivalRun() {
    setLogSink({});
    Prefs::use(nullptr);
  }

  // Runs the lines; every expectation in them must hold.
  void run(const std::string& script) {
    std::istringstream in(script);
    const Console::Status s = console.runScript(in, out, err);
    EXPECT_EQ(s, Console::Status::Ok) << script << "\n" << out.str() << err.str();
  }
  double number(const std::string& field) {
    std::string error;
    auto v = console.read(field, error);
    EXPECT_TRUE(v && v->isNumber()) << field << ": " << error;
    return v ? v->number() : NAN;
  }
  bool flag(const std::string& field) {
    std::string error;
    auto v = console.read(field, error);
    EXPECT_TRUE(v.has_value()) << field << ": " << error;
    return v && v->kind == Value::Kind::Bool && v->b;
  }
  void frames(int n) {
    for (int k = 0; k < n; ++k) rt.step(1.0f / 60.0f);
  }

  // Live root objects with this name.
  std::vector<GameObject*> named(std::string_view name) const {
    std::vector<GameObject*> roots, found;
    rt.rootObjects(roots);
    for (GameObject* g : roots)
      if (!g->destroying() && g->name() == name) found.push_back(g);
    return found;
  }
  GameObject& player() { return *rt.findPath("/Player"); }
  // Turns the player (and his view level) towards p.
  void face(glm::vec3 p) {
    Transform& t = player().transform();
    const glm::vec3 d = p - t.position();
    t.setEulerAngles({0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f});
  }
};

}  // namespace yolka::test

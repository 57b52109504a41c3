// Every registered scene, built as the game builds it, runs 60 headless frames
// under --strict: no bad layout line, no empty required reference, no failing
// hook or routine; and one with walkers finds its navigation mesh kept beside
// its layout, current. New scenes are picked up from the registry.

#include <gtest/gtest.h>

#include <string>

#include "scenes/Scenes.h"
#include "tests/support/RunYolka.h"

namespace yolka::test {
namespace {

class EveryRegisteredScene : public ::testing::TestWithParam<SceneListing> {};

TEST_P(EveryRegisteredScene, RunsSixtyFramesStrict) {
  const RunResult r =
      runYolka(std::string("--headless --strict --prefs :memory: --frames 60 --scene ") + GetParam().name);
  EXPECT_EQ(r.code, 0) << GetParam().name << ":\n" << r.out;
  // A scene with walkers reads its navigation mesh back from beside its layout instead of baking it.
  EXPECT_EQ(r.out.find("baked afresh"), std::string::npos)
      << GetParam().name << ": its kept navigation mesh was missing or stale; this run saved a new one, "
      << "commit scenes/layouts/" << GetParam().name << ".nav\n"
      << r.out;
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryRegisteredScene,
                         ::testing::ValuesIn(sceneListing().begin(), sceneListing().end()),
                         [](const auto& test) {
                           std::string n = test.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace yolka::test

// What a phone's GPU is asked to draw in the village's start view, read from `stats` as a
// developer reads it: the main pass and the shadow pass together stay within 150 draw calls at
// the default quality, once the still props are merged (half a second in), and the 3D view
// is drawn below the screen's size.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/RunYolka.h"

namespace yolka::test {
namespace {

TEST(VillageDraws, TheStartViewTakesAtMost150DrawCallsWithItsShadows) {
  const RunResult r = runYolka("--headless --prefs :memory: --scene village --script -", "wait 2\nstats\n");
  ASSERT_EQ(r.code, 0) << r.out;
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(r.out, m,
                        std::regex(R"(frame [0-9.]+ ms, ([0-9]+) draw calls, .*; shadow pass ([0-9]+) )"
                                   R"(draw calls, [0-9]+ triangles; 3D ([0-9]+)x([0-9]+))")))
      << r.out;
  const int main = std::stoi(m[1]), shadow = std::stoi(m[2]);
  EXPECT_LE(main + shadow, 150) << r.out;
  EXPECT_GT(main, 20) << "the village is drawn at all";
  EXPECT_LT(std::stoi(m[3]), 1280) << "the default level draws the 3D view scaled";
  EXPECT_LT(std::stoi(m[4]), 720);
}

}  // namespace
}  // namespace yolka::test

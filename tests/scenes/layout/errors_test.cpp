// What a bad layout line says, finished: a value that does not fit names what the
// field takes, and a missing prefab's follow-on errors are one line.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "scenes/LayoutLoader.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// ProbeBox (layout_test.cpp) holds a Probe: speed (float), target (required reference).
TEST(LayoutErrors, AValueThatDoesNotFitNamesWhatTheFieldTakes) {
  const struct {
    const char* value;
    const char* says;
  } kCases[] = {
      {"\"fast\"", "\"fast\" does not fit; the field takes a number (32-bit float)"},
      {"1,2", "1,2 does not fit; the field takes a number (32-bit float)"},
  };
  for (const auto& c : kCases) {
    TestWorld w;
    LogCapture log;
    runLayout(w.rt,
              "place ProbeBox /P at 0,0,0\nlink /P@Probe.target /P\nset /P@Probe.speed " +
                  std::string(c.value) + "\n",
              "main.scene");
    EXPECT_TRUE(log.contains("main.scene:3: set /P@Probe.speed: " + std::string(c.says))) << log.text();
  }
}

TEST(LayoutErrors, AMissingPrefabsFollowOnLinesAreOneLine) {
  TestWorld w;
  LogCapture log;
  const int bad = runLayout(w.rt,
                            "place ProbeBox /P at 0,0,0\n"
                            "place NoSuchThing /B at 0,0,0\n"
                            "place Mark /B/C at 0,0,0\n"
                            "set /B/C@Transform.localPosition 1,2,3\n"
                            "link /P@Probe.target /B\n"
                            "set /P@Probe.speed \"fast\"\n"  // a fault of its own: still told
                            "link /P@Probe.seat /P\n",
                            "main.scene");
  EXPECT_EQ(bad, 5) << log.text();  // every bad line still counts
  EXPECT_TRUE(log.contains("main.scene:2: no prefab NoSuchThing")) << log.text();
  EXPECT_TRUE(
      log.contains("main.scene:2: and 3 later lines that name /B or what it would hold, skipped with it"))
      << log.text();
  EXPECT_TRUE(log.contains("main.scene:6: set /P@Probe.speed")) << log.text();
  EXPECT_FALSE(log.contains("main.scene:3")) << log.text();
  EXPECT_FALSE(log.contains("Probe.target is empty")) << log.text();  // empty only because /B is missing
  EXPECT_EQ(log.lines(), 3) << log.text();
}

}  // namespace
}  // namespace yolka::test

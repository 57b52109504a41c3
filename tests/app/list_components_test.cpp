// yolka --list-components: a designer goes from a layout's @Type to its file and fields.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/RunYolka.h"

namespace {
namespace fs = std::filesystem;
using yolka::test::RunResult;
using yolka::test::runYolka;

// Runs the executable with --list-components and checks the text it prints. A class line starts at
// the margin and names its file; the indented lines under it are its fields and operations. One
// test walks the whole listing, the other asks for a single class and then for a name that is not
// there.
TEST(ListComponents, EveryClassNamesAFileThatExists) {
  RunResult r = runYolka("--list-components");
  ASSERT_EQ(r.code, 0) << r.out;
  std::istringstream lines(r.out);
  int classes = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == ' ') continue;
    ++classes;
    // The path follows the first double space, so "AI  game/story/..." is cut from index 4.
    // Without a double space, npos + 2 wraps round to 1.
    const std::string file = line.substr(line.find("  ") + 2);
    EXPECT_TRUE(fs::exists(fs::path(YOLKA_SOURCE_ROOT) / file)) << line;
  }
  // An empty listing would pass the loop above without a single check.
  EXPECT_GT(classes, 100);
}

// Fields in declaration order with type, default, required or optional and the header's gloss.
TEST(ListComponents, AClassShowsItsFieldsDefaultsAndOperations) {
  RunResult r = runYolka("--list-components AI");
  ASSERT_EQ(r.code, 0) << r.out;
  for (const char* line : {
           "AI  game/story/",
           "  distPirozhok: float = 10\n",
           "  player1: Ref<GameObject> = null, optional  // chase target",
           "  voice: Ref<randomVoiceLizard> = null, required\n",
           "  isLay: bool = false  // knocked down",
           "  op deathPlayer()\n",
       })
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  EXPECT_EQ(r.out.find("GameController"), std::string::npos) << "only the class asked for";

  RunResult none = runYolka("--list-components NoSuchThing");
  EXPECT_EQ(none.code, 2);
  EXPECT_NE(none.out.find("no component 'NoSuchThing'"), std::string::npos) << none.out;
}

}  // namespace

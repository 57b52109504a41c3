// `save` writes what the console set back into the scene's layout: the lines that
// hold those values change in place, every other line stays as it was.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunYolka.h"

namespace {
namespace fs = std::filesystem;
using yolka::test::RunResult;
using yolka::test::runYolka;

// Gives the lines without their newlines, blank ones included. A file that cannot be opened reads
// as no lines at all.
std::vector<std::string> fileLines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// A copy of the game's layouts to edit, the village's Yarel line carrying a comment.
fs::path layoutsCopy(const std::string& name) {
  // The process id keeps parallel runs apart and the name keeps the tests of one run apart, so
  // none edits another's copy.
  const fs::path dir = fs::temp_directory_path() / ("yolka-save-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::copy(fs::path(YOLKA_SOURCE_ROOT) / "scenes" / "layouts", dir, fs::copy_options::recursive);
  std::vector<std::string> lines = fileLines(dir / "village.scene");
  // The match is on the whole line: if the layout's Yarel line reads differently, no comment is
  // added and the moved-object test fails on its expected line.
  for (std::string& l : lines)
    if (l == "place Yarel /Yarel at 5,0,-44") l += "   # by the stable";
  // Opening for output empties the file, which is why its lines were read first. The stream closes
  // on return, so the text is on disk before a caller starts yolka.
  std::ofstream out(dir / "village.scene");
  for (const std::string& l : lines) out << l << "\n";
  return dir;
}

// Lines of b that differ from a's at the same place (same length expected).
std::vector<std::string> changed(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // Compares by position up to the longer length: with three lines in a and two in b, the third is
  // reported as "(gone)". An inserted line shifts the ones after it, so they show up as changed
  // too.
  std::vector<std::string> out;
  for (size_t k = 0; k < std::max(a.size(), b.size()); ++k)
    if (k >= a.size() || k >= b.size() || a[k] != b[k]) out.push_back(k < b.size() ? b[k] : "(gone)");
  return out;
}

TEST(LayoutSave, AMovedObjectIsSavedOnItsPlaceLineAndLoadsBack) {
  // The scene is loaded from dir and saved into out, so the test can tell the written file from
  // the one it was read from.
  const fs::path dir = layoutsCopy("moved"),
                 out = fs::temp_directory_path() / ("yolka-saved-" + std::to_string(::getpid()));
  fs::remove_all(out);
  // A full copy, not just an empty folder, because the second run uses it as its layouts
  // directory.
  fs::copy(dir, out, fs::copy_options::recursive);
  const std::vector<std::string> before = fileLines(dir / "village.scene");
  RunResult r =
      runYolka("--headless --scene 1 --prefs :memory: --layouts " + dir.string() + " --script -",
               "set /Yarel@Transform.localPosition 1,0,1\nsave " + (out / "village.scene").string() + "\n");
  ASSERT_EQ(r.code, 0) << r.out;
  // Just the coordinates differ, from 5,0,-44 to 1,0,1; the spacing and the trailing comment on
  // the line must survive.
  EXPECT_EQ(changed(before, fileLines(out / "village.scene")),
            std::vector<std::string>{"place Yarel /Yarel at 1,0,1   # by the stable"});
  EXPECT_EQ(fileLines(dir / "village.scene"), before);  // save FILE leaves the scene's own file alone

  // A second process shares no memory with the first, so the position it prints must come from the
  // saved file.
  RunResult back = runYolka("--headless --scene 1 --prefs :memory: --layouts " + out.string() + " --script -",
                            "get /Yarel@Transform.localPosition\n");
  EXPECT_EQ(back.code, 0) << back.out;
  EXPECT_NE(back.out.find("/Yarel@Transform.localPosition = 1,0,1\n"), std::string::npos) << back.out;
  fs::remove_all(dir);
  fs::remove_all(out);
}

TEST(LayoutSave, SetAndLinkLinesChangeInPlaceAndNewValuesGoAtTheEnd) {
  const fs::path dir = layoutsCopy("fields");
  const std::vector<std::string> before = fileLines(dir / "village.scene");
  // Five values are set but four lines are expected to differ: three rewritten in place and one
  // appended. The stove link is set to what it already held and must leave no trace. A save
  // without a file name writes back to the layout that was loaded.
  RunResult r = runYolka("--headless --scene 1 --prefs :memory: --layouts " + dir.string() + " --script -",
                         "set /House/Start@gamestartscript.gcont false\n"
                         "set /Yard/Toilet@ToiletController.BUMKO /Dovan\n"
                         "set /House/Start@gamestartscript.pechka /House/Stove@Pechka\n"  // what it held
                         "set @AI.distPirozhok 2.75\n"
                         "set /Bumko@Transform.localEulerAngles 0,90,0\n"
                         "save\n");
  ASSERT_EQ(r.code, 0) << r.out;
  const std::vector<std::string> after = fileLines(dir / "village.scene");
  // Exactly one line is added. This must hold before going on, as the comparison below cuts off
  // the last line and would be invalid on an empty vector.
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(changed(before, std::vector<std::string>(after.begin(), after.end() - 1)),
            (std::vector<std::string>{"set /House/Start@gamestartscript.gcont false",
                                      "link /Yard/Toilet@ToiletController.BUMKO /Dovan",
                                      "place Bumko /Bumko at 36,0,26 yaw 90"}));
  // The console command named no object, yet the saved line carries the full path /Bumko.
  EXPECT_EQ(after.back(), "set /Bumko@AI.distPirozhok 2.75");

  // The saved scene loads with the edits.
  RunResult back =
      runYolka("--headless --scene 1 --prefs :memory: --layouts " + dir.string() + " --script -",
               "get /House/Start@gamestartscript.gcont\nget /Bumko@AI.distPirozhok\n"
               "get /Yard/Toilet@ToiletController.BUMKO\nget /Bumko@Transform.localEulerAngles\n");
  EXPECT_EQ(back.code, 0) << back.out;
  for (const char* want :
       {"gcont = false", "distPirozhok = 2.75", "BUMKO = /Dovan", "localEulerAngles = 0,90,0"})
    EXPECT_NE(back.out.find(want), std::string::npos) << want << "\n" << back.out;

  // The new value 3 exists just in that run: the save fails, the exit code reports it, and the
  // layout must still hold 2.75.
  RunResult refused =
      runYolka("--headless --scene 1 --prefs :memory: --layouts " + dir.string() + " --script -",
               "set @AI.distPirozhok 3\nsave /nonexistent/dir/village.scene\n");
  EXPECT_EQ(refused.code, 2) << refused.out;
  EXPECT_NE(refused.out.find("cannot write /nonexistent/dir/village.scene"), std::string::npos)
      << refused.out;
  EXPECT_EQ(fileLines(dir / "village.scene"), after);
  fs::remove_all(dir);
}

}  // namespace

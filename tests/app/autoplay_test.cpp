// The autoplay bot plays the village night through the executable, as CI and a
// developer run it: on level 2 it must finish within half an hour of game time
// with the record stored and no error line; levels 0 and 4 check what it reports.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/RunYolka.h"

namespace {
namespace fs = std::filesystem;

using yolka::test::RunResult;
using yolka::test::runYolka;

// The bot's report line, or empty.
std::string reportOf(const std::string& out) {
  std::smatch m;
  return std::regex_search(out, m, std::regex("autoplay: [^\n]*")) ? m.str() : std::string();
}

// The night clock of a report, in seconds; -1 when it has none.
int clockSeconds(const std::string& report) {
  std::smatch m;
  if (!std::regex_search(report, m, std::regex(R"re((at|in) (\d\d):(\d\d))re"))) return -1;
  return std::stoi(m[2]) * 60 + std::stoi(m[3]);
}

TEST(Autoplay, FinishesTheVillageNightOnLevelTwoAndStoresTheRecord) {
  const fs::path db = fs::temp_directory_path() / ("yolka-autoplay-" + std::to_string(::getpid()) + ".db");
  fs::remove(db);
  // A fresh store: the difficulty is the default, 2.
  const RunResult night =
      runYolka("--headless --scene 1 --autoplay --seed 1 --strict --prefs " + db.string());
  const std::string report = reportOf(night.out);
  EXPECT_EQ(night.code, 0) << night.out;
  EXPECT_NE(report.find("finished the night in"), std::string::npos) << night.out;
  EXPECT_NE(report.find("on level 2"), std::string::npos) << report;
  const int took = clockSeconds(report);
  EXPECT_GT(took, 0) << report;
  EXPECT_LE(took, 30 * 60) << report;
  EXPECT_EQ(night.out.find("error"), std::string::npos) << night.out;

  const RunResult keys = runYolka("--headless --prefs " + db.string() + " --script -",
                                  "prefs get slzh2\nprefs has recmin\nprefs has recsec\n");
  EXPECT_EQ(keys.code, 0) << keys.out;
  EXPECT_EQ(keys.out, "slzh2 = 1\nrecmin is set\nrecsec is set\n");
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db.string() + suffix);
}

// Level 0 never kills, so the bot must finish; level 4 may well end in a death,
// and then the report says so, the exit code is 1 and still no error is logged.
class AutoplayLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayLevel, ReportsHowTheNightEnded) {
  const int level = GetParam();
  const RunResult night =
      runYolka("--headless --scene 1 --autoplay --seed 1 --strict --prefs :memory: --script -",
               "prefs set int sl " + std::to_string(level) + "\n");
  const std::string report = reportOf(night.out);
  ASSERT_FALSE(report.empty()) << night.out;
  EXPECT_NE(report.find("on level " + std::to_string(level)), std::string::npos) << report;
  EXPECT_EQ(night.out.find("error"), std::string::npos) << night.out;
  const bool finished = report.find("finished the night in") != std::string::npos;
  const bool died = report.find("died at") != std::string::npos;
  if (level == 0) {
    EXPECT_TRUE(finished) << report;
  }
  EXPECT_TRUE(finished || died) << report;  // never stuck, never out of time
  EXPECT_EQ(night.code, finished ? 0 : 1) << night.out;
  EXPECT_LE(clockSeconds(report), 30 * 60) << report;
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevel, ::testing::Values(0, 4));

// Half a minute of level 4 is plenty to tell two runs apart: Bumko, Dovan and the throws all come into it.
TEST(Autoplay, TheSameSeedPlaysTheSameNight) {
  const std::string args =
      "--headless --scene 1 --autoplay --autoplay-minutes 0.5 --seed 7 --prefs :memory: --script -";
  const std::string first = reportOf(runYolka(args, "prefs set int sl 4\n").out);
  const std::string second = reportOf(runYolka(args, "prefs set int sl 4\n").out);
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.find("ran out of time at 00:"), std::string::npos) << first;
  EXPECT_EQ(first, second);
}

TEST(Autoplay, ASceneWithoutANightSaysSo) {
  const RunResult r = runYolka("--headless --scene sandbox --autoplay --prefs :memory:");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(reportOf(r.out).find("no night to play"), std::string::npos) << r.out;
}

}  // namespace

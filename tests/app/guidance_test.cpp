// A newcomer's first night, through the executable: the how-to card on a fresh
// store's first start (the game standing still under it), gone for good once
// closed and back from the pause panel; the objective line after it, as the
// texts command lists what is on screen; and the guided bot, which plays from
// the screen alone: it finishes the night with the guidance and cannot without.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/RunYolka.h"

namespace {
namespace fs = std::filesystem;

using yolka::test::RunResult;
using yolka::test::runYolka;

std::string reportOf(const std::string& out) {
  std::smatch m;
  return std::regex_search(out, m, std::regex("autoplay: [^\n]*")) ? m.str() : std::string();
}

bool lists(const std::string& out, const std::string& text) {
  return std::regex_search(out, std::regex("(^|\n)" + text + " @ [0-9]+,[0-9]+\n"));
}

struct Store {
  fs::path db = fs::temp_directory_path() / ("yolka-guidance-" + std::to_string(::getpid()) + ".db");
  Store() { fs::remove(db); }
  ~Store() {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db.string() + suffix);
  }
};

TEST(HowToPlay, AFreshStoresFirstNightShowsTheCardStillThenTheObjectiveLine) {
  Store store;
  const RunResult first =
      runYolka("--headless --scene 1 --strict --lang en --prefs " + store.db.string() + " --script -",
               "wait 2\n"
               "echo -- card\n"
               "texts\n"
               "expect @timerGame.second == 0\n"
               "expect @HowToPlay.showing == true\n"
               "key down Space\n"
               "frames 2\n"
               "key up Space\n"
               "frames 2\n"
               "echo -- night\n"
               "texts\n"
               "expect @HowToPlay.showing == false\n"
               "prefs get howto\n");
  ASSERT_EQ(first.code, 0) << first.out;
  const size_t night = first.out.find("-- night");
  ASSERT_NE(night, std::string::npos) << first.out;
  const std::string card = first.out.substr(0, night), after = first.out.substr(night);
  EXPECT_TRUE(lists(card, "How to play")) << card;
  EXPECT_TRUE(lists(card, "Tap or press any key to play")) << card;
  EXPECT_FALSE(lists(card, "Pick up the stones by the road")) << card;  // nothing shows under the card
  EXPECT_TRUE(lists(after, "Pick up the stones by the road")) << after;
  EXPECT_FALSE(lists(after, "How to play")) << after;
  EXPECT_NE(after.find("howto = 1"), std::string::npos) << after;

  // The same store again: straight into the night, and the pause panel brings the card back.
  const RunResult again =
      runYolka("--headless --scene 1 --strict --lang en --prefs " + store.db.string() + " --script -",
               "frames 2\n"
               "expect @HowToPlay.showing == false\n"
               "press /HUD/PauseButton\n"
               "frames 2\n"
               "press /HUD/PausePanel/HowTo\n"
               "frames 2\n"
               "expect @HowToPlay.showing == true\n"
               "expect /HUD/PausePanel.active == true\n"
               "texts\n"
               "press /HowTo/Card/Shade\n"
               "frames 2\n"
               "expect @HowToPlay.showing == false\n"
               "wait 2\n"
               "expect @timerGame.second == 0\n"
               "echo -- back\n"
               "texts\n");
  ASSERT_EQ(again.code, 0) << again.out;
  EXPECT_TRUE(lists(again.out, "How to play")) << again.out;
  // Back on the pause panel, still paused.
  const std::string back = again.out.substr(again.out.find("-- back"));
  EXPECT_TRUE(lists(back, "Resume")) << back;
}

TEST(HowToPlay, TheCardAndTheLinesReadInRussianToo) {
  const RunResult r = runYolka("--headless --scene 1 --strict --lang ru --prefs :memory: --script -",
                               "frames 2\ntexts\npress /HowTo/Card/Shade\nframes 2\ntexts\n");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(lists(r.out, "Как играть")) << r.out;
  EXPECT_TRUE(lists(r.out, "Подбери камни у дороги")) << r.out;
}

TEST(GuidedAutoplay, CannotFinishWithTheGuidanceRemoved) {
  const RunResult night =
      runYolka("--headless --scene 1 --autoplay --guided --seed 1 --prefs :memory: --script -",
               "set /Night/Guide.active false\n");
  const std::string report = reportOf(night.out);
  EXPECT_EQ(night.code, 1) << night.out;
  EXPECT_EQ(report.find("finished the night"), std::string::npos) << report;
  EXPECT_NE(report.find("nothing on the screen says what to do"), std::string::npos) << report;
}

// As for the plain bot: level 0 never kills, so it must finish; level 4 may end in a death.
class GuidedLevel : public ::testing::TestWithParam<int> {};

TEST_P(GuidedLevel, ReportsHowTheNightEnded) {
  const int level = GetParam();
  const RunResult night =
      runYolka("--headless --scene 1 --autoplay --guided --seed 1 --strict --prefs :memory: --script -",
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
  EXPECT_TRUE(finished || died) << report;
  EXPECT_EQ(night.code, finished ? 0 : 1) << night.out;
}

INSTANTIATE_TEST_SUITE_P(Levels, GuidedLevel, ::testing::Values(4));

}  // namespace

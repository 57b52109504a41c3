// The yolka executable itself: flags, exit codes and stored preferences across runs.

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

// Starts the executable as a user would, with a command line and often a script fed through
// "--script -", and judges it by exit code and printed text. Each run is a new process, so only a
// preference file can carry anything from one to the next; most tests use :memory: to keep runs
// apart. Several tests depend on exact frame counts or on a seed giving the same run twice.
TEST(Runner, StoredPreferencesOutliveTheProcess) {
  const fs::path db = fs::temp_directory_path() / ("yolka-runner-" + std::to_string(::getpid()) + ".db");
  // Clears a file left by an earlier process that had the same id.
  fs::remove(db);
  RunResult first = runYolka("--headless --prefs " + db.string() + " --script -", "prefs set int sl 3\n");
  EXPECT_EQ(first.code, 0) << first.out;
  RunResult second = runYolka("--headless --prefs " + db.string() + " --script -", "prefs get sl\n");
  EXPECT_EQ(second.code, 0) << second.out;
  // The whole output is compared, so the second run may print nothing but the answer.
  EXPECT_EQ(second.out, "sl = 3\n");
  // The empty suffix is the database itself; the others are the files SQLite may keep beside it.
  // Removing a file that is not there is no error.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db.string() + suffix);
}

TEST(Runner, ExitCodesTellWhatWentWrong) {
  struct Case {
    const char* args;
    const char* input;
    int code;
    const char* says;
  };
  // Code 1 is a script whose expectation failed; code 2 is a command line, scene or script that
  // cannot be used.
  const Case cases[] = {
      {"--headless --prefs :memory: --script -", "echo hello\n", 0, "hello"},
      {"--headless --prefs :memory: --scene sandbox --script -", "expect @Ticker.ticks == 5\n", 1,
       "expect failed"},
      {"--headless --prefs :memory: --script -", "frobnicate\n", 2, "unknown command"},
      {"--headless --frames", "", 2, "--frames takes a count"},
      {"--headless --dt 0", "", 2, "--dt takes seconds"},
      {"--headless --seconds 1 --frames 2", "", 2, "cannot both"},
      {"--bogus", "", 2, "unknown option --bogus"},
      {"--headless --prefs :memory: --scene nowhere", "", 2, "no scene"},
      {"--headless --prefs :memory: --script /nonexistent/script", "", 2, "cannot read script"},
      {"--help", "", 0, "--headless"},
      // Flags a window would ignore are refused there.
      {"--script -", "", 2, "--script runs with --headless only"},
      {"--seconds 3", "", 2, "--seconds runs with --headless only"},
      {"--headless --seconds 1e300", "", 2, "longer than a run can be"},
  };
  for (const Case& c : cases) {
    RunResult r = runYolka(c.args, c.input);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST(Runner, FaultsOfTheGameAndHugeTimeScalesLeaveTheRunGoingOn) {
  struct Case {
    const char* scene;
    const char* script;
    const char* logged;
  };
  const Case cases[] = {
      {"sandbox", "set /HUD@HudDemo.hint null\ncall /HUD@HudDemo.toggleHint\n", "HudDemo on /HUD"},
      {"story-test", "call /Bumko@AI.deathPlayer\n", "AI on /Bumko"},
      {"sandbox", "timescale 1e30\nframes 1\nframes 2\n", "dropped"},
  };
  for (const Case& c : cases) {
    // The echo is added after the faulty commands, so "went on" appears only if the script was
    // carried on past them.
    RunResult r = runYolka(std::string("--headless --prefs :memory: --scene ") + c.scene + " --script -",
                           std::string(c.script) + "echo went on\n");
    EXPECT_EQ(r.code, 0) << c.script << r.out;
    EXPECT_NE(r.out.find(c.logged), std::string::npos) << c.script << r.out;
    EXPECT_NE(r.out.find("went on"), std::string::npos) << c.script << r.out;
  }
}

TEST(Runner, TheSoakBotReportsTheSameRunForASeed) {
  const std::string args = "--headless --prefs :memory: --scene sandbox --seed 3 --soak 0.1";
  RunResult a = runYolka(args), b = runYolka(args);
  EXPECT_EQ(a.code, 0) << a.out;
  // 0.1 minutes is 6 seconds, and at 60 frames a second that makes 360 frames.
  EXPECT_NE(a.out.find("soak: 360 frames, 0 errors"), std::string::npos) << a.out;
  // Cuts the report before its memory figure, which may differ between runs. If that text is
  // absent, find gives npos and the whole report is compared.
  const auto input = [](const std::string& report) { return report.substr(0, report.find("; peak memory")); };
  EXPECT_EQ(input(a.out), input(b.out));    // the same input, whatever memory the system counted
  EXPECT_EQ(runYolka("--soak 1").code, 2);  // a window has a player already
}

TEST(Runner, ListsTheRegisteredScenesForTheSoak) {
  RunResult r = runYolka("--list-scenes");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find(" sandbox\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("0 "), std::string::npos) << r.out;
}

// The game counts its heap allocations: a settled sandbox frame shows none, and its draws,
// its shadow pass beside them, and the size the 3D view is drawn at.
TEST(Runner, StatsTellTheLastFramesCost) {
  // Ten seconds let the scene settle before the first "stats"; the second has an argument it does
  // not take, which sets the exit code but comes after the good line is printed.
  RunResult r =
      runYolka("--headless --prefs :memory: --scene sandbox --script -", "wait 10\nstats\nstats now\n");
  EXPECT_EQ(r.code, 2) << r.out;  // the second line is a bad one
  EXPECT_TRUE(std::regex_search(
      r.out,
      std::regex(
          // At a line's start: the sandbox's grove reports its extracted trees first.
          R"((^|\n)frame [0-9.]+ ms, [1-9][0-9]* draw calls, [1-9][0-9]* triangles, 0 allocations, )"
          R"(0 GL queries; )"
          R"(shadow pass [1-9][0-9]* draw calls, [1-9][0-9]* triangles; 3D [1-9][0-9]*x[1-9][0-9]*\n)")))
      << r.out;
  EXPECT_NE(r.out.find("stats takes no arguments"), std::string::npos) << r.out;
}

TEST(Runner, TheSandboxRunsDeterministicallyForASeconds) {
  // 2.5 seconds at 60 frames a second is 150 frames, and 125 fixed steps make 50 a second.
  const std::string script =
      "wait 2.5\nget @Ticker.ticks\nget @FrameCounter.frames\nget @FrameCounter.fixedSteps\n";
  RunResult r = runYolka("--headless --prefs :memory: --scene sandbox --script -", script);
  EXPECT_EQ(r.code, 0) << r.out;
  // The grove's report of its extracted trees, then the counts.
  EXPECT_EQ(r.out,
            "Готово! Извлечено деревьев: 9\n"
            "@Ticker.ticks = 2\n@FrameCounter.frames = 150\n@FrameCounter.fixedSteps = 125\n");
}

}  // namespace

namespace {
TEST(Runner, ASeedGivesTheSameWorldTwice) {
  const std::string script = "wait 5\ndump\n";
  RunResult a = runYolka("--headless --prefs :memory: --seed 5 --scene sandbox --script -", script);
  RunResult b = runYolka("--headless --prefs :memory: --seed 5 --scene sandbox --script -", script);
  EXPECT_EQ(a.code, 0) << a.out;
  // Two empty dumps would be equal as well, so the output must have some size.
  EXPECT_GT(a.out.size(), 100u);
  // Comparing hashes keeps a failure to two numbers instead of two full dumps.
  EXPECT_EQ(std::hash<std::string>{}(a.out), std::hash<std::string>{}(b.out));
}
}  // namespace

// Recording a session and playing it back: the same where, the same stored keys,
// and a changed or broken recording said so.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/Recording.h"
#include "tests/support/RunYolka.h"

namespace {
namespace fs = std::filesystem;
using yolka::test::RunResult;
using yolka::test::runYolka;

// Records sessions with the executable, replays them and compares what the two runs print; one
// test calls the text writer and reader directly instead. Files go into a scratch directory named
// after the process id. scratch() makes that directory on each call, because the tests that use it
// delete the whole of it when they are done. A replay answers by exit code: 0 for the same world,
// 1 for one that drifted, 2 for a recording it refuses.
fs::path scratch(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("yolka-rec-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

// Keeps the matching lines in order, each ended by a newline even if the last had none, so two
// runs compare as plain strings. No match gives an empty string, and two empty strings compare
// equal; a caller has to check that something was found.
std::string lines(const std::string& out, const std::regex& which) {
  std::istringstream in(out);
  std::string kept;
  for (std::string l; std::getline(in, l);)
    if (std::regex_search(l, which)) kept += l + "\n";
  return kept;
}

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The player walks by keys and drags the look area and the stick by touch; the
// recording plays back to the same place and the same stored keys.
const char* kSession =
    "prefs set int howto 1\n"  // a player who has read how to play: the night runs from the first frame
    "prefs set int sl 3\n"
    "where\n"
    "wait 1\n"
    "key down W\n"
    "wait 1.5\n"
    "key up W\n"
    "touch down 1 900 300\n"
    "frames 5\n"
    "touch move 1 960 320\n"
    "frames 20\n"
    "touch up 1 960 320\n"
    "touch down 2 160 160\n"
    "frames 5\n"
    "touch move 2 160 230\n"
    "wait 1\n"
    "touch up 2 160 230\n"
    "key down D\n"
    "wait 0.5\n"
    "key up D\n"
    "prefs set float probe 0.25\n"
    "wait 0.5\n"
    "where\n"
    "prefs list\n";

TEST(Recording, AScriptedSessionReplaysToTheSameWhereAndStoredKeys) {
  const fs::path rec = scratch("session.yrec"), script = scratch("session.console");
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the run below reads it.
  std::ofstream(script) << kSession;
  RunResult live = runYolka("--headless --scene 1 --seed 3 --prefs :memory: --record " + rec.string() +
                            " --script " + script.string());
  ASSERT_EQ(live.code, 0) << live.out;
  const std::regex where("^at "), keys("^(sl|probe) = ");
  const std::string wheres = lines(live.out, where);
  // The session asks "where" twice. The first line with its newline is the start, the rest is the
  // end. With one line only, the end is empty and the next check stops the test.
  const std::string start = wheres.substr(0, wheres.find('\n') + 1), end = wheres.substr(start.size());
  ASSERT_FALSE(end.empty()) << live.out;
  EXPECT_NE(start, end) << "the session should have moved the player";
  // howto is stored too but left out by the pattern. The listing puts probe before sl, although sl
  // was set first.
  EXPECT_EQ(lines(live.out, keys), "probe = 0.25\nsl = 3\n") << live.out;

  // No scene, seed or script is given here: the recording has to supply them.
  RunResult replay = runYolka("--replay " + rec.string());
  EXPECT_EQ(replay.code, 0) << replay.out;
  // Compared with the end alone, so the replay must print exactly one "at" line, the final place,
  // and not the starting one.
  EXPECT_EQ(lines(replay.out, where), end) << replay.out;
  EXPECT_EQ(lines(replay.out, keys), lines(live.out, keys)) << replay.out;
  EXPECT_NE(replay.out.find("the same world as recorded"), std::string::npos) << replay.out;

  // Watched in a window, a (short) recording reaches the same world (when there is a display).
  if (std::getenv("DISPLAY")) {
    const fs::path shortRec = scratch("short.yrec");
    // The script comes from the second argument, by way of "--script -". It asks "where" once, so
    // the whole filtered output is the final place.
    RunResult walk = runYolka(
        "--headless --scene 1 --seed 3 --prefs :memory: --record " + shortRec.string() + " --script -",
        "prefs set int howto 1\nkey down W\nframes 40\nkey up W\nwhere\n");
    ASSERT_EQ(walk.code, 0) << walk.out;
    RunResult watched = runYolka("--replay " + shortRec.string() + " --watch");
    EXPECT_EQ(watched.code, 0) << watched.out;
    EXPECT_EQ(lines(watched.out, where), lines(walk.out, where)) << watched.out;
  }

  // One finger a few pixels elsewhere: the replay says from which frame the world differs.
  std::string text = read(rec);
  // The session's "touch move 1 960 320" is stored in this short form, 12 characters long. Moving
  // x from 960 to 990 leaves the line well formed, so the replay has to notice the change from the
  // world and not from the syntax.
  const size_t at = text.find("tm 1 960 320");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, 12, "tm 1 990 320");
  const fs::path changed = scratch("changed.yrec");
  std::ofstream(changed) << text;
  RunResult drift = runYolka("--replay " + changed.string());
  EXPECT_EQ(drift.code, 1) << drift.out;
  EXPECT_TRUE(std::regex_search(drift.out, std::regex("replay: diverged at frame [0-9]+ of [0-9]+")))
      << drift.out;
  fs::remove_all(rec.parent_path());
}

TEST(Recording, BrokenRecordingsAreRefusedWithTheLine) {
  const std::string good =
      "yrec 1\nseed 1\nscene \"sandbox\"\nbegin\n@ 1\ndt 0.016666668\nk W 1\n@ 30\nk W 0\nend 60\n";
  struct Case {
    const char* name;
    std::string text;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"good", good, 0, "the same world as recorded"},
      {"cut", good.substr(0, good.find("end 60")), 2, "cut short"},
      {"cut-mid-line", good.substr(0, good.find("W 1") + 1), 2, ":7: bad line"},
      {"future", "yrec 9\n" + good.substr(good.find('\n') + 1), 2, "newer than this game reads"},
      {"foreign", "\x89PNG\r\n", 2, "not a Yolka recording"},
      {"backwards", "yrec 1\nbegin\n@ 5\n@ 3\nend 9\n", 2, ":4: frame 3 comes after frame 5"},
      {"bad-key", "yrec 1\nbegin\n@ 1\nk NoSuchKey 1\nend 2\n", 2, ":4: bad line; k takes a key name"},
      {"no-scene", "yrec 1\nscene \"nowhere\"\nbegin\nend 2\n", 2, "no scene 'nowhere'"},
  };
  for (const Case& c : cases) {
    const fs::path p = scratch(std::string(c.name) + ".yrec");
    // Binary mode writes the bytes as given, which matters for the "\r\n" of the foreign file.
    std::ofstream(p, std::ios::binary) << c.text;
    RunResult r = runYolka("--replay " + p.string());
    EXPECT_EQ(r.code, c.code) << c.name << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << "\n" << r.out;
  }
  // scratch() makes the directory but not the file, so this path does not exist.
  RunResult missing = runYolka("--replay " + scratch("absent.yrec").string());
  EXPECT_EQ(missing.code, 2) << missing.out;
  RunResult unwritable =
      runYolka("--headless --prefs :memory: --scene sandbox --record /nonexistent/dir/r.yrec");
  EXPECT_EQ(unwritable.code, 2) << unwritable.out;
  EXPECT_NE(unwritable.out.find("cannot write /nonexistent/dir/r.yrec"), std::string::npos) << unwritable.out;
  fs::remove_all(scratch("x").parent_path());
}

// Every kind of line survives a write and a read unchanged.
TEST(Recording, TheTextReadsBackAsWritten) {
  using yolka::Input;
  using Kind = Input::RawKind;
  yolka::Recording r;
  r.seed = 42;
  r.scene = "village";
  r.lang = "ru";
  r.adverts = "local";
  r.maxDeltaTime = 0.25f;
  // One preference of each stored type. The string holds quotes and a line break, which must be
  // written so that they do not end the value or the line early.
  r.prefs = {{"sl", int32_t(4)}, {"sens", 0.35f}, {"name", std::string("a \"quoted\"\nline")}};
  yolka::Recording::Frame f;
  f.index = 3;
  f.dt = 0.0123f;
  f.screen = glm::vec2(720, 1280);
  f.rendering = false;
  // Fills in an event of any kind; arguments a kind has no use for are passed as zero or empty.
  auto ev = [](Kind k, int64_t id, glm::vec2 p, int code, bool down, float value, std::string name = {}) {
    Input::RawEvent e;
    e.kind = k;
    e.id = id;
    e.position = p;
    e.code = code;
    e.down = down;
    e.value = value;
    e.name = std::move(name);
    return e;
  };
  f.events = {ev(Kind::TouchDown, -7, {1.5f, -0.0f}, 0, false, 0),
              ev(Kind::TouchMove, 9, {2, 3}, 0, false, 0),
              ev(Kind::TouchUp, 9, {2, 3}, 0, false, 0),
              ev(Kind::TouchCancel, 4, {}, 0, false, 0),
              ev(Kind::MouseMove, 0, {10, 20}, 0, false, 0),
              ev(Kind::MouseButton, 0, {10, 20}, 2, true, 0),
              ev(Kind::Wheel, 0, {}, 0, false, -1.5f),
              ev(Kind::MouseLook, 0, {0.1f, -3}, 0, false, 0),
              ev(Kind::Key, 0, {}, static_cast<int>(yolka::Key::Space), true, 0),
              ev(Kind::PadAdded, 5, {}, 0, false, 0, "Pad #1"),
              ev(Kind::PadButton, 5, {}, 3, true, 0),
              ev(Kind::PadAxis, 5, {}, 1, false, -0.75f),
              ev(Kind::PadRemoved, 5, {}, 0, false, 0),
              ev(Kind::Focus, 0, {}, 0, false, 0),
              ev(Kind::ReleaseAll, 0, {}, 0, false, 0)};
  f.text = "ё\t#";
  f.before = {"set /A@B.c \"x # y\""};
  f.during = {"press /HUD/Use"};
  r.frames = {f};
  // The first value needs 57 bits, more than a double holds exactly, so it survives only if it is
  // read as a 64-bit integer.
  r.checks = {{2, 0x0123456789abcdefull}, {4, 42}};
  r.end = 4;
  r.mark = 2;
  r.hasFinal = true;
  r.where = "at 1,2,3 yaw 4  # /Player";
  r.finalPrefs = {{"sl", int32_t(1)}};
  const std::string text = yolka::recordingText(r);
  std::istringstream in(text);
  std::string error;
  const auto back = yolka::readRecording(in, "mem", error);
  ASSERT_TRUE(back) << error << "\n" << text;
  // Writing the parsed copy again compares all written fields at once. What the writer itself left
  // out would not show here, so the event count and the quoted string are also checked directly.
  EXPECT_EQ(yolka::recordingText(*back), text);
  EXPECT_EQ(back->frames.at(0).events.size(), f.events.size());
  // std::get throws if the preference came back as another type.
  EXPECT_EQ(std::get<std::string>(back->prefs.at(2).second), "a \"quoted\"\nline");
}

// A bot's run that does not end as it should leaves a recording, named in its
// report, and the recording plays back to the same world.
TEST(Recording, AFailedBotRunLeavesItsReplay) {
  const fs::path data = scratch("data");
  RunResult bot = runYolka("--headless --scene 1 --prefs :memory: --data-dir " + data.string() +
                           " --autoplay --autoplay-minutes 0.25");
  EXPECT_EQ(bot.code, 1) << bot.out;  // no night ends in a quarter of a minute
  std::smatch m;
  // The path is captured up to the first white space, so the temporary directory's own path must
  // contain none.
  ASSERT_TRUE(std::regex_search(bot.out, m, std::regex("autoplay: the run's recording: (\\S+\\.yrec)")))
      << bot.out;
  EXPECT_TRUE(fs::exists(m[1].str()));
  RunResult replay = runYolka("--replay " + m[1].str());
  EXPECT_EQ(replay.code, 0) << replay.out;
  EXPECT_NE(replay.out.find("the same world as recorded"), std::string::npos) << replay.out;
  // Removes the scratch directory that holds the bot's data directory, so the replay has to come
  // first.
  fs::remove_all(data.parent_path());
}

}  // namespace

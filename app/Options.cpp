/*
 * Turns the command line into an AppOptions in two passes. The loop in parseOptions reads the
 * words from left to right, checks each value by itself and stops with an error text at the first
 * bad one. The tests after the loop then refuse combinations that make no sense together, which
 * has to wait until the flags have been seen in whatever order they came. A returned text means
 * failure, and the options may then be half filled; nullopt means they can be used.
 */
#include "app/Options.h"

#include <cmath>
#include <string_view>

#include "app/ParseNumber.h"
#include "engine/core/Value.h"

namespace yolka {
namespace {
// Frames a --seconds run may count; far beyond any real run, well inside long long.
constexpr double kMaxRunFrames = 1e15;
}  // namespace

// One string literal, so the pointer stays valid for the whole run and nobody frees it. The
// defaults in the text are typed by hand (1/60, seed 1, 30 minutes) and repeat the initialisers in
// AppOptions: change both together.
const char* usageText() {
  return "usage: yolka [options]\n"
         "  --headless          run without a window at a fixed frame time\n"
         "  --dt SECONDS        headless frame time (default 1/60)\n"
         "  --seed N            seed of the random source (default 1)\n"
         "  --scene INDEX|NAME  scene to start in (default 0, the main menu)\n"
         "  --prefs PATH        stored preferences file, or :memory:\n"
         "  --data-dir DIR      folder for the default preferences file\n"
         "  --seconds S         run S seconds of game frames (after the script)\n"
         "  --frames N          run N frames (after the script)\n"
         "  --script FILE       console commands to run, - for standard input\n"
         "  --soak MINUTES      random touches, keys, presses and calls for MINUTES of frames,\n"
         "                      then a report (exit 1 if an error line was logged)\n"
         "  --autoplay          the bot plays the story night through the player's controls\n"
         "                      and prints how it ended (exit 1 unless it finished)\n"
         "  --autoplay-minutes M  game minutes the bot may take (default 30)\n"
         "  --guided            with --autoplay: the bot takes its goals only from the screen\n"
         "                      (the objective line and the marker), as a newcomer would\n"
         "  --list-scenes       the registered scenes, one a line: INDEX NAME (-1: by name only)\n"
         "  --list-components [NAME]  every component (or NAME): its file, fields (type = default,\n"
         "                      required / optional, gloss) and bound operations\n"
         "  --layouts DIR       folder of the scene layout files (*.scene)\n"
         "  --strict            exit 1 when any error line was logged (headless)\n"
         "  --lang ru|en        the interface language for this run (not stored)\n"
         "  --record FILE       record the session (every input the game consumed, frame by frame)\n"
         "                      into FILE when it ends; in a window F9 also saves one at any time\n"
         "  --replay FILE       play a recording back headless and say whether it reached the same\n"
         "                      world (exit 1 and the first frame that differs when it did not)\n"
         "  --watch             with --replay: play it in a window, from the mark of the last\n"
         "                      two minutes when F9 saved it (headless up to there)\n"
         "  --inspect [PATH]    (window) open the inspector (F2) at start, PATH selected\n"
         "  --help              this text\n";
}

// A flag given twice keeps its last value, while words not known here pile up in o.rest in their
// order. The views a and v point into argv; the string fields take copies.
std::optional<std::string> parseOptions(int argc, char** argv, AppOptions& o) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    // Takes the next word as the flag's value and moves k past it, so the loop does not read it
    // again as a flag. The word may start with a dash: that is how "--script -" works and how
    // "--frames -5" reaches its own range check. False when the flag is the last word.
    auto value = [&](std::string_view& v) -> bool {
      if (k + 1 >= argc) return false;
      v = argv[++k];
      return true;
    };
    std::string_view v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--dt") {
      double dt = 0;
      // from_chars also reads "nan" and "inf". The negated test !(dt > 0.0) refuses a NaN, which
      // dt <= 0.0 would let through, and the upper bound refuses infinity.
      if (!value(v) || !parseWhole(v, dt) || !(dt > 0.0) || dt > 1.0) return "--dt takes seconds in (0, 1]";
      o.dt = static_cast<float>(dt);
    } else if (a == "--seed") {
      // The field is unsigned, so from_chars itself refuses "-1", and a number too big for it
      // fails as out of range.
      if (!value(v) || !parseWhole(v, o.seed)) return "--seed takes a non-negative integer";
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return "--scene takes a build index or a scene name";
      // Kept as typed: whether it is an index or a name is not decided here.
      o.scene = v;
    } else if (a == "--prefs") {
      if (!value(v) || v.empty()) return "--prefs takes a file path or :memory:";
      o.prefsPath = v;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return "--data-dir takes a folder";
      o.dataDir = v;
    } else if (a == "--seconds") {
      double s = 0;
      // A NaN fails the first comparison and infinity the isfinite test. Zero is allowed and still
      // counts as given, since the later checks ask whether the optional holds a value, not
      // whether it is above 0.
      if (!value(v) || !parseWhole(v, s) || !(s >= 0.0) || !std::isfinite(s))
        return "--seconds takes a number of 0 or more";
      o.seconds = s;
    } else if (a == "--frames") {
      long long n = 0;
      if (!value(v) || !parseWhole(v, n) || n < 0) return "--frames takes a count of 0 or more";
      o.frames = n;
    } else if (a == "--soak") {
      double m = 0;
      // The upper limit keeps the frame count small enough to handle: 100000 minutes are 6,000,000
      // seconds, or 360,000,000 frames at the default 1/60.
      if (!value(v) || !parseWhole(v, m) || !(m > 0.0) || !(m <= 100000.0))
        return "--soak takes minutes, more than 0 and at most 100000";
      o.soakMinutes = m;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--guided") {
      o.guided = true;
    } else if (a == "--autoplay-minutes") {
      double m = 0;
      if (!value(v) || !parseWhole(v, m) || !(m > 0.0) || !(m <= 100000.0))
        return "--autoplay-minutes takes minutes, more than 0 and at most 100000";
      o.autoplayMinutes = m;
    } else if (a == "--list-scenes") {
      o.listScenes = true;
    } else if (a == "--list-components") {
      o.listComponents = true;
      // The name is optional, so the next word is taken only when it does not start with a dash:
      // "--list-components --strict" leaves the filter empty and --strict is still read as a flag.
      if (k + 1 < argc && argv[k + 1][0] != '-') o.componentFilter = argv[++k];
    } else if (a == "--layouts") {
      if (!value(v) || v.empty()) return "--layouts takes a folder";
      o.layoutsDir = v;
    } else if (a == "--strict") {
      o.strict = true;
    } else if (a == "--lang") {
      // Compared exactly, so "RU" or "en-US" is refused.
      if (!value(v) || (v != "ru" && v != "en")) return "--lang takes ru or en";
      o.lang = v;
    } else if (a == "--record") {
      if (!value(v) || v.empty()) return "--record takes a file";
      o.record = v;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--inspect") {
      // The path is optional: the next word is one when it starts with '/'.
      o.inspect = k + 1 < argc && argv[k + 1][0] == '/' ? std::string(argv[++k]) : std::string();
    } else if (a == "--replay") {
      if (!value(v) || v.empty()) return "--replay takes a recording file";
      o.replay = v;
    } else if (a == "--script") {
      if (!value(v) || v.empty()) return "--script takes a file or -";
      o.script = v;
    } else {
      // Left for the desktop front end (--fullscreen, --resolution WxH ...); it refuses what it does not
      // know.
      o.rest.emplace_back(a);
    }
  }
  // soakMinutes is tested for being present. The playback gets its input from the recording, so a
  // second source of actions would make it drift from what was recorded.
  if (!o.replay.empty() && (!o.script.empty() || o.soakMinutes || o.autoplay || !o.record.empty()))
    return "--replay plays a recording alone (no --script, --soak, --autoplay or --record)";
  // Stands before the --replay return below, so it holds for replays too.
  if (o.seconds && o.frames) return "--seconds and --frames cannot both be given";
  // The window's loop runs in real time and its console is typed into: these would be ignored there.
  if (o.watch && o.replay.empty()) return "--watch plays a recording: give --replay FILE";
  // Leaves before the tests that depend on --headless, so --replay needs no --headless beside it.
  // A rule that must also bind replays belongs above this line.
  if (!o.replay.empty()) return std::nullopt;  // headless by nature
  if (!o.headless && !o.script.empty())
    return "--script runs with --headless only (a window has its console: `)";
  if (!o.headless && o.seconds) return "--seconds runs with --headless only (use --frames N in a window)";
  // inspect holds an empty string when no path was given, and that still counts as asked for.
  if (o.headless && o.inspect) return "--inspect opens the window's inspector; it has no use with --headless";
  if (!o.headless && o.soakMinutes) return "--soak runs with --headless only";
  if (!o.headless && o.autoplay) return "--autoplay runs with --headless only";
  // Reached with both set only in a headless run, as the two tests above have already refused them
  // in a window.
  if (o.autoplay && o.soakMinutes) return "--autoplay and --soak cannot both be given";
  if (o.guided && !o.autoplay) return "--guided goes with --autoplay";
  // Needs the final dt, so it cannot be done while --seconds is parsed: --dt may come later. Ten
  // seconds at 1/60 give 600 frames. The negated comparison also refuses a quotient that is not a
  // number.
  if (o.seconds && !(*o.seconds / o.dt <= kMaxRunFrames))
    return "--seconds " + formatDouble(*o.seconds) + " is longer than a run can be";
  return std::nullopt;
}

}  // namespace yolka

#pragma once
// The command line of the yolka executable.

#include <optional>
#include <string>
#include <vector>

namespace yolka {

struct AppOptions {
  bool headless = false;
  bool help = false;
  float dt = 1.0f / 60.0f;  // headless frame time
  unsigned long long seed = 1;
  std::string scene;      // build index or name; empty: the main menu (index 0)
  std::string prefsPath;  // empty: the default file; ":memory:" keeps nothing
  std::string dataDir;    // folder of the default prefs file
  std::optional<double> seconds;
  std::optional<long long> frames;
  std::string script;                 // file, or "-" for standard input
  std::optional<double> soakMinutes;  // the soak bot's run, in minutes of frames
  bool autoplay = false;              // the autoplay bot plays the story night
  double autoplayMinutes = 30.0;      // game minutes it may take before it gives up
  bool guided = false;                // the bot reads its goals off the screen only
  bool listScenes = false;
  bool listComponents = false;
  std::string componentFilter;  // --list-components NAME: that class only
  std::string layoutsDir;  // folder of the .scene files; empty: found next to the sources or the executable
  bool strict = false;     // any error line fails the run (exit 1)
  std::string lang;        // "ru" or "en" for this run; empty: the stored choice or the system's
  std::string record;      // write the session's recording here when it ends
  std::string replay;      // play this recording back instead of a session
  bool watch = false;      // --replay in a window
  std::optional<std::string> inspect;  // open the window's inspector at start, this object selected
  std::vector<std::string> rest;       // flags for the desktop front end
};

// Parses argv. Returns an error text for a bad flag or value.
std::optional<std::string> parseOptions(int argc, char** argv, AppOptions& out);

const char* usageText();

}  // namespace yolka

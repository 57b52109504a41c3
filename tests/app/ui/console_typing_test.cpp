// Lines typed fast into the window's console arrive whole and in order: several
// lines and their Enters within one frame (the worst of fast typing) each run
// as typed, none lost or merged.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Console.h"
#include "app/ConsoleCommands.h"
#include "app/DesktopInterface.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/DesktopEvents.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "scenes/Scenes.h"

namespace yolka {
namespace {

// Feeds made-up SDL key and text events to the window's console before the first frame is run,
// then opens a real window for a fixed number of frames and compares the lines the console ran
// with those typed. It needs a display: the test is skipped if none of these variables has a
// value, and again if the window cannot be opened.
bool displayAvailable() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

TEST(ConsoleTyping, TenLinesTypedWithinOneFrameArriveIntact) {
  if (!displayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run (scripts/test.sh does)";
  std::vector<std::string> typed, ran;
  for (int i = 0; i < 10; ++i) typed.push_back("ls /line" + std::to_string(i) + "/x");
  int code = 0;
  {
    MemoryPrefStore prefs;
    Runtime rt;
    registerScenes(rt.scenes());
    ASSERT_TRUE(rt.scenes().loadNow("sandbox"));
    Console console(rt, prefs);
    addConsoleCommands(console);
    DesktopInterface desktop(rt, &console);
    auto& events = rt.module<DesktopEvents>().event;
    auto key = [&](SDL_Scancode sc) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.scancode = sc;
      events.emit(e);
      e.type = SDL_KEYUP;
      events.emit(e);
    };
    // The console has to be opened first, or the text would not be meant for it.
    key(SDL_SCANCODE_GRAVE);
    for (const std::string& line : typed) {
      for (char c : line) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // One event for each char, which works because the typed lines are plain ASCII.
        std::snprintf(e.text.text, sizeof e.text.text, "%c", c);
        events.emit(e);
      }
      key(SDL_SCANCODE_RETURN);
    }
    DesktopOptions o;
    o.width = 640;
    o.height = 360;
    o.frames = 60;
    code = runDesktop(rt, o);
    // The history marks a command with "> " and mixes it with output; only commands are kept,
    // without the mark.
    for (const std::string& l : desktop.consoleHistory())
      if (l.starts_with("> ")) ran.push_back(l.substr(2));
  }
  // Checked before the comparison, since without a window the lines may never have run.
  if (code == kDesktopNoDisplay) GTEST_SKIP() << "no window or GL context could be opened on this display";
  ASSERT_EQ(code, 0);
  EXPECT_EQ(ran, typed);
}

}  // namespace
}  // namespace yolka

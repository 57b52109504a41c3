// The ending scene, as the game registers it: the stored night picks the
// ending, and each ending is photographed in a real window under a virtual
// display (the pictures stay in the test's folder: ending-good.png, ending-bad.png).

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Console.h"
#include "app/ConsoleCommands.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"
#include "scenes/Scenes.h"
#include "tests/support/HeadlessScenes.h"

#ifdef YOLKA_HAVE_DESKTOP
#include <stb_image.h>

#include "app/DesktopInterface.h"
#include "app/desktop/Desktop.h"
#include "engine/ui/Ui.h"
#endif

namespace yolka::test {
namespace {

// Checks that the stored night decides which ending appears, that the menu button leads out, and
// that the caption is drawn in the right colour. Each run fills a memory store with a level and a
// thirst value, registers the scenes and then loads the ending, which reads that store. The first
// two tests look at the object tree without a window, while the last opens one, saves a picture
// and counts its pixels.
struct Night {
  int level;
  float thirst;
  bool good;
  const char* picture;
};
// Thirst is the same in both rows, so the level alone, 3 against 1, makes the difference between
// the endings.
const Night kNights[] = {{3, 0.8f, true, "ending-good.png"}, {1, 0.8f, false, "ending-bad.png"}};

struct EndingRun {
  MemoryPrefStore prefs;
  Runtime rt;
  explicit EndingRun(const Night& n) {
    // The store is put in use and filled before a scene can load, since the ending is chosen from
    // these values.
    Prefs::use(&prefs);
    prefs.setInt(keys::kSl, n.level);
    prefs.setFloat(keys::kZhazhda, n.thirst);
    registerScenes(rt.scenes());
  }
  // The store is a member and dies with the run, so Prefs must let go of it first. Only one run
  // may be alive at a time.
  ~EndingRun() { Prefs::use(nullptr); }
  // A path that does not exist counts as not shown, and an object under an inactive parent does
  // too.
  bool shown(const char* path) {
    GameObject* o = rt.findPath(path);
    return o && o->activeInHierarchy();
  }
};

TEST(EndingScene, IsBuildIndexFiveAndShowsTheStoredNightsEnding) {
  for (const Night& n : kNights) {
    SCOPED_TRACE(n.picture);
    EndingRun run(n);
    installHeadlessModules(run.rt);
    ASSERT_TRUE(run.rt.scenes().loadNow(5));
    EXPECT_EQ(run.rt.scenes().active().name, "ending");
    run.rt.step(1.0f / 60.0f);
    EXPECT_EQ(run.shown("/Good"), n.good);
    EXPECT_EQ(run.shown("/Bad"), !n.good);
    // Only the ending that was reached is recorded: end(1) for the good night, end(0) for the bad
    // one.
    EXPECT_EQ(run.prefs.getInt(keys::end(n.good ? 1 : 0), 0), 1);
    EXPECT_FALSE(run.prefs.hasKey(keys::end(n.good ? 0 : 1)));
    // The creatures are the village's own figures, not stand-in blocks.
    const std::string at = n.good ? "/Good" : "/Bad";
    for (const char* part : {"/Bumko/Model/Rig/Body/Head", "/Bumko/Model/Rig/LegL", "/Dovan/Look/Tail"})
      EXPECT_TRUE(run.shown((at + part).c_str())) << at + part;
  }
}

TEST(EndingScene, MenuButtonGoesBackToTheMenu) {
  EndingRun run(kNights[0]);
  installHeadlessModules(run.rt);
  ASSERT_TRUE(run.rt.scenes().loadNow("ending"));
  Console console(run.rt, run.prefs);
  driveFromConsole(console, run.rt);
  // The frames after the press give the scene change time to happen before the active scene is
  // read.
  std::istringstream in("frames 2\npress /Ending/Menu\nframes 2\n");
  std::ostringstream out, err;
  EXPECT_EQ(console.runScript(in, out, err), Console::Status::Ok) << out.str() << err.str();
  EXPECT_EQ(run.rt.scenes().active().buildIndex, 0);
}

#ifdef YOLKA_HAVE_DESKTOP
bool displayAvailable() {
  // A variable that is set but empty counts as no display.
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

TEST(EndingScreenshot, EachEndingIsDrawnInItsColour) {
  if (!displayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run (scripts/test.sh does)";
  for (const Night& n : kNights) {
    SCOPED_TRACE(n.picture);
    ScreenRect caption;
    int code = 0;
    {
      // The run and its window end with this block, before the picture is read; the caption
      // rectangle and the exit code are declared outside to outlive them.
      EndingRun run(n);
      ASSERT_TRUE(run.rt.scenes().loadNow("ending"));
      DesktopInterface desktop(run.rt, nullptr);
      DesktopOptions o;
      o.width = 1280;
      o.height = 720;
      o.screenshot = n.picture;
      o.frames = 4;
      code = runDesktop(run.rt, o);
      if (code == kDesktopNoDisplay)
        GTEST_SKIP() << "no window or GL context could be opened on this display";
      ASSERT_EQ(code, 0);
      ASSERT_TRUE(run.rt.module<Ui>().screenRect(
          *run.rt.findPath(n.good ? "/Good/Caption/Panel" : "/Bad/Caption/Panel"), caption));
      EXPECT_EQ(run.prefs.getInt(keys::end(n.good ? 1 : 0), 0), 1);
    }
    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels gives packed RGB whatever the file holds, which the 3-byte step below
    // depends on.
    unsigned char* px = stbi_load(n.picture, &w, &h, &channels, 3);
    ASSERT_NE(px, nullptr) << stbi_failure_reason();
    // The caption's own colour: green for the good night, red for the bad one.
    int hits = 0, total = 0;
    // The edges are left out by 4 pixels, and every second pixel is sampled each way, about a
    // quarter of the inside.
    for (int y = int(caption.min.y) + 4; y < int(caption.max.y) - 4; y += 2)
      for (int x = int(caption.min.x) + 4; x < int(caption.max.x) - 4; x += 2, ++total) {
        // Screen y grows upwards while image rows run from the top, so in a picture 720 high y = 0
        // is row 719.
        const unsigned char* c = px + 3 * ((h - 1 - y) * w + x);
        // A pixel of (60, 90, 70) passes as green: 90 is above both 60 + 20 and 70 + 10.
        const bool green = c[1] > c[0] + 20 && c[1] > c[2] + 10;
        const bool red = c[0] > c[1] + 40 && c[0] > c[2] + 40;
        hits += n.good ? green : red;
      }
    stbi_image_free(px);
    EXPECT_GT(total, 0);
    // The remaining share leaves room for the lettering, whose pixels need not have the panel's
    // colour.
    EXPECT_GT(double(hits) / total, 0.6) << "the caption is not drawn in its ending's colour";
    EXPECT_TRUE(std::filesystem::exists(n.picture));
  }
}
#endif

}  // namespace
}  // namespace yolka::test

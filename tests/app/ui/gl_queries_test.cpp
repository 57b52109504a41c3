// A played frame reads no GL state back (each read waits for the GPU, in a browser
// for its GPU process): the 3D device and the interface set what they need and
// keep what they set. Setting up (shaders, the font texture) may ask; the counter sees it.

#include <cstdlib>

#include <gtest/gtest.h>

#include "app/DesktopInterface.h"
#include "app/desktop/Desktop.h"
#include "engine/core/FrameCost.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Graphics.h"
#include "scenes/Scenes.h"

namespace yolka {
namespace {

bool displayAvailable() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

TEST(GlQueries, ASteadyFrameOfTheSceneAndItsInterfaceReadsNoGlState) {
  if (!displayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run (scripts/test.sh does)";
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  struct Restore {
    ~Restore() { Prefs::use(nullptr); }
  } restore;
  Runtime rt;
  registerScenes(rt.scenes());
  ASSERT_TRUE(rt.scenes().loadNow("sandbox"));  // 3D with a shadow pass, under the HUD
  DesktopInterface desktop(rt, nullptr);
  DesktopOptions o;
  o.width = 320;
  o.height = 240;
  o.fps = 1000;
  o.frames = 12;
  const long before = detail::gGlQueries.load();
  const int code = runDesktop(rt, o);
  if (code == kDesktopNoDisplay) GTEST_SKIP() << "no window or GL context could be opened on this display";
  ASSERT_EQ(code, 0);
  EXPECT_GT(detail::gGlQueries.load() - before, 0) << "setting up asks the driver, and is counted";
  EXPECT_GT(Graphics::of(rt).lastFrame().drawCalls, 0) << "the last frame drew the scene";
  EXPECT_EQ(rt.lastFrameCost().glQueries, 0) << Graphics::of(rt).statsLine();
}

}  // namespace
}  // namespace yolka

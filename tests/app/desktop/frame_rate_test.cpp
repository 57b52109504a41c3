// The frame-rate target: the pacer's deadlines, and the rate a window holds.

#include <cstdlib>
#include <regex>

#include <gtest/gtest.h>

#include "app/desktop/Desktop.h"
#include "app/desktop/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/localization/Localization.h"
#include "scenes/Scenes.h"

namespace yolka {
namespace {

TEST(FramePacer, KeepsOnePeriodBetweenStartsCatchesUpSmallDelaysAndForgetsLargeOnes) {
  FramePacer p;
  const double period = 1.0 / 120.0;
  EXPECT_DOUBLE_EQ(p.nextStart(1.0, 120), 1.0 + period);
  // Frames that finish early wait for the deadline, which moves one period each time.
  EXPECT_DOUBLE_EQ(p.nextStart(1.0 + period + 0.001, 120), 1.0 + 2 * period);
  // A frame that ran two periods long: the next start is already due, to make up for it.
  const double late = 1.0 + 4 * period;
  EXPECT_LT(p.nextStart(late, 120), late);
  // Far behind (a stall): counting starts afresh from now.
  EXPECT_DOUBLE_EQ(p.nextStart(5.0, 120), 5.0 + period);
  // A new target starts afresh too.
  EXPECT_DOUBLE_EQ(p.nextStart(5.001, 60), 5.001 + 1.0 / 60.0);
}

// Runs the menu in a small window at a target and returns the rate the loop logged (0 without a display).
double measuredRate(int fps, int frames) {
  const bool display =
      std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
  if (!display) setenv("SDL_VIDEODRIVER", "offscreen", 1);  // SDL still renders with GL without one
  LogCapture log;
  Runtime rt;
  registerScenes(rt.scenes());
  Localization::ensure(rt);
  EXPECT_TRUE(rt.scenes().loadNow(0));
  DesktopOptions o;
  o.width = 320;
  o.height = 240;
  o.fps = fps;
  o.frames = frames;
  if (runDesktop(rt, o) == kDesktopNoDisplay) return 0.0;
  std::smatch m;
  static const std::regex kRate(R"(desktop: \d+ frames in [0-9.]+ s \(([0-9.]+) fps\))");
  if (!std::regex_search(log.text(), m, kRate)) {
    ADD_FAILURE() << "no rate line in:\n" << log.text();
    return 0.0;
  }
  return std::stod(m[1]);
}

TEST(FrameRate, AWindowHoldsSixtyAndOneHundredTwentyWithinFivePercent) {
  const double fastest = measuredRate(1000, 60);
  if (fastest == 0.0) GTEST_SKIP() << "no window or GL context could be had here (run under xvfb-run)";
  for (int target : {60, 120}) {
    // A shared machine can stall a run; the rate must hold in one of three.
    double rate = 0.0;
    for (int attempt = 0; attempt < 3; ++attempt) {
      rate = measuredRate(target, target + 1);  // one second of paced frames
      EXPECT_LE(rate, target * 1.05) << "the cap lets frames through faster than " << target;
      if (rate >= target * 0.95) break;
    }
    // Only a machine that renders well above the target can be asked to keep it.
    if (fastest > target * 1.5)
      EXPECT_GE(rate, target * 0.95) << "unpaced this machine draws " << fastest << " frames per second";
    else
      std::cout << "the lower bound of " << target << " is not checked: unpaced this machine draws "
                << fastest << " frames per second\n";
  }
}

}  // namespace
}  // namespace yolka

// The sandbox in a real window: the saved frame is a picture, and the snow in
// front of the camera is white.

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/desktop/Desktop.h"
#include "engine/core/Runtime.h"
#include "scenes/Scenes.h"

namespace yolka {
namespace {

namespace fs = std::filesystem;

// Without an X or Wayland display, SDL's offscreen driver still renders with GL.
void useOffscreenWithoutDisplay() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* s = std::getenv(v); s && *s) return;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// The sandbox's fourth frame at 640x360 saved to png; runDesktop's exit code.
int shootSandbox(const fs::path& png, std::optional<long> flushTriangles = std::nullopt) {
  Runtime rt;
  registerScenes(rt.scenes());
  if (!rt.scenes().loadNow("sandbox")) return -1;
  DesktopOptions o;
  o.width = 640;
  o.height = 360;
  o.screenshot = png.string();
  o.frames = 4;
  o.flushTriangles = flushTriangles;
  return runDesktop(rt, o);
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Screenshot, SandboxShowsSnowWhiteTerrain) {
  useOffscreenWithoutDisplay();
  const fs::path png = fs::temp_directory_path() / ("yolka-sandbox-" + std::to_string(::getpid()) + ".png");
  const int code = shootSandbox(png);
  if (code == kDesktopNoDisplay)
    GTEST_SKIP() << "no window or GL context could be had here (run under xvfb-run, as scripts/test.sh does)";
  ASSERT_EQ(code, 0);

  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);

  // Not blank: a spread of brightness over the whole frame.
  long lo = 255, hi = 0;
  double sum = 0, sq = 0;
  for (int i = 0; i < w * h; ++i) {
    const unsigned char* p = pixels + 3 * i;
    long l = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
    lo = std::min(lo, l);
    hi = std::max(hi, l);
    sum += double(l);
    sq += double(l) * double(l);
  }
  const double mean = sum / (w * h), deviation = std::sqrt(sq / (w * h) - mean * mean);
  EXPECT_GT(hi - lo, 120) << "the frame is nearly flat";
  EXPECT_GT(deviation, 20.0);

  // The bottom quarter is the snow the camera stands on: mostly bright and nearly grey.
  int white = 0, total = 0;
  for (int y = h * 3 / 4; y < h; ++y)
    for (int x = 0; x < w; ++x, ++total) {
      const unsigned char* p = pixels + 3 * (y * w + x);
      int mn = std::min({p[0], p[1], p[2]}), mx = std::max({p[0], p[1], p[2]});
      if (mn >= 170 && mx - mn <= 70) ++white;
    }
  EXPECT_GT(white, total * 6 / 10) << white << " of " << total << " snow pixels are white";
  // And the top is the night sky: dark.
  long skyLight = 0;
  for (int x = 0; x < w; ++x) skyLight += pixels[3 * x + 2];
  EXPECT_LT(skyLight / w, 110);
  stbi_image_free(pixels);
  fs::remove(png);
}

// Handing a software renderer's threads the frame in pieces changes how fast it is drawn, never
// what is drawn: a flush after every draw gives the very picture of a frame flushed once.
TEST(Screenshot, FlushingEarlyDrawsTheSamePicture) {
  useOffscreenWithoutDisplay();
  const std::string id = std::to_string(::getpid());
  const fs::path once = fs::temp_directory_path() / ("yolka-flush-once-" + id + ".png");
  const fs::path often = fs::temp_directory_path() / ("yolka-flush-often-" + id + ".png");
  const int code = shootSandbox(once, 0);
  if (code == kDesktopNoDisplay)
    GTEST_SKIP() << "no window or GL context could be had here (run under xvfb-run, as scripts/test.sh does)";
  ASSERT_EQ(code, 0);
  ASSERT_EQ(shootSandbox(often, 1), 0);
  const std::string a = bytesOf(once), b = bytesOf(often);
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the frames differ when flushed after every draw";
  fs::remove(once);
  fs::remove(often);
}

}  // namespace
}  // namespace yolka

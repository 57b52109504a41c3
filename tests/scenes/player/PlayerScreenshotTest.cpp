// story-test in a real window under a virtual display: looking at the
// stove-like block from within reach shows its coloured rim and the use button.

#include <stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/DesktopInterface.h"
#include "app/desktop/Desktop.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Ui.h"
#include "scenes/Scenes.h"

namespace yolka {
namespace {

namespace fs = std::filesystem;

bool displayAvailable() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

struct Picture {
  int w = 0, h = 0;
  unsigned char* pixels = nullptr;
  ~Picture() { stbi_image_free(pixels); }
  const unsigned char* at(int x, int y) const { return pixels + 3 * ((h - 1 - y) * w + x); }  // y up
};

// The outline's colour: a warm yellow, far from the grey block and the blue night.
bool rim(const unsigned char* c) {
  return c[0] > 200 && c[1] > 160 && c[1] < 235 && c[2] < 140;
}

TEST(PlayerScreenshot, TheStoveLikeBlockInReachShowsItsOutlineAndTheUseButton) {
  if (!displayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run (scripts/test.sh does)";
  const char* keep = std::getenv("YOLKA_KEEP_SCREENSHOT");
  const fs::path png =
      keep && *keep ? fs::path(keep)
                    : fs::temp_directory_path() / ("yolka-outline-" + std::to_string(::getpid()) + ".png");
  ScreenRect use{};
  bool selected = false;
  int code = 0;
  {
    MemoryPrefStore prefs;
    Prefs::use(&prefs);
    Runtime rt;
    registerScenes(rt.scenes());
    ASSERT_TRUE(rt.scenes().loadNow("story-test"));
    // Stand 1.3 m north of the block, looking south at it and a little down.
    GameObject& player = *rt.findPath("/Player");
    const glm::vec3 stove = rt.findPath("/TestStove")->transform().position();
    player.transform().setPosition(stove + glm::vec3(0.0f, 0.0f, 1.3f + 0.5f));
    player.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    rt.findPath("/Player/Camera")->transform().setLocalEulerAngles({25.0f, 0.0f, 0.0f});
    DesktopInterface desktop(rt, nullptr);
    DesktopOptions o;
    o.width = 1280;
    o.height = 720;
    o.screenshot = png.string();
    o.frames = 6;
    code = runDesktop(rt, o);
    GameObject* button = rt.findPath("/Player/HUD/Use");
    selected = button && button->activeInHierarchy();
    if (button) rt.module<Ui>().screenRect(*button, use);
    Prefs::use(nullptr);
  }
  if (code == kDesktopNoDisplay) GTEST_SKIP() << "no window or GL context could be opened on this display";
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(selected) << "the ray did not select the block";
  Picture p;
  int channels = 0;
  p.pixels = stbi_load(png.string().c_str(), &p.w, &p.h, &channels, 3);
  ASSERT_NE(p.pixels, nullptr) << stbi_failure_reason();
  ASSERT_EQ(p.w, 1280);

  // The rim: a thin ring of yellow pixels round the block in the middle of the view.
  int rimPixels = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (rim(p.at(x, y))) ++rimPixels;
  EXPECT_GT(rimPixels, 1500) << "no outline";
  EXPECT_LT(rimPixels, p.w * p.h / 8) << "a rim, not a yellow screen";
  // The use button: its light blue disc.
  int blue = 0, total = 0;
  for (int y = int(use.min.y) + 4; y < int(use.max.y) - 4; ++y)
    for (int x = int(use.min.x) + 4; x < int(use.max.x) - 4; ++x, ++total) {
      const unsigned char* c = p.at(x, y);
      if (c[2] > c[0] + 40 && c[2] > 120) ++blue;
    }
  EXPECT_GT(total, 0);
  EXPECT_GT(double(blue) / std::max(total, 1), 0.3) << "the use button is not on the screen";
  if (!keep) fs::remove(png);
}

}  // namespace
}  // namespace yolka

// The sandbox HUD in a real window under a virtual display: the controls are
// where the layout says, drawn in their colours, with text on them; and the
// font has every character the Russian texts use.

#include <stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/Console.h"
#include "app/ConsoleCommands.h"
#include "app/DesktopInterface.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/DesktopEvents.h"
#include "engine/core/Runtime.h"
#include "engine/core/System.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Ui.h"
#include "engine/ui/gl/ImGuiUiPainter.h"
#include "scenes/Scenes.h"

namespace yolka {
namespace {

namespace fs = std::filesystem;

bool displayAvailable() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

TEST(HudFont, HasLatinCyrillicAndTheRussianPunctuation) {
  ImGuiUiPainter painter;
  for (char32_t c : {U'A', U'z', U'Ё', U'ё', U'Ж', U'я', U'—', U'…', U'№', U'«', U'»'})
    EXPECT_TRUE(painter.hasGlyph(c)) << "U+" << std::hex << uint32_t(c);
}

struct Picture {
  int w = 0, h = 0;
  unsigned char* pixels = nullptr;
  ~Picture() { stbi_image_free(pixels); }
  const unsigned char* at(int x, int y) const { return pixels + 3 * (y * w + x); }
};

// Share of a screen rectangle's pixels (y up, as the interface has it) that pass a test.
template <class F>
double share(const Picture& p, const ScreenRect& r, F&& test) {
  int hits = 0, total = 0;
  for (int y = int(r.min.y) + 2; y < int(r.max.y) - 2; ++y)
    for (int x = int(r.min.x) + 2; x < int(r.max.x) - 2; ++x, ++total) {
      const unsigned char* c = p.at(x, p.h - 1 - y);
      if (test(c[0], c[1], c[2])) ++hits;
    }
  return total ? double(hits) / total : 0.0;
}

TEST(HudScreenshot, SandboxShowsItsControlsWithText) {
  if (!displayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run (scripts/test.sh does)";
  const fs::path png = fs::temp_directory_path() / ("yolka-hud-" + std::to_string(::getpid()) + ".png");
  ScreenRect button, title, hint;
  int code = 0;
  {
    MemoryPrefStore prefs;
    prefs.setString("Language", "Russian");  // the Russian texts, for the font's Cyrillic
    Prefs::use(&prefs);
    struct Restore {
      ~Restore() { Prefs::use(nullptr); }
    } restore;
    Runtime rt;
    registerScenes(rt.scenes());
    ASSERT_TRUE(rt.scenes().loadNow("sandbox"));
    DesktopInterface desktop(rt, nullptr);
    DesktopOptions o;
    o.width = 1280;
    o.height = 720;
    o.screenshot = png.string();
    o.frames = 4;
    code = runDesktop(rt, o);
    Ui& ui = rt.module<Ui>();
    ASSERT_TRUE(ui.screenRect(*rt.findPath("/HUD/Controls/HintButton"), button));
    ASSERT_TRUE(ui.screenRect(*rt.findPath("/HUD/Title"), title));
    ASSERT_TRUE(ui.screenRect(*rt.findPath("/HUD/Hint"), hint));
  }
  if (code == kDesktopNoDisplay) GTEST_SKIP() << "no window or GL context could be opened on this display";
  ASSERT_EQ(code, 0);
  Picture p;
  int channels = 0;
  p.pixels = stbi_load(png.string().c_str(), &p.w, &p.h, &channels, 3);
  ASSERT_NE(p.pixels, nullptr) << stbi_failure_reason();
  ASSERT_EQ(p.w, 1280);

  auto blue = [](int r, int g, int b) {
    return std::abs(r - 51) < 25 && std::abs(g - 107) < 25 && std::abs(b - 191) < 25;
  };
  auto white = [](int r, int g, int b) { return r > 215 && g > 215 && b > 215; };
  EXPECT_GT(share(p, button, blue), 0.6) << "the hint button is not drawn in its colour";
  // Text is a thin scatter of white: some, but far from a white block.
  for (const ScreenRect* r : {&button, &title, &hint}) {
    const double w = share(p, *r, white);
    EXPECT_GT(w, 0.02) << "no text at " << r->min.x << "," << r->min.y;
    EXPECT_LT(w, 0.5);
  }
  fs::remove(png);
}

TEST(HudScreenshot, BackquoteOpensTheConsoleOverTheGame) {
  if (!displayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run (scripts/test.sh does)";
  const fs::path png = fs::temp_directory_path() / ("yolka-console-" + std::to_string(::getpid()) + ".png");
  int code = 0;
  bool open = false;
  {
    MemoryPrefStore prefs;
    Runtime rt;
    registerScenes(rt.scenes());
    ASSERT_TRUE(rt.scenes().loadNow("sandbox"));
    Console console(rt, prefs);
    addConsoleCommands(console);
    DesktopInterface desktop(rt, &console);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_GRAVE;
    rt.module<DesktopEvents>().event.emit(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "`");  // the key's own character is not typed
    rt.module<DesktopEvents>().event.emit(text);
    std::snprintf(text.text.text, sizeof text.text.text, "press /HUD");
    rt.module<DesktopEvents>().event.emit(text);
    open = desktop.consoleOpen();
    DesktopOptions o;
    o.screenshot = png.string();
    o.frames = 4;
    code = runDesktop(rt, o);
  }
  EXPECT_TRUE(open);
  if (code == kDesktopNoDisplay) GTEST_SKIP() << "no window or GL context could be opened on this display";
  ASSERT_EQ(code, 0);
  Picture p;
  int channels = 0;
  p.pixels = stbi_load(png.string().c_str(), &p.w, &p.h, &channels, 3);
  ASSERT_NE(p.pixels, nullptr);
  // The console covers the top of the screen in ImGui's dark grey, title and controls under it.
  const ScreenRect top{{0.0f, p.h * 0.6f}, {float(p.w), float(p.h)}};
  EXPECT_GT(share(p, top, [](int r, int g, int b) { return r < 60 && g < 60 && b < 70; }), 0.7);
  if (!std::getenv("YOLKA_KEEP_SCREENSHOTS")) fs::remove(png);
}

// Types into the window through SDL's own queue, a few frames apart, as a player would.
class Typist : public System {
 public:
  explicit Typist(Runtime& rt) : rt_(rt) { rt_.addSystem(*this); }
  ~Typist() override { rt_.removeSystem(*this); }
  void frameBegin() override {
    ++frame_;
    if (frame_ == 2) key(SDL_SCANCODE_GRAVE, true);
    if (frame_ == 3) key(SDL_SCANCODE_GRAVE, false);
    if (frame_ == 5) {
      SDL_Event t{};
      t.type = SDL_TEXTINPUT;
      std::snprintf(t.text.text, sizeof t.text.text, "press /HUD/Controls/HintButton");
      SDL_PushEvent(&t);
    }
    if (frame_ == 7) key(SDL_SCANCODE_RETURN, true);
    if (frame_ == 8) key(SDL_SCANCODE_RETURN, false);
  }

 private:
  static void key(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
  }
  Runtime& rt_;
  int frame_ = 0;
};

TEST(HudScreenshot, ConsoleTypedInTheWindowPressesAButton) {
  if (!displayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run (scripts/test.sh does)";
  MemoryPrefStore prefs;
  Runtime rt;
  registerScenes(rt.scenes());
  ASSERT_TRUE(rt.scenes().loadNow("sandbox"));
  Console console(rt, prefs);
  addConsoleCommands(console);
  DesktopInterface desktop(rt, &console);
  Typist typist(rt);
  // Screenshot mode: a fixed frame time, and no pause when another test's window takes the focus.
  const fs::path png = fs::temp_directory_path() / ("yolka-typed-" + std::to_string(::getpid()) + ".png");
  DesktopOptions o;
  o.frames = 14;
  o.screenshot = png.string();
  const int code = runDesktop(rt, o);
  fs::remove(png);
  if (code == kDesktopNoDisplay) GTEST_SKIP() << "no window or GL context could be opened on this display";
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(desktop.consoleOpen());
  EXPECT_FALSE(rt.findPath("/HUD/Hint")->activeSelf()) << "the typed press did not reach the button";
}

}  // namespace
}  // namespace yolka

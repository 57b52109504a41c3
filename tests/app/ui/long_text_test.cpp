// Any amount of text draws: a label longer than one draw list's 65,536 vertices
// draws whole, and what comes after it lands where it should; a long paragraph
// wraps in one pass over it.

#include <stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/Desktop.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Ui.h"
#include "engine/ui/gl/ImGuiUiPainter.h"
#include "scenes/Scenes.h"

namespace yolka {
namespace {

namespace fs = std::filesystem;

// An empty variable counts as unset, and one non-empty variable is enough. This reads names alone,
// so a display that is named but will not open is caught later, by the exit code.
bool displayAvailable() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

TEST(LongText, AMegabyteParagraphWrapsIntoLinesThatCoverItInOrder) {
  ImGuiUiPainter painter;
  std::string text;
  for (int i = 0; text.size() < (1u << 20); ++i) text += "снег word" + std::to_string(i % 97) + " ";
  text += "\nthe end";
  std::vector<ImGuiUiPainter::TextLine> lines;
  painter.layoutText(text, 18.0f, 300.0f, true, lines);
  ASSERT_GT(lines.size(), 1000u);
  std::string joined, expected;
  size_t at = 0;
  for (const auto& l : lines) {
    // Ranges may leave gaps but never overlap or step back. The gaps can hold nothing but spaces
    // and newlines, or the comparison of joined with expected fails.
    ASSERT_GE(l.begin, at);
    ASSERT_LE(l.end, text.size());
    EXPECT_LE(l.width, 300.5f);
    joined.append(text, l.begin, l.end - l.begin);
    at = l.end;
  }
  for (char c : text)
    if (c != ' ' && c != '\n') expected += c;
  // Newlines are left in joined on purpose: expected has none, so a line range that took in the
  // '\n' before "the end" would fail the comparison.
  std::erase(joined, ' ');
  EXPECT_EQ(joined, expected);
}

// Owns the buffer stb_image returns; freeing a null one is harmless, so a failed load needs no
// special case. Pixels are three bytes each, rows running from the top down.
struct Picture {
  int w = 0, h = 0;
  unsigned char* pixels = nullptr;
  ~Picture() { stbi_image_free(pixels); }
  const unsigned char* at(int x, int y) const { return pixels + 3 * (y * w + x); }
};

TEST(LongText, TextPastOneDrawListsVerticesDrawsAndWhatFollowsLandsInPlace) {
  if (!displayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run (scripts/test.sh does)";
  const fs::path png = fs::temp_directory_path() / ("yolka-longtext-" + std::to_string(::getpid()) + ".png");
  int code = 0;
  {
    MemoryPrefStore prefs;
    Prefs::use(&prefs);
    // Declared after prefs and before rt, so on leaving the block the runtime goes first, then the
    // global pointer is reset, and the store it pointed to goes last.
    struct Restore {
      ~Restore() { Prefs::use(nullptr); }
    } restore;
    Runtime rt;
    registerScenes(rt.scenes());
    ASSERT_TRUE(rt.scenes().loadNow("sandbox"));
    auto owned = std::make_unique<ImGuiUiPainter>();
    // Ui takes ownership below, so this plain pointer is what the widget callback draws through
    // while rt lives.
    ImGuiUiPainter* painter = owned.get();
    rt.module<Ui>().setPainter(std::move(owned));
    // Ten labels of 3,000 letters each over the top of the screen (some 120,000
    // vertices in one list), then a red square drawn after them all.
    std::string block;
    for (int i = 0; i < 500; ++i) block += "Ёлка! ";
    painter->setWidgets([&] {
      for (int i = 0; i < 10; ++i)
        painter->text({{0, 360}, {1280, 720}}, block, 18.0f, {1, 1, 1, 1}, TextAlign::UpperLeft, true);
      painter->rect({{600, 100}, {700, 200}}, {1, 0, 0, 1}, 0.0f);
    });
    DesktopOptions o;
    o.width = 1280;
    o.height = 720;
    o.screenshot = png.string();
    o.frames = 3;
    code = runDesktop(rt, o);
  }
  if (code == kDesktopNoDisplay) GTEST_SKIP() << "no window or GL context could be opened on this display";
  ASSERT_EQ(code, 0);
  Picture p;
  int channels = 0;
  p.pixels = stbi_load(png.string().c_str(), &p.w, &p.h, &channels, 3);
  ASSERT_NE(p.pixels, nullptr) << stbi_failure_reason();
  int red = 0, total = 0;
  for (int y = 110; y < 190; ++y)
    for (int x = 610; x < 690; ++x, ++total) {
      // UI y grows upwards while image rows grow downwards: y = 110 in a 720-row image reads row
      // 609. The loops stay 10 pixels inside the square, so its edges do not count.
      const unsigned char* c = p.at(x, p.h - 1 - y);
      if (c[0] > 200 && c[1] < 60 && c[2] < 60) ++red;
    }
  EXPECT_GT(red, total * 9 / 10) << "the square drawn after the long text is not in its place";
  int light = 0;
  // The labels fill UI y 360 to 720, which is image rows 0 to 359. Asking for green as well as red
  // keeps the square out of the count.
  for (int x = 0; x < 1280; ++x)
    for (int y = 0; y < 300; ++y)
      if (p.at(x, y)[0] > 200 && p.at(x, y)[1] > 200) ++light;
  EXPECT_GT(light, 20000) << "the labels are not drawn over the top";
  fs::remove(png);
}

}  // namespace
}  // namespace yolka

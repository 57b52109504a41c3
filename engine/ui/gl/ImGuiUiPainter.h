#pragma once
// The desktop painter: draws the interface into Dear ImGui's background draw
// list, with DejaVu Sans (Latin, Cyrillic, the em dash, the ellipsis and "№")
// baked at a few sizes, and renders the frame with GlUiRenderer. ImGui widgets
// (the console overlay) can be drawn on top through setWidgets.
//
// Everything GL happens inside beginFrame / endFrame, which the interface calls
// while the window's context is current.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiPainter.h"
#include "engine/ui/gl/GlUiRenderer.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;
struct ImGuiIO;

namespace yolka {

class ImGuiUiPainter final : public UiPainter {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  explicit ImGuiUiPainter(std::string fontPath = kDefaultFont);
  ~ImGuiUiPainter() override;

  // ImGui's input state, for the desktop's event feed.
  ImGuiIO& io();
  // Drawn after the interface, inside the same ImGui frame.
  void setWidgets(std::function<void()> widgets) { widgets_ = std::move(widgets); }
  void setDeltaTime(float seconds);
  // A picture for Image.sprite, RGBA, top row first. Kept until the painter goes.
  void addSprite(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
  // The baked font nearest above sizePx (for widgets).
  ImFont* font(float sizePx) const;
  // Whether the fonts draw this character (builds the atlas if it is not yet).
  bool hasGlyph(char32_t c);

  struct TextLine {
    size_t begin, end;  // bytes of the text
    float width;
  };
  // The lines text() draws: broken at newlines, and at the width when wrapping;
  // linear in the text's length (builds the atlas if it is not yet).
  void layoutText(std::string_view utf8, float sizePx, float width, bool wrap, std::vector<TextLine>& out);

  void beginFrame(glm::vec2 screenSize) override;
  void endFrame() override;
  void rect(const ScreenRect& r, glm::vec4 color, float rounding) override;
  void rectOutline(const ScreenRect& r, glm::vec4 color, float rounding, float thickness) override;
  void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) override;
  void circle(glm::vec2 center, float radius, glm::vec4 color) override;
  void ring(glm::vec2 center, float radius, float thickness, glm::vec4 color) override;
  void line(glm::vec2 a, glm::vec2 b, glm::vec4 color, float thickness) override;
  void text(const ScreenRect& r, std::string_view utf8, float sizePx, glm::vec4 color, TextAlign align,
            bool wrap) override;
  void sprite(const ScreenRect& r, std::string_view name, glm::vec4 color) override;
  void pushClip(const ScreenRect& r) override;
  void popClip() override;

 private:
  struct Sprite {
    int width, height;
    std::vector<uint8_t> rgba;
    unsigned texture = 0;
  };
  bool ensureGl();

  ImGuiContext* context_ = nullptr;
  ImDrawList* list_ = nullptr;
  std::vector<ImFont*> fonts_;          // ascending size
  std::vector<float> fontSizes_;        // known before the atlas is built (FontSize is not)
  std::vector<unsigned short> ranges_;  // must outlive the atlas build
  GlUiRenderer gl_;
  bool glFailed_ = false;
  bool inFrame_ = false;
  float height_ = 0.0f;
  std::function<void()> widgets_;
  std::unordered_map<std::string, Sprite> sprites_;
  std::vector<TextLine> lines_;  // text()'s, kept between calls
};

}  // namespace yolka

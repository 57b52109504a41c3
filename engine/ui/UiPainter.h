#pragma once
// What the interface draws with. The model paints through this interface in
// screen pixels (origin bottom-left, y up); a back-end turns it into triangles.
// The null painter draws nothing, for headless runs.

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace yolka {

struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const ScreenRect&) const = default;
};

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class UiPainter {
 public:
  virtual ~UiPainter() = default;

  // False for a painter that draws nothing: the interface then skips painting.
  virtual bool draws() const { return true; }
  virtual void beginFrame(glm::vec2 screenSize) {}
  virtual void endFrame() {}

  virtual void rect(const ScreenRect& r, glm::vec4 color, float rounding = 0.0f) = 0;
  virtual void rectOutline(const ScreenRect& r, glm::vec4 color, float rounding, float thickness) = 0;
  virtual void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) = 0;
  virtual void circle(glm::vec2 center, float radius, glm::vec4 color) = 0;
  virtual void ring(glm::vec2 center, float radius, float thickness, glm::vec4 color) = 0;
  virtual void line(glm::vec2 a, glm::vec2 b, glm::vec4 color, float thickness) = 0;
  // UTF-8 text laid out inside r; wrap breaks lines at r's width.
  virtual void text(const ScreenRect& r, std::string_view utf8, float sizePx, glm::vec4 color,
                    TextAlign align, bool wrap) = 0;
  // A named picture registered with the back-end; a back-end without it draws nothing.
  virtual void sprite(const ScreenRect& r, std::string_view name, glm::vec4 color) {}
  // Clip rectangles nest: the visible area is the intersection.
  virtual void pushClip(const ScreenRect& r) = 0;
  virtual void popClip() = 0;
};

class NullUiPainter final : public UiPainter {
 public:
  bool draws() const override { return false; }
  void rect(const ScreenRect&, glm::vec4, float) override {}
  void rectOutline(const ScreenRect&, glm::vec4, float, float) override {}
  void triangle(glm::vec2, glm::vec2, glm::vec2, glm::vec4) override {}
  void circle(glm::vec2, float, glm::vec4) override {}
  void ring(glm::vec2, float, float, glm::vec4) override {}
  void line(glm::vec2, glm::vec2, glm::vec4, float) override {}
  void text(const ScreenRect&, std::string_view, float, glm::vec4, TextAlign, bool) override {}
  void pushClip(const ScreenRect&) override {}
  void popClip() override {}
};

}  // namespace yolka

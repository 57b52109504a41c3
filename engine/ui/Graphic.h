#pragma once
// Graphics: what the interface draws. Image (colour, sprite or procedural icon,
// fill 0..1), Text and MeshText (labels).

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiElement.h"

namespace yolka {

class Graphic : public Component, public UiElement {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  // A look area: a mouse press here may capture the mouse to turn the view,
  // where a press on any other graphic keeps it free for the interface.
  bool lookArea = false;

  bool isRaycastTarget() const override { return raycastTarget; }
  // The colour it is drawn with: color times the tint of its button (if any) and the canvas groups' alpha.
  glm::vec4 drawColor(const UiPaintContext& ctx) const;
  // Set by a Selectable that uses this graphic as its target.
  void setTint(glm::vec4 tint) { tint_ = tint; }
  glm::vec4 tint() const { return tint_; }

  void reflect(Visitor& v) override;

 private:
  glm::vec4 tint_{1.0f};
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Shapes drawn in code, so a HUD needs no picture files.
enum class Icon { None, Circle, Ring, Cross, Check, ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Pause, Star };

class Image final : public Graphic {
  YOLKA_COMPONENT(Image)
 public:
  std::string sprite;         // a picture registered with the drawing back-end; empty: a plain shape
  Icon icon = Icon::None;     // drawn instead of a rectangle when set
  float cornerRadius = 0.0f;  // canvas units, for plain rectangles
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  // The shown fraction. Every write is clamped to [0, 1]; the game tests for exactly 0 and 1.
  float fill() const { return fill_; }
  void setFill(float f);
  void addFill(float delta) { setFill(fill_ + delta); }

  void paint(UiPainter& p, const UiPaintContext& ctx) override;
  bool drawsSomething(const UiPaintContext& ctx) const override;
  void reflect(Visitor& v) override;

 private:
  float fill_ = 1.0f;
};

// What Text and MeshText share: the text, its colour, size and alignment.
class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }  // labels on buttons should not swallow the press
  std::string text;
  float fontSize = 36.0f;  // canvas units
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;
  glm::vec4 shadowColor{0.0f};  // drawn offset below the text when its alpha is above 0

  void paint(UiPainter& p, const UiPaintContext& ctx) override;
  bool drawsSomething(const UiPaintContext& ctx) const override;
  void reflect(Visitor& v) override;
};

class Text final : public Label {
  YOLKA_COMPONENT(Text)
};

// The second kind of label (the rich one in the editor); drawn the same way here.
class MeshText final : public Label {
  YOLKA_COMPONENT(MeshText)
};

}  // namespace yolka

#pragma once
// What the interface draws and hits: graphics, sliders, drop-downs. The
// interface walks each canvas in tree order (later draws on top), hands every
// element its screen rectangle and the accumulated canvas-group state, and hit
// tests the same list from the top down.

#include "engine/ui/UiPainter.h"

namespace yolka {

struct UiPaintContext {
  ScreenRect rect;     // pixels
  float scale = 1.0f;  // pixels per canvas unit
  float alpha = 1.0f;  // product of the canvas groups above
  bool interactable = true;
};

class UiElement {
 public:
  virtual ~UiElement() = default;
  virtual void paint(UiPainter& p, const UiPaintContext& ctx) = 0;
  virtual bool isRaycastTarget() const = 0;
  // Whether painting it now puts anything on the screen (a colour that is not clear, a text
  // with letters): what a check of the layout looks at.
  virtual bool drawsSomething(const UiPaintContext& ctx) const { return ctx.alpha > 0.0f; }

  // An element may open something drawn above everything else (a drop-down's
  // list). While it is open, a press outside it only closes it.
  virtual bool overlayRect(const UiPaintContext& ctx, ScreenRect& out) const { return false; }
  virtual void paintOverlay(UiPainter& p, const UiPaintContext& ctx) {}
  virtual void dismissOverlay() {}
};

}  // namespace yolka

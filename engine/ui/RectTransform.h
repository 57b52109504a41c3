#pragma once
// RectTransform: an interface rectangle placed in its parent's rectangle.
// Anchors are fractions of the parent (0..1); the pivot is a fraction of this
// rectangle; anchoredPosition moves the pivot from the anchors' reference point;
// sizeDelta is the size beyond the anchors' span. So with both anchors at the
// same point the rectangle has exactly sizeDelta, and with anchors 0 and 1 it
// stretches with its parent. Units are canvas units (see Canvas).

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiPainter.h"

namespace yolka {

class Camera;
class Canvas;

class RectTransform final : public Component {
  YOLKA_COMPONENT(RectTransform)
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // One-line setups for builders.
  RectTransform& anchor(glm::vec2 at) {
    anchorMin = anchorMax = at;
    return *this;
  }
  RectTransform& stretch(glm::vec2 inset = glm::vec2(0.0f)) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = -2.0f * inset;
    anchoredPosition = glm::vec2(0.0f);
    return *this;
  }
  RectTransform& at(glm::vec2 position, glm::vec2 size) {
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
  }

  // Size in canvas units, in the current layout.
  glm::vec2 size() const;
  // The local rectangle relative to the pivot, in canvas units (min = -pivot * size).
  ScreenRect rect() const;
  // Where the rectangle is on the screen, in pixels.
  ScreenRect screenRect() const;
  // The canvas this rectangle is laid out in, or null.
  Canvas* canvas() const;

  void reflect(Visitor& v) override;
};

// A screen point in a rectangle's local coordinates, relative to its pivot, in
// canvas units. cam is the press camera (unused for screen-overlay canvases);
// false when the rectangle is not on a canvas.
bool screenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, const Camera* cam,
                                        glm::vec2& localPoint);
// True when the screen point lies inside the rectangle.
bool rectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                  const Camera* cam = nullptr);

}  // namespace yolka

/*
 * Answers where an interface rectangle lies, in screen pixels or in canvas units. Ui supplies the
 * pixel rectangle and the canvas, and dividing by the canvas's scaleFactor turns pixel lengths
 * into canvas units. Nothing is cached here, so each query asks Ui again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"

namespace yolka {

ScreenRect RectTransform::screenRect() const {
  ScreenRect r;
  runtime().module<Ui>().screenRect(gameObject(), r);
  return r;
}

Canvas* RectTransform::canvas() const {
  return runtime().module<Ui>().canvasOf(gameObject());
}

glm::vec2 RectTransform::size() const {
  const Canvas* c = canvas();
  // 300 pixels at scale 1.5 are 200 canvas units; without a canvas the pixel size is returned as
  // it is.
  const float scale = c ? c->scaleFactor() : 1.0f;
  return screenRect().size() / scale;
}

ScreenRect RectTransform::rect() const {
  const glm::vec2 s = size();
  return {-pivot * s, (glm::vec2(1.0f) - pivot) * s};
}

void RectTransform::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("anchorMin", anchorMin);
  v.field("anchorMax", anchorMax);
  v.field("pivot", pivot);
  v.field("anchoredPosition", anchoredPosition);
  v.field("sizeDelta", sizeDelta);
  v.readOnly("size", [this] { return Value::vector(glm::vec4(size(), 0, 0), 2); });
}

bool screenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, const Camera*,
                                        glm::vec2& localPoint) {
  Ui& ui = rect.runtime().module<Ui>();
  ScreenRect r;
  const Canvas* c = ui.canvasOf(rect.gameObject());
  // On false localPoint is left untouched, so callers must check the result before using it.
  if (!c || !ui.screenRect(rect.gameObject(), r)) return false;
  const glm::vec2 pivotPx = r.min + rect.pivot * r.size();
  // With the pivot at pixel (250, 175) and scale 1.5, the point (400, 175) becomes (100, 0).
  localPoint = (screenPoint - pivotPx) / c->scaleFactor();
  return true;
}

bool rectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const Camera*) {
  ScreenRect r;
  return rect.runtime().module<Ui>().screenRect(rect.gameObject(), r) && r.contains(screenPoint);
}

}  // namespace yolka

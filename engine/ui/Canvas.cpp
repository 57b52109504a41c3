/*
 * Turns the screen size into a canvas scale, and that scale into the canvas's size in its own
 * units. The scale is worked out on each request from the Ui module's current screen size, so a
 * resize needs no notification. A canvas is registered with Ui only between onEnable and
 * onDisable.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Ui.h"

namespace yolka {

float Canvas::scaleFactor() const {
  // A zero or negative scale falls back to 1, because size() divides by the result.
  if (!scaleWithScreenSize) return constantScale > 0.0f ? constantScale : 1.0f;
  const glm::vec2 screen = runtime().module<Ui>().screenSize();
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  // Blend in log space, so a screen twice as wide and half as high keeps scale 1 at match 0.5.
  const float w = std::log2(screen.x / referenceResolution.x);
  // With a 1920x1080 reference and a 3840x1080 screen, w is 1 and h is 0; match 0.5 gives 2^0.5,
  // about 1.41.
  const float h = std::log2(screen.y / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(w + (h - w) * m);
}

glm::vec2 Canvas::size() const {
  return runtime().module<Ui>().screenSize() / scaleFactor();
}

void Canvas::onEnable() {
  Ui::of(runtime()).addCanvas(*this);
}
void Canvas::onDisable() {
  Ui::of(runtime()).removeCanvas(*this);
}

void Canvas::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("referenceResolution", referenceResolution);
  v.field("matchWidthOrHeight", matchWidthOrHeight);
  v.field("scaleWithScreenSize", scaleWithScreenSize);
  v.field("constantScale", constantScale);
  v.field("sortingOrder", sortingOrder);
  v.readOnly("scaleFactor", [this] { return Value::real(scaleFactor()); });
}

void CanvasGroup::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("alpha", alpha);
  v.field("interactable", interactable);
  v.field("blocksRaycasts", blocksRaycasts);
  v.field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace yolka

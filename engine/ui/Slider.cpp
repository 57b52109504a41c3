/*
 * Maps a pointer position along the slider's rectangle to a number between two limits, and draws
 * track, fill and knob from it. Presses and drags go through dragTo to setNormalizedValue and on
 * to set, which stores value_ and signals changes. Reads, paint's included, go through value(),
 * which applies the limits again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

namespace yolka {

float Slider::clampValue(float v) const {
  // The limits may be given in reverse order, but std::clamp needs lo <= hi; with 10 and 0, an
  // input of 12 gives 10.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::value() const {
  // Limits can change after the value was stored: a stored 8 reads as 5 while maxValue is 5, and
  // as 8 again once it is raised to 10.
  return clampValue(value_);
}

void Slider::set(float v, bool notify) {
  if (std::isnan(v)) {
    logWarning("Slider " + gameObject().path() + ": value set to NaN, kept at " + formatFloat(value()));
    return;
  }
  const float before = value();
  value_ = clampValue(v);
  // Both sides of the comparison are clamped, so setting 12 on a slider already at its maximum of
  // 10 signals nothing.
  if (notify && value_ != before) onValueChanged.emit(value_);
}

void Slider::setValue(float v) {
  set(v, true);
}
void Slider::setValueWithoutNotify(float v) {
  set(v, false);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Reversed limits work because both differences change sign: 2.5 between 10 and 0 is -7.5 / -10
  // = 0.75.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
  setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::dragTo(const PointerEvent& e) {
  if (!isInteractable()) return;
  ScreenRect r;
  if (!runtime().module<Ui>().screenRect(gameObject(), r)) return;
  const glm::vec2 s = r.size();
  float t = 0.0f;
  // With x from 100 to 300, a pointer at 150 gives 0.25 left to right and 0.75 right to left.
  // Beyond the ends t leaves 0..1 and setNormalizedValue clamps it, so the knob stops at the end.
  switch (direction) {
    case SliderDirection::LeftToRight:
      t = s.x > 0 ? (e.position.x - r.min.x) / s.x : 0.0f;
      break;
    case SliderDirection::RightToLeft:
      t = s.x > 0 ? (r.max.x - e.position.x) / s.x : 0.0f;
      break;
    case SliderDirection::BottomToTop:
      t = s.y > 0 ? (e.position.y - r.min.y) / s.y : 0.0f;
      break;
    case SliderDirection::TopToBottom:
      t = s.y > 0 ? (r.max.y - e.position.y) / s.y : 0.0f;
      break;
  }
  setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEvent& e) {
  // The base call counts the press, which the pressed tint needs; dragTo then lets a mere tap move
  // the value.
  Selectable::onPointerDown(e);
  dragTo(e);
}

void Slider::onDrag(const PointerEvent& e) {
  dragTo(e);
}

void Slider::paint(UiPainter& p, const UiPaintContext& ctx) {
  const ScreenRect& r = ctx.rect;
  const bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  // Sizes follow the side across the slide direction: 40 pixels give a 14 pixel track and a knob
  // radius of 18.
  const float thick = (horizontal ? r.size().y : r.size().x);
  const float track = thick * 0.35f;
  const glm::vec2 c = r.center();
  ScreenRect bar = horizontal ? ScreenRect{{r.min.x, c.y - track * 0.5f}, {r.max.x, c.y + track * 0.5f}}
                              : ScreenRect{{c.x - track * 0.5f, r.min.y}, {c.x + track * 0.5f, r.max.y}};
  const glm::vec4 tint = currentTint();
  auto faded = [&](glm::vec4 col, bool tinted) {
    if (tinted) col *= tint;
    col.a *= ctx.alpha;
    return glm::clamp(col, glm::vec4(0.0f), glm::vec4(1.0f));
  };
  // Without a graphic of its own the slider draws everything; with one, that graphic is the track.
  if (!gameObject().get<Graphic>()) p.rect(bar, faded(trackColor, false), track * 0.5f);
  const float t = normalizedValue();
  ScreenRect filled = bar;
  glm::vec2 knob = c;
  switch (direction) {
    case SliderDirection::LeftToRight:
      filled.max.x = bar.min.x + (bar.max.x - bar.min.x) * t;
      knob.x = filled.max.x;
      break;
    case SliderDirection::RightToLeft:
      filled.min.x = bar.max.x - (bar.max.x - bar.min.x) * t;
      knob.x = filled.min.x;
      break;
    case SliderDirection::BottomToTop:
      filled.max.y = bar.min.y + (bar.max.y - bar.min.y) * t;
      knob.y = filled.max.y;
      break;
    case SliderDirection::TopToBottom:
      filled.min.y = bar.max.y - (bar.max.y - bar.min.y) * t;
      knob.y = filled.min.y;
      break;
  }
  if (t > 0.0f) p.rect(filled, faded(fillColor, false), track * 0.5f);
  p.circle(knob, thick * 0.45f, faded(handleColor, true));
}

void Slider::reflect(Visitor& v) {
  Selectable::reflect(v);
  // The limits come before value because setValue clamps against those in place when it runs.
  v.field("minValue", minValue);
  v.field("maxValue", maxValue);
  v.field("wholeNumbers", wholeNumbers);
  v.field("direction", direction);
  v.field("trackColor", trackColor);
  v.field("fillColor", fillColor);
  v.field("handleColor", handleColor);
  v.property("value", this, &Slider::value, &Slider::setValue);
  v.op("setValue", this, &Slider::setValue);
  v.op("setValueWithoutNotify", this, &Slider::setValueWithoutNotify);
}

}  // namespace yolka

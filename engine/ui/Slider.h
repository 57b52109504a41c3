#pragma once
// Slider: a value in [minValue, maxValue] that the player drags along a track.
// It draws its own track, fill and handle, tinted by state.

#include <glm/vec4.hpp>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"

namespace yolka {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public UiElement, public DragHandler {
  YOLKA_COMPONENT(Slider)
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  glm::vec4 trackColor{0.15f, 0.17f, 0.22f, 0.85f};
  glm::vec4 fillColor{0.55f, 0.78f, 1.0f, 1.0f};
  glm::vec4 handleColor{1.0f};

  // The value, clamped to the current range (and rounded when wholeNumbers).
  float value() const;
  // Clamps, and notifies onValueChanged when the value changed, as a player's drag does.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t);

  Signal<float> onValueChanged;

  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void paint(UiPainter& p, const UiPaintContext& ctx) override;
  bool isRaycastTarget() const override { return true; }
  void reflect(Visitor& v) override;

 private:
  float clampValue(float v) const;
  void set(float v, bool notify);
  void dragTo(const PointerEvent& e);
  float value_ = 0.0f;
};

}  // namespace yolka

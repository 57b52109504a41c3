#pragma once
// Dropdown: one choice among text options. A press opens the list under it (or
// above it when there is no room); a press on a row chooses that option; a press
// anywhere else closes the list.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"

namespace yolka {

class Dropdown final : public Selectable, public UiElement, public PointerClickHandler {
  YOLKA_COMPONENT(Dropdown)
 public:
  std::vector<std::string> options;
  float fontSize = 34.0f;  // canvas units
  glm::vec4 boxColor{0.12f, 0.14f, 0.2f, 0.92f};
  glm::vec4 textColor{1.0f};
  glm::vec4 listColor{0.08f, 0.1f, 0.15f, 1.0f};  // opaque: no text of the screen shows through the list
  glm::vec4 rowHighlightColor{0.3f, 0.45f, 0.7f, 1.0f};

  int value() const { return value_; }
  // Clamps to the options and notifies onValueChanged when the value changed.
  void setValue(int v);
  void setValueWithoutNotify(int v);
  const std::string& captionText() const;

  bool expanded() const { return expanded_; }
  void show();
  void hide();

  Signal<int> onValueChanged;

  void onPointerClick(const PointerEvent& e) override;
  void paint(UiPainter& p, const UiPaintContext& ctx) override;
  bool isRaycastTarget() const override { return true; }
  bool overlayRect(const UiPaintContext& ctx, ScreenRect& out) const override;
  void paintOverlay(UiPainter& p, const UiPaintContext& ctx) override;
  void dismissOverlay() override { hide(); }
  void onDisable() override;
  void reflect(Visitor& v) override;

  // The option row under a screen point while the list is open, or -1.
  int rowAt(const UiPaintContext& ctx, glm::vec2 screenPoint) const;

 private:
  int clampValue(int v) const;
  void set(int v, bool notify);
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace yolka

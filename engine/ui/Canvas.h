#pragma once
// Canvas: the root of an interface tree. It covers the screen and scales with it
// like a phone layout: designers lay out in referenceResolution units, and the
// canvas scales so that its width (match 0), height (match 1) or a blend of the
// two (logarithmic, as phones of different shapes expect) fits the screen.
//
// CanvasGroup: fades (alpha), locks (interactable) or makes click-through
// (blocksRaycasts) a whole subtree at once.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace yolka {

class Canvas final : public Component {
  YOLKA_COMPONENT(Canvas)
 public:
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;
  bool scaleWithScreenSize = true;
  float constantScale = 1.0f;  // used when scaleWithScreenSize is off
  int sortingOrder = 0;        // higher canvases draw on top and take pointers first

  // Pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in canvas units (the screen divided by the scale).
  glm::vec2 size() const;

  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;
};

class CanvasGroup final : public Component {
  YOLKA_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void reflect(Visitor& v) override;
};

}  // namespace yolka

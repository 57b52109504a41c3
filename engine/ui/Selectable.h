#pragma once
// Selectable: the base of every control the player can press (Button, Slider,
// Dropdown). It tints its target graphic by state with a colour block and a
// short fade, and knows whether it can be used right now.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Value.h"
#include "engine/ui/Graphic.h"  // Ref<Graphic> needs the whole type
#include "engine/ui/PointerEvents.h"

namespace yolka {

struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // seconds of real time, so tints still fade while paused

  void reflect(Visitor& v);
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // empty: the Graphic on the same object

  // interactable, and no canvas group above forbids it, and active.
  bool isInteractable() const;
  SelectionState state() const;
  // The tint the target graphic shows now (after the fade).
  glm::vec4 currentTint() const { return tint_; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void reflect(Visitor& v) override;

 protected:
  Graphic* graphic() const;
  bool pressed() const { return pressCount_ > 0; }

 private:
  void applyTint(bool instant);

  int pressCount_ = 0;  // fingers holding it down
  int hoverCount_ = 0;
  glm::vec4 tint_{1.0f};
  glm::vec4 fadeFrom_{1.0f};
  glm::vec4 fadeTo_{1.0f};
  float fadeTime_ = 0.0f;
};

// One more call a button's click makes, after its own (Button.then).
struct ButtonCall {
  Ref<Component> target;
  std::string operation;
  Value argument;  // none: the operation takes no argument

  void reflect(Visitor& v);
};

class Button final : public Selectable, public PointerClickHandler {
  YOLKA_COMPONENT(Button)
 public:
  // What a click calls, set by the scene: operation on target (with argument, when it is not none),
  // then each of then in order, all after onClick's listeners.
  // With an operation and no target the click logs what to link.
  Ref<Component> target;
  std::string operation;
  Value argument;
  std::vector<ButtonCall> then;
  Signal<> onClick;

  // Clicks as a finger would: nothing happens when the button cannot be used.
  void click();
  void onPointerClick(const PointerEvent& e) override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka

/*
 * Gives pressable controls their state and tint, and runs the calls bound to a button. Pointer
 * events only adjust the press and hover counts; state() works out the answer from those counts,
 * the canvas groups and the Ui selection whenever it is asked. update turns that state into a
 * fading tint through applyTint, which hands it to the graphic. A button's click passes the same
 * isInteractable test before anything runs.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Binding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Ui.h"

namespace yolka {

void ColorBlock::reflect(Visitor& v) {
  v.field("normalColor", normalColor);
  v.field("highlightedColor", highlightedColor);
  v.field("pressedColor", pressedColor);
  v.field("selectedColor", selectedColor);
  v.field("disabledColor", disabledColor);
  v.field("colorMultiplier", colorMultiplier);
  v.field("fadeDuration", fadeDuration);
}

bool Selectable::isInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // The walk starts at the control's own object, and one enabled group that forbids use is enough.
  // A group with ignoreParentGroups ends the walk after its own check, so groups above it no
  // longer count.
  for (Transform* t = &transform(); t; t = t->parent()) {
    if (CanvasGroup* g = t->gameObject().get<CanvasGroup>(); g && g->enabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

SelectionState Selectable::state() const {
  // The order is the priority: a held button whose group gets locked shows Disabled, and a
  // selected one under the pointer shows Selected, not Highlighted.
  if (!isInteractable()) return SelectionState::Disabled;
  if (pressed()) return SelectionState::Pressed;
  if (runtime().module<Ui>().selected() == this) return SelectionState::Selected;
  if (hoverCount_ > 0) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().get<Graphic>();
}

void Selectable::onPointerDown(const PointerEvent&) {
  if (isInteractable()) ++pressCount_;
}
void Selectable::onPointerUp(const PointerEvent&) {
  // The floor matters because a press on an unusable control is not counted and onDisable zeroes
  // the count, yet a release may still come. Counting fingers keeps the control pressed until the
  // last one lifts.
  pressCount_ = std::max(0, pressCount_ - 1);
}
void Selectable::onPointerEnter(const PointerEvent&) {
  // Counted even while unusable, so the highlight is right once the control becomes usable under a
  // resting pointer.
  ++hoverCount_;
}
void Selectable::onPointerExit(const PointerEvent&) {
  hoverCount_ = std::max(0, hoverCount_ - 1);
}

void Selectable::awake() {
  applyTint(true);
}
void Selectable::onEnable() {
  applyTint(true);
}
void Selectable::onDisable() {
  pressCount_ = hoverCount_ = 0;
  applyTint(true);
}

void Selectable::update() {
  applyTint(false);
}

void Selectable::applyTint(bool instant) {
  glm::vec4 want = colors.normalColor;
  switch (state()) {
    case SelectionState::Normal:
      want = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      want = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      want = colors.pressedColor;
      break;
    case SelectionState::Selected:
      want = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      want = colors.disabledColor;
      break;
  }
  want *= colors.colorMultiplier;
  if (want != fadeTo_) {
    // A new fade starts from the tint shown now, so a change midway does not jump: a press fading
    // from 1.0 to 0.78 over 0.1 s stands at 0.89 after 0.05 s, and a release then fades from 0.89.
    fadeFrom_ = tint_;
    fadeTo_ = want;
    fadeTime_ = 0.0f;
  }
  if (instant || colors.fadeDuration <= 0.0f) {
    tint_ = fadeTo_;
  } else {
    fadeTime_ += runtime().time().unscaledDeltaTime;
    const float t = std::clamp(fadeTime_ / colors.fadeDuration, 0.0f, 1.0f);
    tint_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
  }
  if (Graphic* g = graphic()) g->setTint(tint_);
}

void Selectable::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("interactable", interactable);
  v.field("colors", colors);
  v.optionalField("targetGraphic", targetGraphic);  // empty: the graphic on the same object
  // Given as the enumerator's number, Normal 0 to Disabled 4, so reordering SelectionState changes
  // what readers get.
  v.readOnly("state", [this] { return Value::integer(static_cast<int>(state())); });
}

namespace {
// An argument as a layout sets it: any value in script syntax ("Shop", 2, true).
bool setArgument(Value& argument, const Value& x) {
  argument = x;
  return true;
}

void callOne(const Button& b, const Ref<Component>& target, const std::string& operation,
             const Value& argument, const std::string& field) {
  if (operation.empty()) return;
  if (!target) {
    logError("Button " + b.gameObject().path() + ": nothing to call " + operation + " on; link " +
             b.gameObject().path() + "@Button." + field + " in the scene");
    return;
  }
  if (argument.kind == Value::Kind::None)
    detail::runBoundCall(target, operation, {});
  else
    detail::runBoundCall(target, operation, std::span<const Value>(&argument, 1));
}
}  // namespace

void ButtonCall::reflect(Visitor& v) {
  v.field("target", target);
  v.field("operation", operation);
  v.property(
      "argument", [this] { return argument; }, [this](const Value& x) { return setArgument(argument, x); });
}

void Button::click() {
  // Tested once, at the start: a listener that makes the button unusable does not stop the calls
  // after it.
  if (!isInteractable()) return;
  onClick.emit();
  callOne(*this, target, operation, argument, "target");
  // A call may leave this scene (a button that loads another); the rest still run, as bound
  // listeners do, and a gone target logs on its own.
  const std::vector<ButtonCall> calls = then;
  // k also goes into the field name, so a second entry with no target is logged as
  // Button.then.1.target.
  for (size_t k = 0; k < calls.size(); ++k)
    callOne(*this, calls[k].target, calls[k].operation, calls[k].argument,
            "then." + std::to_string(k) + ".target");
}

void Button::onPointerClick(const PointerEvent&) {
  click();
}

void Button::reflect(Visitor& v) {
  Selectable::reflect(v);
  // A target is needed only by a button that calls something.
  if (operation.empty())
    v.optionalField("target", target);
  else
    v.field("target", target);
  v.field("operation", operation);
  v.property(
      "argument", [this] { return argument; }, [this](const Value& x) { return setArgument(argument, x); });
  v.field("then", then);
  v.op("click", this, &Button::click);
}

}  // namespace yolka

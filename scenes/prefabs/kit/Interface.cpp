/*
 * Assembles interface elements by creating an object under a parent, giving it a rectangle and
 * then adding graphics and behaviour. node places by anchor and size, stretched fills the parent,
 * and the richer elements are layered on those two. The builders return references, so a caller
 * can go on to set a text key or add a further call to a click. The child name "Label" is a
 * contract between button, which creates it, and keyed, which looks it up.
 */
#include "scenes/prefabs/kit/Interface.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/localization/TextLocalization.h"

namespace yolka::kit {

GameObject& canvas(GameObject& root, int sortingOrder, const CanvasStyle& style) {
  GameObject* holder = &root;
  // Without a child name the canvas goes on root itself, and no rectangle is added here; a named
  // child gets its own before the canvas.
  if (style.child) {
    holder = &root.runtime().createObject(style.child, &root.transform());
    holder->add<RectTransform>();
  }
  Canvas& c = holder->add<Canvas>();
  c.referenceResolution = kReferenceResolution;
  c.matchWidthOrHeight = style.match;
  c.sortingOrder = sortingOrder;
  return *holder;
}

GameObject& node(GameObject& parent, std::string name, const Box& box) {
  GameObject& o = parent.runtime().createObject(std::move(name), &parent.transform());
  auto& r = o.add<RectTransform>();
  r.anchor(box.anchor);
  r.pivot = box.pivot;
  r.at(box.position, box.size);
  return o;
}

GameObject& stretched(GameObject& parent, std::string name, glm::vec2 inset) {
  GameObject& o = parent.runtime().createObject(std::move(name), &parent.transform());
  o.add<RectTransform>().stretch(inset);
  return o;
}

Image& image(GameObject& o, glm::vec4 color, Icon icon, float cornerRadius, bool raycastTarget) {
  Image& i = o.add<Image>();
  i.color = color;
  i.icon = icon;
  i.cornerRadius = cornerRadius;
  i.raycastTarget = raycastTarget;
  return i;
}

GameObject& panel(GameObject& parent, std::string name, const Box& box, glm::vec4 color, float cornerRadius,
                  bool raycastTarget) {
  GameObject& o = node(parent, std::move(name), box);
  image(o, color, Icon::None, cornerRadius, raycastTarget);
  return o;
}

Text& label(GameObject& parent, std::string name, std::string text, const TextStyle& style) {
  // The text gets an object of its own, so its inset can differ from the parent's rectangle and a
  // panel's image stays on the panel.
  GameObject& o = stretched(parent, std::move(name), style.inset);
  Text& t = o.add<Text>();
  t.text = std::move(text);
  t.fontSize = style.size;
  t.alignment = style.align;
  t.color = style.color;
  t.shadowColor = style.shadow;
  t.raycastTarget = style.raycastTarget;
  return t;
}

Text& keyed(Text& label, std::string key) {
  label.gameObject().add<TextLocalization>().Key(std::move(key));
  return label;
}

GameObject& keyed(GameObject& withLabel, std::string key) {
  // A child named "Label" wins over a Text on the object itself. If that child exists but has no
  // Text, the result is null and the error is logged, even when the object has one of its own. The
  // key is moved only in the successful branch, so the message can still print it.
  Transform* t = withLabel.transform().find("Label");
  Text* label = t ? t->gameObject().get<Text>() : withLabel.get<Text>();
  if (label)
    keyed(*label, std::move(key));
  else
    logError("kit::keyed: " + withLabel.path() + " has no label for the key \"" + key + "\"");
  return withLabel;
}

Button& keyed(Button& button, std::string key) {
  // Goes through the object overload, because a button's text sits on its "Label" child and not
  // beside the Button.
  keyed(button.gameObject(), std::move(key));
  return button;
}

Image& bar(GameObject& parent, std::string name, glm::vec4 color, const BarStyle& style) {
  GameObject& o = stretched(parent, std::move(name), style.inset);
  Image& i = o.add<Image>();
  i.color = color;
  i.cornerRadius = style.cornerRadius;
  i.raycastTarget = style.raycastTarget;
  i.fillMethod = FillMethod::Horizontal;
  // The rectangle keeps its full size and the fill alone shows the amount, so later changes go
  // through setFill on the returned image.
  i.setFill(style.fill);
  return i;
}

Button& button(GameObject& parent, std::string name, const Box& box, std::string text,
               const ButtonStyle& style, Component* target, std::string operation, Value argument) {
  GameObject& o = panel(parent, std::move(name), box, style.color, style.cornerRadius);
  Button& b = o.add<Button>();
  b.target = target;
  b.operation = std::move(operation);
  b.argument = std::move(argument);
  // A style without keys gets no ControlBinding at all, leaving the button to clicks.
  if (style.keys) o.add<ControlBinding>().keys = style.keys;
  label(o, "Label", std::move(text), style.text);
  return b;
}

Button& alsoCall(Button& button, Component& target, std::string operation, Value argument) {
  // Appended at the end, so the calls keep the order in which they were added; the button's main
  // target is untouched.
  button.then.push_back(
      {.target = Ref<Component>(target), .operation = std::move(operation), .argument = std::move(argument)});
  return button;
}

OnScreenStick& stick(GameObject& parent, std::string name, const Box& box, float range, glm::vec4 ringColor,
                     glm::vec4 knobColor, float knobSize) {
  GameObject& o = node(parent, std::move(name), box);
  Image& ring = o.add<Image>();
  ring.color = ringColor;
  ring.icon = Icon::Ring;
  OnScreenStick& s = o.add<OnScreenStick>();
  s.movementRange = range;
  // Anchored at the ring's middle, which is the knob's resting place.
  GameObject& knob = node(o, "Knob", {.anchor = {0.5f, 0.5f}, .size = glm::vec2(knobSize)});
  Image& k = knob.add<Image>();
  k.color = knobColor;
  k.icon = Icon::Circle;
  // The knob lies over the ring, so it lets touches through to the object that holds the stick.
  k.raycastTarget = false;
  // The dereference relies on node having given the knob a RectTransform.
  s.knob = *knob.get<RectTransform>();
  return s;
}

}  // namespace yolka::kit

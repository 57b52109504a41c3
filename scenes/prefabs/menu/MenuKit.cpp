/*
 * Builds menu screens in layers: box makes a centred rectangle, panel puts a rounded image on a
 * box, and button puts click bindings and a keyed label on a panel. Text works the same way, with
 * label adding a text key to what valueLabel makes. Apart from canvas, which works on the object
 * it is given, the builders create children under parent and return a reference the caller can
 * adjust further.
 */
#include "scenes/prefabs/menu/MenuKit.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Binding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/localization/TextLocalization.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka::menukit {

Canvas& canvas(GameObject& o, int sortingOrder) {
  // Added only when missing, so canvas also works on an object that already has its rectangle.
  if (!o.get<RectTransform>()) o.add<RectTransform>();
  Canvas& c = o.add<Canvas>();
  c.referenceResolution = kit::kReferenceResolution;
  c.matchWidthOrHeight = kit::kMatchHeight;
  c.sortingOrder = sortingOrder;
  return c;
}

GameObject& box(Runtime& rt, GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                glm::vec2 anchor) {
  GameObject& o = rt.createObject(name, &parent.transform());
  auto& r = o.add<RectTransform>();
  r.anchor(anchor);
  r.pivot = {0.5f, 0.5f};
  r.at(position, size);
  return o;
}

GameObject& panel(Runtime& rt, GameObject& parent, const std::string& name, glm::vec2 position,
                  glm::vec2 size, glm::vec4 color, glm::vec2 anchor) {
  GameObject& o = box(rt, parent, name, position, size, anchor);
  Image& back = o.add<Image>();
  back.color = color;
  back.cornerRadius = 24.0f;
  return o;
}

Text& valueLabel(Runtime& rt, GameObject& parent, const std::string& name, float fontSize, glm::vec4 color) {
  GameObject& o = rt.createObject(name, &parent.transform());
  o.add<RectTransform>().stretch({8.0f, 4.0f});
  Text& t = o.add<Text>();
  t.fontSize = fontSize;
  t.alignment = TextAlign::MiddleCenter;
  t.color = color;
  t.shadowColor = {0.0f, 0.0f, 0.0f, 0.7f};
  return t;
}

Text& label(Runtime& rt, GameObject& parent, const std::string& key, float fontSize, glm::vec4 color,
            const std::string& name) {
  Text& t = valueLabel(rt, parent, name, fontSize, color);
  t.gameObject().add<TextLocalization>().Key(key);
  return t;
}

Button& button(Runtime& rt, GameObject& parent, const std::string& name, const std::string& textKey,
               glm::vec2 position, glm::vec2 size, Component& target, const std::string& op,
               std::vector<Value> args, const std::string& keys) {
  GameObject& o = panel(rt, parent, name, position, size, kButtonColor);
  Button& b = o.add<Button>();
  // The operation is found by its name in a string, so the compiler does not notice if target's
  // operation is renamed.
  bindOperation(b.onClick, target, op, std::move(args));
  if (!keys.empty()) o.add<ControlBinding>().keys = keys;
  label(rt, o, textKey, 40.0f);
  return b;
}

void alsoOnClick(Button& b, Component& target, const std::string& op, std::vector<Value> args) {
  bindOperation(b.onClick, target, op, std::move(args));
}

Text& coins(Runtime& rt, GameObject& parent, glm::vec2 position, glm::vec2 anchor) {
  GameObject& counter = panel(rt, parent, "Coins", position, {300.0f, 90.0f}, kPanelColor, anchor);
  // In the 300 wide panel the icon spans 20 to 80 from the left edge. The value box, centred 40
  // right of the middle, spans 90 to 290, so the two never overlap.
  GameObject& icon = box(rt, counter, "CoinIcon", {50.0f, 0.0f}, {60.0f, 60.0f}, {0.0f, 0.5f});
  Image& coin = icon.add<Image>();
  coin.icon = Icon::Circle;
  coin.color = kCoinColor;
  GameObject& value = box(rt, counter, "Value", {40.0f, 0.0f}, {200.0f, 80.0f});
  Text& t = valueLabel(rt, value, "Label", 44.0f, kCoinColor);
  // Replaces the centring set by valueLabel, so the number stays beside the icon however many
  // digits it has.
  t.alignment = TextAlign::MiddleLeft;
  t.text = "0";
  return t;
}

}  // namespace yolka::menukit

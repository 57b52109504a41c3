#pragma once
// Localized labels: a small component beside a label that holds the label's
// text key. The service writes the text in the current language into the
// label when the component is enabled, when the language changes and when
// another scene becomes active.
//
//   label.add<Text>();
//   label.add<TextLocalization>().Key("menu.play");

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"

namespace yolka {

template <class L>
class LocalizedLabel : public Component {
 public:
  Ref<L> text;  // the label on this object, found by the component itself
  std::string key;

  const std::string& Key() const { return key; }
  // Takes effect at the next enable or re-application.
  void Key(std::string k) { key = std::move(k); }

  // Writes value into the label (finding it first when it is not known yet).
  void Apply(const std::string& value) {
    if (!text) text = gameObject().template get<L>();
    text->text = value;
  }

  void onEnable() override;
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.optionalField("text", text);  // found by the component when it is enabled
    v.field("key", key);
    v.property(
        "Key", [this] { return Value::string(key); },
        [this](const Value& x) {
          if (x.kind != Value::Kind::String) return false;
          key = x.s;
          return true;
        });
    v.op("Apply", this, &LocalizedLabel::Apply);
  }
};

class TextLocalization final : public LocalizedLabel<Text> {
  YOLKA_COMPONENT(TextLocalization)
};

class MeshTextLocalization final : public LocalizedLabel<MeshText> {
  YOLKA_COMPONENT(MeshTextLocalization)
};

// The options of a drop-down, one key per option in option order.
class DropdownLocalization final : public Component {
  YOLKA_COMPONENT(DropdownLocalization)
 public:
  Ref<Dropdown> dropdown;  // the drop-down on this object, found by the component itself
  std::vector<std::string> keys;

  void Apply();
  void onEnable() override;
  void reflect(Visitor& v) override;
};

// Shows obj1 while the language is Russian and obj2 otherwise (pictures with text in them).
class slLocalze final : public Component {
  YOLKA_COMPONENT(slLocalze)
 public:
  Ref<GameObject> obj1;
  Ref<GameObject> obj2;
  void update() override;
  void reflect(Visitor& v) override;
};

class EnglishButton final : public Component {
  YOLKA_COMPONENT(EnglishButton)
 public:
  void OnButtonClick();
  void reflect(Visitor& v) override;
};

class RussianButton final : public Component {
  YOLKA_COMPONENT(RussianButton)
 public:
  void OnButtonClick();
  void reflect(Visitor& v) override;
};

}  // namespace yolka

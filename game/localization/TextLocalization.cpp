/*
 * Pulls texts from the localization service into labels, drop-downs and language-dependent
 * pictures. Labels and drop-downs fill themselves when enabled and are filled again by the
 * service's ApplyAll, while the pictures check the language at each update. Without a service,
 * enabling and updating throw.
 */
#include "game/localization/TextLocalization.h"

#include "engine/core/Errors.h"
#include "engine/core/Reflect.h"
#include "game/localization/Localization.h"

namespace yolka {

namespace {
Localization& service() {
  Localization* l = Localization::Instance();
  if (!l)
    throw MissingReferenceError("no Localization service in the loaded scenes; the label keeps its text");
  return *l;
}
}  // namespace

template <class L>
void LocalizedLabel<L>::onEnable() {
  // Called for its throw alone: without a service the label is left untouched.
  service();
  text = gameObject().template get<L>();
  // In place: a panel shown again copies no text.
  if (const std::string* found = Localization::Lookup(key))
    Apply(*found);
  else
    Apply(Localization::Find(key));
}

// The body of onEnable is visible only in this file, so each label type needs its instantiation
// here.
template class LocalizedLabel<Text>;
template class LocalizedLabel<MeshText>;

void DropdownLocalization::Apply() {
  // The service may call this before onEnable has run, so the drop-down is looked up here too.
  if (!dropdown) dropdown = gameObject().get<Dropdown>();
  Dropdown& d = *dropdown;
  // The option count follows the keys: surplus options are dropped, and a key without a text gives
  // an empty option.
  d.options.resize(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) d.options[k] = Localization::Find(keys[k]);
}

void DropdownLocalization::onEnable() {
  service();
  dropdown = gameObject().get<Dropdown>();
  Apply();
}

void DropdownLocalization::reflect(Visitor& v) {
  Component::reflect(v);
  v.optionalField("dropdown", dropdown);  // found by the component when it is enabled
  v.field("keys", keys);
  v.op("Apply", this, &DropdownLocalization::Apply);
}

void slLocalze::update() {
  const bool russian = service().Language() == SystemLanguage::Russian;
  obj1->setActive(russian);
  obj2->setActive(!russian);
}

void slLocalze::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("obj1", obj1);
  v.field("obj2", obj2);
}

void EnglishButton::OnButtonClick() {
  service().OnEnglishButtonClick();
}
void RussianButton::OnButtonClick() {
  service().OnRussianButtonClick();
}

void EnglishButton::reflect(Visitor& v) {
  Component::reflect(v);
  v.op("OnButtonClick", this, &EnglishButton::OnButtonClick);
}
void RussianButton::reflect(Visitor& v) {
  Component::reflect(v);
  v.op("OnButtonClick", this, &RussianButton::OnButtonClick);
}

}  // namespace yolka

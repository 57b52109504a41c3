/*
 * Holds one language choice with its text table and pushes the texts into labels. Start-up and the
 * two buttons pick the table through setLanguage and then run ApplyAll, which has to come second
 * because it reads the table just chosen. The static look-ups reach the shared object through
 * Instance(), so a label needs no reference to it. A button click also stores the choice, which
 * awake reads on the next run.
 */
#include "game/localization/Localization.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"
#include "game/localization/TextLocalization.h"

namespace yolka {

// With no service set, this searches the loaded scenes and claims what it finds, so later calls
// return at the first line. Without a runtime or a service it gives null, which callers must test
// for.
Localization* Localization::Instance() {
  if (Localization* l = tryInstance()) return l;
  Runtime* rt = Runtime::tryCurrent();
  if (!rt) return nullptr;
  Localization* found = rt->findObjectOfType<Localization>();
  if (found) found->claimSharedInstance();
  return found;
}

std::vector<std::string> Localization::Keys() {
  std::vector<std::string> keys;
  Localization* l = Instance();
  if (!l || !l->englishTexts) return keys;
  keys.reserve(l->englishTexts->Entries().size());
  for (const TextTable::Entry& e : l->englishTexts->Entries()) keys.push_back(e.key);
  return keys;
}

std::string Localization::missingKeyWarning(std::string_view key) {
  return "[ Localization ] Table or key not found ! Key: <" + std::string(key) + ">";
}

const std::string* Localization::Lookup(std::string_view key) {
  Localization* l = Instance();
  return l && l->currentTextTable ? l->currentTextTable->find(key) : nullptr;
}

std::string Localization::Find(std::string_view key) {
  Localization* l = Instance();
  if (l && l->currentTextTable)
    if (const std::string* text = l->currentTextTable->find(key)) return *text;
  logWarning(missingKeyWarning(key));
  return {};
}

std::string Localization::LocalTime(std::string_view time) {
  std::string out(time);
  Localization* l = Instance();
  if (!l || l->currentLanguage != SystemLanguage::Russian) return out;
  const auto replaceAll = [&out](char from, std::string_view to) {
    // The search resumes behind the inserted text: in "5h 3M" the h at index 1 becomes a two-byte
    // letter, so the next look starts at 3.
    for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
      out.replace(at, 1, to);
  };
  replaceAll('h', "ч");
  replaceAll('M', "м");
  return out;
}

void Localization::setLanguage(SystemLanguage language) {
  currentLanguage = language;
  // Every language but Russian gets the English table, while currentLanguage keeps the value
  // passed: German stays German with English texts. A table assigned later is not picked up until
  // the next call.
  currentTextTable = language == SystemLanguage::Russian ? russianTexts : englishTexts;
}

void Localization::awake() {
  runtime().dontDestroyOnLoad(gameObject());
  const bool chosen = Prefs::hasKey(keys::kLanguage);
  // A stored choice beats the device's language, and a stored value other than "Russian" counts as
  // English.
  const bool russian =
      chosen ? Prefs::getString(keys::kLanguage) == "Russian" : deviceLanguage() == SystemLanguage::Russian;
  setLanguage(russian ? SystemLanguage::Russian : SystemLanguage::English);
  fromStoredChoice_ = chosen;
  ApplyAll();
  sceneChanged_ = runtime().scenes().activeSceneChanged.connect([this](const Scene&, const Scene&) {
    runtime().guard(*this, "activeSceneChanged", [this] { ApplyAll(); });
  });
}

void Localization::onDestroy() {
  // The handler captures this, so it must not outlive the object; 0 means there is no subscription
  // to end.
  if (sceneChanged_) runtime().scenes().activeSceneChanged.disconnect(sceneChanged_);
  sceneChanged_ = 0;
}

void Localization::ApplyAll() {
  std::vector<MeshTextLocalization*> meshLabels;
  runtime().findObjectsOfType(meshLabels, true);
  // A key without a text logs a warning and leaves its label empty, not in the previous language.
  for (MeshTextLocalization* l : meshLabels) l->Apply(Find(l->Key()));
  std::vector<TextLocalization*> labels;
  runtime().findObjectsOfType(labels, true);
  for (TextLocalization* l : labels) l->Apply(Find(l->Key()));
  std::vector<DropdownLocalization*> dropdowns;
  runtime().findObjectsOfType(dropdowns, true);
  for (DropdownLocalization* d : dropdowns) d->Apply();
}

void Localization::switchTo(SystemLanguage language) {
  setLanguage(language);
  Prefs::setInt(keys::kLng, 1);
  Prefs::setString(keys::kLanguage, language == SystemLanguage::Russian ? "Russian" : "English");
  // Saved before the labels are rewritten, so the choice is kept even if ApplyAll throws.
  Prefs::save();
  ApplyAll();
}

void Localization::OnRussianButtonClick() {
  Localization* l = Instance();
  if (!l) throw MissingReferenceError("no Localization service in the loaded scenes");
  l->switchTo(SystemLanguage::Russian);
}

void Localization::OnEnglishButtonClick() {
  Localization* l = Instance();
  if (!l) throw MissingReferenceError("no Localization service in the loaded scenes");
  l->switchTo(SystemLanguage::English);
}

Localization& Localization::ensure(Runtime& rt) {
  if (Localization* l = Instance()) return *l;
  const std::filesystem::path dir = textDirectory();
  // Both tables exist even when no folder is found, so look-ups meet an empty table and not a null
  // one.
  auto english = std::make_shared<TextTable>();
  auto russian = std::make_shared<TextTable>();
  if (dir.empty()) {
    logWarning("no text tables found (assets/text beside the game or set YOLKA_TEXT_DIR); labels stay empty");
  } else {
    *english = TextTable::load(dir / "en.txt");
    *russian = TextTable::load(dir / "ru.txt");
  }
  Runtime::BuildScope scope(rt);  // the tables are in place before awake chooses one
  Localization& l = rt.createObject("Localization").add<Localization>();
  l.englishTexts = std::move(english);
  l.russianTexts = std::move(russian);
  return l;
}

void Localization::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("forcedLanguage", forcedLanguage);
  v.field("currentLanguage", currentLanguage);
  v.property(
      "Language", [this] { return Value::string(languageName(currentLanguage)); },
      [this](const Value& x) {
        if (x.kind != Value::Kind::String) return false;
        // Stores nothing and leaves the labels as they are until ApplyAll runs. An unlisted name
        // becomes Other and so takes the English texts.
        setLanguage(languageFromName(x.s));
        return true;
      });
  v.readOnly("englishEntries",
             [this] { return Value::integer(englishTexts ? int(englishTexts->Entries().size()) : 0); });
  v.readOnly("russianEntries",
             [this] { return Value::integer(russianTexts ? int(russianTexts->Entries().size()) : 0); });
  v.op("ApplyAll", this, &Localization::ApplyAll);
  v.op("OnRussianButtonClick", this, &Localization::OnRussianButtonClick);
  v.op("OnEnglishButtonClick", this, &Localization::OnEnglishButtonClick);
}

}  // namespace yolka

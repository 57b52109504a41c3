#pragma once
// The localization service: the current language and its text table, look-up,
// re-application of every labelled text, and the two language buttons.
//
// One service lives for the whole run (its object survives scene loads); it
// re-applies every label whenever another scene becomes active. The language
// is the stored "Language" when there is one, else the device's language:
// Russian for a Russian device, English for every other.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Shared.h"
#include "game/localization/SystemLanguage.h"
#include "game/localization/TextTable.h"

namespace yolka {

class Runtime;

class Localization final : public Component, public Shared<Localization> {
  YOLKA_COMPONENT(Localization)
 public:
  // Kept for the scene; no operation reads it.
  SystemLanguage forcedLanguage = SystemLanguage::Unknown;
  std::shared_ptr<const TextTable> englishTexts;
  std::shared_ptr<const TextTable> russianTexts;
  SystemLanguage currentLanguage = SystemLanguage::English;
  std::shared_ptr<const TextTable> currentTextTable;

  // The live service; when none is set, the first active one in the loaded scenes (cached).
  static Localization* Instance();
  static bool OnScene() { return Instance() != nullptr; }
  // The keys of the English table, in its order.
  static std::vector<std::string> Keys();
  // The current table's text for key; a missing table or key logs the warning and gives "".
  static std::string Find(std::string_view key);
  // The current table's text for key, in place; null (and no word) when there is none.
  static const std::string* Lookup(std::string_view key);
  // "5h 3M" -> "5ч 3м" in Russian; unchanged in any other language.
  static std::string LocalTime(std::string_view time);
  // The warning Find logs for a key it cannot find.
  static std::string missingKeyWarning(std::string_view key);

  SystemLanguage Language() const { return currentLanguage; }
  // Picks the table for the language; the labels keep their texts until ApplyAll.
  void setLanguage(SystemLanguage language);

  // Whether the language came from the stored "Language" (else from the device).
  bool fromStoredChoice() const { return fromStoredChoice_; }

  void ApplyAll();
  void OnRussianButtonClick();
  void OnEnglishButtonClick();

  void awake() override;
  void onDestroy() override;
  void reflect(Visitor& v) override;

  // A persistent service with the tables of the text folder (textDirectory()),
  // unless one is alive already. The game makes one at start; tests do the same.
  static Localization& ensure(Runtime& rt);

 private:
  void switchTo(SystemLanguage language);

  int sceneChanged_ = 0;
  bool fromStoredChoice_ = false;  // the active-scene subscription
};

}  // namespace yolka

/*
 * Converts language names to enum values and back through one table, and finds the device's
 * language by passing the system's name for it through the same look-up.
 */
#include "game/localization/SystemLanguage.h"

#include <utility>

#include "engine/os/Os.h"

namespace yolka {

namespace {
constexpr std::pair<SystemLanguage, std::string_view> kNames[] = {
    {SystemLanguage::Unknown, "Unknown"},       {SystemLanguage::English, "English"},
    {SystemLanguage::Russian, "Russian"},       {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Belarusian, "Belarusian"}, {SystemLanguage::German, "German"},
    {SystemLanguage::French, "French"},         {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Other, "Other"},
};
}  // namespace

SystemLanguage languageFromName(std::string_view name) {
  if (name.empty()) return SystemLanguage::Unknown;
  // The match is exact, including case: "russian" is not found and gives Other.
  for (auto [language, n] : kNames)
    if (n == name) return language;
  return SystemLanguage::Other;
}

std::string languageName(SystemLanguage language) {
  for (auto [l, n] : kNames)
    if (l == language) return std::string(n);
  // The table lists every enumerator, so only a value cast from some other number gets here.
  return "Other";
}

SystemLanguage deviceLanguage() {
  return languageFromName(systemLanguage());
}

}  // namespace yolka

#pragma once
// The device's language as the service sees it. Only English and Russian are
// ever produced by the service itself; the others come from the device.

#include <string>
#include <string_view>

namespace yolka {

enum class SystemLanguage : int {
  Unknown,
  English,
  Russian,
  Ukrainian,
  Belarusian,
  German,
  French,
  Spanish,
  Other
};

// "Russian" -> Russian ...; a name we do not list gives Other, "" and "Unknown" give Unknown.
SystemLanguage languageFromName(std::string_view name);
std::string languageName(SystemLanguage language);
// The device's language, through the operating-system service.
SystemLanguage deviceLanguage();

}  // namespace yolka

/*
 * Puts browser, quit and language requests behind one module that forwards them to an OsBackend.
 * The free functions at the end look up the current runtime's OsServices on each call, so
 * components hold no pointer to it. An address has to pass isWebAddress before it reaches the
 * back-end, and quit() first asks whether the application can end at all. The locale helpers stand
 * apart from the module and turn environment settings into English language names.
 */
#include "engine/os/OsServices.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/os/Os.h"
#include "engine/os/null/NullOsBackend.h"

namespace yolka {

namespace {
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t k = 0; k < prefix.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(s[k])) != prefix[k]) return false;
  return true;
}

// Enough of an address to show in a log line without flooding it.
std::string shown(std::string_view url) {
  std::string s;
  // Control characters become '?', so a refused address containing a newline still logs as one
  // line.
  for (char c : url.substr(0, 120)) s += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  if (url.size() > 120) s += "...";
  return s;
}
}  // namespace

bool isWebAddress(std::string_view url) {
  size_t rest;
  if (startsWithNoCase(url, "https://"))
    rest = 8;
  else if (startsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  // A host must follow the scheme.
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  // Control characters have no place in an address (a newline could split a log or a header).
  return std::none_of(url.begin(), url.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

OsServices::OsServices(Runtime& rt) : OsServices(rt, nullptr) {}

// A null backend selects the recording one, so backend_ can be dereferenced elsewhere without a
// check.
OsServices::OsServices(Runtime& rt, std::unique_ptr<OsBackend> backend)
    : rt_(rt), backend_(backend ? std::move(backend) : std::make_unique<NullOsBackend>()) {
  rt_.addSystem(*this);
}

OsServices::~OsServices() {
  // Runs before the members are destroyed, so the system is unregistered while backend_ still
  // exists.
  rt_.removeSystem(*this);
}

void OsServices::quit() {
  if (!backend_->canQuit()) {
    // A page cannot close its tab: ending the loop would leave a dead page.
    logInfo("quit: a browser page cannot close itself; back to the main menu");
    rt_.scenes().load(0);
    // Returns with quitRequested_ still unset, so a loop polling it keeps running.
    return;
  }
  // Read before the flag is raised: the handler runs on the first request at most, even if it
  // calls quit() itself, and already sees quitRequested() as true.
  const bool first = !quitRequested_;
  quitRequested_ = true;
  if (first && quitHandler_) quitHandler_();
}

bool OsServices::openUrl(std::string_view url) {
  if (!isWebAddress(url)) {
    logWarning("openUrl: refused \"" + shown(url) +
               "\": only http:// and https:// addresses open in the browser");
    return false;
  }
  return backend_->openUrl(std::string(url));
}

std::string languageFromLocale(std::string_view locale) {
  // "ru_RU.UTF-8@euro" -> "ru"
  const size_t end = locale.find_first_of("_.@-");
  // Without a separator end is npos and the whole string is the code; "C.UTF-8" gives "c" and so
  // English.
  std::string code(locale.substr(0, end));
  for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (code == "c" || code == "posix") return "English";
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"ru", "Russian"},    {"en", "English"},       {"uk", "Ukrainian"},     {"be", "Belarusian"},
      {"de", "German"},     {"fr", "French"},        {"es", "Spanish"},       {"it", "Italian"},
      {"pt", "Portuguese"}, {"pl", "Polish"},        {"cs", "Czech"},         {"sk", "Slovak"},
      {"bg", "Bulgarian"},  {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"ro", "Romanian"},
      {"hu", "Hungarian"},  {"fi", "Finnish"},       {"sv", "Swedish"},       {"nb", "Norwegian"},
      {"nn", "Norwegian"},  {"no", "Norwegian"},     {"da", "Danish"},        {"nl", "Dutch"},
      {"el", "Greek"},      {"tr", "Turkish"},       {"he", "Hebrew"},        {"ar", "Arabic"},
      {"ja", "Japanese"},   {"zh", "Chinese"},       {"ko", "Korean"},        {"vi", "Vietnamese"},
      {"th", "Thai"},       {"id", "Indonesian"},    {"lt", "Lithuanian"},    {"lv", "Latvian"},
      {"et", "Estonian"},   {"sl", "Slovenian"},     {"is", "Icelandic"},     {"af", "Afrikaans"},
      {"ca", "Catalan"},    {"eu", "Basque"},        {"fo", "Faroese"},       {"hi", "Hindi"},
  };
  for (auto [c, name] : kNames)
    if (code == c) return std::string(name);
  return "Unknown";
}

std::string languageFromEnvironment() {
  // The precedence gettext uses; LANGUAGE may list several, the first one counts.
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string_view s(v);
    // "ru:en" is cut to "ru"; ":en" leaves nothing, so the next variable is tried.
    s = s.substr(0, s.find(':'));
    if (!s.empty()) return languageFromLocale(s);
  }
  return "English";
}

// The free functions the components call.
bool openUrl(std::string_view url) {
  return Runtime::current().module<OsServices>().openUrl(url);
}
void quit() {
  Runtime::current().module<OsServices>().quit();
}
bool canQuit() {
  return Runtime::current().module<OsServices>().canQuit();
}
bool quitRequested() {
  return Runtime::current().module<OsServices>().quitRequested();
}
std::string systemLanguage() {
  return Runtime::current().module<OsServices>().systemLanguage();
}

}  // namespace yolka

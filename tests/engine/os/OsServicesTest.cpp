/*
 * Checks how the engine opens web addresses, records a request to quit and finds the system
 * language. The free functions act through the OsServices module of the runtime, which passes
 * system work to a backend: a null one that records calls, or the desktop one that starts a real
 * process. A Runtime therefore has to exist before the free functions are used. Tests that depend
 * on the environment change it through scoped helpers, which put it back when they end.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/os/Os.h"
#include "engine/os/OsServices.h"
#include "engine/os/null/NullOsBackend.h"
#include "engine/os/posix/DesktopOsBackend.h"

namespace yolka {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope.
class EnvVar {
 public:
  // A null value unsets the variable for the scope. The old value is copied because the pointer
  // from getenv may stop being valid once setenv changes the variable.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // An empty old_ means the variable was not set before, so it is removed again. That differs from
  // restoring it as an empty string.
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object. The callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

class TempDir {
 public:
  // mkdtemp replaces the X's in place and returns the same buffer, so it needs a writable string
  // that is still alive when path is assigned.
  TempDir() {
    std::string t = (fs::temp_directory_path() / "yolka-os-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

std::vector<std::string> readLines(const fs::path& p) {
  std::vector<std::string> lines;
  std::ifstream in(p);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(OpenUrlTest, OnlyWebAddressesReachTheBackend) {
  Runtime rt;
  auto backend = std::make_unique<NullOsBackend>();
  // Taken before the pointer is moved away. The move hands over ownership but leaves the object at
  // its address, so the reference stays good while the module holds the backend.
  NullOsBackend& null = *backend;
  rt.emplaceModule<OsServices>(rt, std::move(backend));

  // The scheme counts in either case, and the addresses must reach the backend unchanged,
  // including spaces, quotes and shell characters.
  const char* accepted[] = {
      "https://vk.com/studio",
      "http://example.com",
      "HTTPS://Example.com/Path?q=1#top",
      "https://example.com/a;b|c&d$(e)`f`'g\"h<i>j k",
  };
  for (const char* url : accepted) {
    SCOPED_TRACE(url);
    LogCapture log;
    EXPECT_TRUE(openUrl(url));
    EXPECT_EQ(log.lines(), 0);
  }
  EXPECT_EQ(null.opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));

  // These fail for different reasons: nothing at all, another scheme, a near miss such as httpx or
  // a missing //, no host after the slashes, or a line break inside. Each must leave exactly one
  // log line and never reach the backend.
  const char* refused[] = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "market://details?id=game",
      "--help",
      "/usr/bin/xterm",
      "ftp://example.com",
      "httpx://example.com",
      "https:example.com",
      "https://",
      "https:///etc/passwd",
      "https://example.com/\nsecond line",
  };
  null.opened.clear();
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    LogCapture log;
    EXPECT_FALSE(openUrl(url));
    EXPECT_EQ(log.lines(), 1);
    EXPECT_TRUE(log.contains("refused"));
  }
  EXPECT_TRUE(null.opened.empty());
}

TEST(OpenUrlTest, OpenerGetsTheAddressAsOneArgumentWithNoShell) {
  TempDir dir;
  const fs::path record = dir.path / "record.txt";
  const fs::path sentinel = dir.path / "pwned";
  EnvVar rec("YOLKA_URL_RECORD", record.c_str());
  // The stand-in goes under the real opener's name, found through PATH.
  fs::create_symlink(YOLKA_URL_RECORDER, dir.path / "xdg-open");
  // PATH now holds the temporary directory alone, so the symlink is the only xdg-open that can be
  // found. Locals are destroyed in reverse order, so both variables are restored before dir is
  // removed.
  EnvVar path("PATH", dir.path.c_str());

  const std::string s = sentinel.string();
  // Strings together many ways to make a shell run a command, such as ;, $( ), |, backquotes and
  // &&. If a shell read the address, one of the touch commands could create the sentinel file.
  const std::string url = "https://example.com/?a=1;touch " + s + "&b=$(touch " + s + ")|touch " + s +
                          "`touch " + s + "` '\"*?~ > " + s + " && touch " + s;
  Runtime rt;
  auto backend = std::make_unique<DesktopOsBackend>();
  DesktopOsBackend& desktop = *backend;
  rt.emplaceModule<OsServices>(rt, std::move(backend));

  ASSERT_TRUE(openUrl(url));
  // The opener is a separate process, so its record may not be complete until it has ended.
  desktop.waitForOpeners();

  const auto lines = readLines(record);
  ASSERT_EQ(lines.size(), 2u) << "the parent pid, then exactly one argument";
  EXPECT_EQ(lines[0], std::to_string(getpid())) << "started by us directly, not by a shell in between";
  EXPECT_EQ(lines[1], url) << "byte for byte";
  EXPECT_FALSE(fs::exists(sentinel)) << "nothing in the address ran";
}

TEST(OpenUrlTest, MissingOpenerFailsWithALogLine) {
  Runtime rt;
  auto& os = rt.emplaceModule<OsServices>(rt, std::make_unique<DesktopOsBackend>("/nonexistent/opener"));
  LogCapture log;
  // The failure to start the program has to come back to the caller as false, not just end a child
  // process unnoticed.
  EXPECT_FALSE(os.openUrl("https://example.com"));
  EXPECT_EQ(log.lines(), 1);
  EXPECT_TRUE(log.contains("/nonexistent/opener"));
}

TEST(OsServicesTest, QuitIsAFlagTheAppPollsAndOneCallToItsHandler) {
  Runtime rt;
  int handled = 0;
  rt.module<OsServices>().setQuitHandler([&] { ++handled; });
  EXPECT_FALSE(quitRequested());
  quit();
  quit();  // a second press of the exit button
  EXPECT_TRUE(quitRequested());
  // The second quit() leaves the flag set and does not call the handler again.
  EXPECT_EQ(handled, 1);
  rt.step(0.016f);
  EXPECT_TRUE(rt.module<OsServices>().quitRequested()) << "stays set until the app ends";
}

TEST(OsServicesTest, DefaultBackendOpensNothingAndSpeaksEnglish) {
  Runtime rt;
  auto& os = rt.module<OsServices>();
  EXPECT_TRUE(openUrl("https://example.com"));
  // The cast relies on the module making a NullOsBackend when no other backend was put in.
  EXPECT_EQ(static_cast<NullOsBackend&>(os.backend()).opened.size(), 1u);
  EXPECT_EQ(systemLanguage(), "English");
  static_cast<NullOsBackend&>(os.backend()).language = "Russian";
  EXPECT_EQ(systemLanguage(), "Russian");
}

TEST(SystemLanguageTest, FromLocaleNames) {
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {
      {"ru_RU.UTF-8", "Russian"},   {"ru", "Russian"},    {"RU_ru", "Russian"},
      {"en_US.UTF-8", "English"},   {"en_GB", "English"}, {"de_DE@euro", "German"},
      {"uk_UA.UTF-8", "Ukrainian"}, {"C", "English"},     {"POSIX", "English"},
      {"C.UTF-8", "English"},       {"xx_YY", "Unknown"}, {"", "Unknown"},
  };
  // The part before _, . or @ decides, in either case: de_DE@euro gives German. C and POSIX count
  // as English, while an empty or unlisted name gives Unknown.
  for (auto c : cases) EXPECT_EQ(languageFromLocale(c.locale), c.language) << c.locale;
}

TEST(SystemLanguageTest, EnvironmentPrecedence) {
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang;
    const char* expect;
  } cases[] = {
      {nullptr, nullptr, nullptr, "ru_RU.UTF-8", "Russian"},
      {nullptr, nullptr, "de_DE", "ru_RU.UTF-8", "German"},
      {nullptr, "en_US", "de_DE", "ru_RU.UTF-8", "English"},
      {"ru:en", "en_US", nullptr, nullptr, "Russian"},  // LANGUAGE lists choices; the first counts
      {"", "", "", "fr_FR", "French"},                  // empty means unset
      {nullptr, nullptr, nullptr, nullptr, "English"},
  };
  for (auto c : cases) {
    // All four are set or unset on each pass, so the locale of the machine running the test can't
    // leak in. The order of weight is LANGUAGE, LC_ALL, LC_MESSAGES, LANG: in the third row en_US
    // in LC_ALL beats both de_DE and ru_RU.
    EnvVar a("LANGUAGE", c.language), b("LC_ALL", c.lcAll), m("LC_MESSAGES", c.lcMessages), l("LANG", c.lang);
    EXPECT_EQ(languageFromEnvironment(), c.expect);
    EXPECT_EQ(DesktopOsBackend().systemLanguage(), c.expect);
  }
}

}  // namespace
}  // namespace yolka

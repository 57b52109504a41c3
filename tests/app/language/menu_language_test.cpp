// The menu's language on the desktop: the locale decides at a first start, a
// language button's choice decides from then on. The screenshots stay in the
// build folder (menu-ru.png, menu-en.png) to be looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunYolka.h"

namespace {
namespace fs = std::filesystem;

using yolka::test::RunResult;

// Runs yolka under a locale (the other locale variables unset, so LANG decides).
RunResult yolka(const std::string& lang, const std::string& args, const std::string& script = "") {
  return yolka::test::runYolka(args, script, "env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=" + lang);
}

constexpr int kNoDisplay = 3;

TEST(MenuLanguage, TheLocaleChoosesAtFirstStartAndAButtonsChoiceWinsAfter) {
  struct Case {
    const char* locale;
    const char* shot;
    const char* shown;        // the language of the first start
    const char* otherButton;  // the other language's button
    const char* other;
  } cases[] = {{"ru_RU.UTF-8", "menu-ru.png", "Russian", "/Menu/Main/English", "English"},
               {"en_US.UTF-8", "menu-en.png", "English", "/Menu/Main/Russian", "Russian"}};
  for (const Case& c : cases) {
    const fs::path db = fs::temp_directory_path() / ("yolka-lang-" + std::to_string(::getpid()) + ".db");
    fs::remove(db);
    const fs::path shot = fs::path(SHOTS_DIR) / c.shot;
    fs::remove(shot);
    const std::string prefs = " --prefs " + db.string();

    RunResult first = yolka(c.locale, "--scene 0 --resolution 854x480 --screenshot " + shot.string() + prefs);
    if (first.code == kNoDisplay)
      GTEST_SKIP() << "no display here (run under xvfb-run, as scripts/test.sh does)";
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_NE(first.out.find(std::string("localization: ") + c.shown + " texts (the device's language)"),
              std::string::npos)
        << c.locale << ":\n"
        << first.out;
    EXPECT_GT(fs::file_size(shot), 10000u) << "the screenshot of the " << c.shown << " menu";

    // The other language's button, pressed in a headless run on the same store.
    RunResult press =
        yolka(c.locale, "--headless --scene 0" + prefs + " --script -",
              std::string("frames 2\npress /Menu/Promo/Card/Close\nframes 1\npress ") + c.otherButton +
                  "\nframes 1\nexpect @Localization.Language == \"" + c.other + "\"\n");
    ASSERT_EQ(press.code, 0) << press.out;

    RunResult next = yolka(c.locale, "--scene 0 --resolution 854x480 --frames 3" + prefs);
    ASSERT_EQ(next.code, 0) << next.out;
    EXPECT_NE(next.out.find(std::string("localization: ") + c.other + " texts (the player's choice)"),
              std::string::npos)
        << c.locale << ":\n"
        << next.out;
    fs::remove(db);
  }
}

}  // namespace

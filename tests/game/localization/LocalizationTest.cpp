/*
 * Checks how the language is chosen, stored and carried to labels, pictures and time strings. The
 * fixture joins a test world to an OS backend whose device language a test can set, and service()
 * and label() build the scene inside build scopes, so tables and keys are in place before the
 * components wake. A label looks up its text on waking, so a test that expects a translation calls
 * service() before label(). Later changes reach the labels through a switch, ApplyAll() or a
 * change of the active scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/os/OsServices.h"
#include "engine/os/null/NullOsBackend.h"
#include "engine/ui/Graphic.h"
#include "game/localization/Localization.h"
#include "game/localization/TextLocalization.h"
#include "support/TestWorld.h"

namespace yolka {
namespace {

struct LocalizationTest : ::testing::Test {
  test::TestWorld w;
  // The cast holds because the module has just been given a NullOsBackend; it opens up the
  // language field that the tests set.
  NullOsBackend& os = static_cast<NullOsBackend&>(
      w.rt.emplaceModule<OsServices>(w.rt, std::make_unique<NullOsBackend>()).backend());

  // The service as a scene would hold it: two small tables, the English one with a repeated key.
  Localization& service() {
    Runtime::BuildScope build(w.rt);
    auto& l = w.rt.createObject("Localization").add<Localization>();
    l.englishTexts = std::make_shared<TextTable>(
        std::vector<TextTable::Entry>{{"greet", "Hello"}, {"greet", "Hello again"}, {"bye", "Bye"}});
    l.russianTexts =
        std::make_shared<TextTable>(std::vector<TextTable::Entry>{{"greet", "Привет"}, {"bye", "Пока"}});
    return l;
  }
  Text& label(const std::string& key, Transform* parent = nullptr) {
    Runtime::BuildScope build(w.rt);
    auto& o = w.rt.createObject("Label_" + key, parent);
    Text& t = o.add<Text>();
    // A text found in no table, so a label that localization has not touched can be recognized.
    t.text = "designed";
    o.add<TextLocalization>().Key(key);
    return t;
  }
};

TEST_F(LocalizationTest, TheFirstStartFollowsTheDeviceAndAStoredChoiceWins) {
  // Without a stored value, just "Russian" selects Russian and other devices get English. A stored
  // value wins even when it is not recognized: "russian" and the empty string both give English on
  // a Russian device.
  struct Case {
    const char* device;
    const char* stored;  // null: no stored "Language"
    SystemLanguage expected;
  } cases[] = {
      {"Russian", nullptr, SystemLanguage::Russian},   {"English", nullptr, SystemLanguage::English},
      {"German", nullptr, SystemLanguage::English},    {"Ukrainian", nullptr, SystemLanguage::English},
      {"Unknown", nullptr, SystemLanguage::English},   {"English", "Russian", SystemLanguage::Russian},
      {"Russian", "English", SystemLanguage::English}, {"Russian", "russian", SystemLanguage::English},
      {"Russian", "", SystemLanguage::English},
  };
  for (const Case& c : cases) {
    test::TestWorld fresh;
    auto& backend = static_cast<NullOsBackend&>(
        fresh.rt.emplaceModule<OsServices>(fresh.rt, std::make_unique<NullOsBackend>()).backend());
    backend.language = c.device;
    if (c.stored) fresh.prefs.setString("Language", c.stored);
    Localization* made = nullptr;
    {
      Runtime::BuildScope build(fresh.rt);
      made = &fresh.rt.createObject("Localization").add<Localization>();
      // Empty tables are enough, since the check below compares which table is current and not
      // what it holds.
      made->englishTexts = std::make_shared<TextTable>();
      made->russianTexts = std::make_shared<TextTable>();
    }  // awake chooses the language here
    Localization& l = *made;
    EXPECT_EQ(l.Language(), c.expected) << c.device << " / " << (c.stored ? c.stored : "(none)");
    EXPECT_EQ(l.currentTextTable, c.expected == SystemLanguage::Russian ? l.russianTexts : l.englishTexts);
  }
}

TEST_F(LocalizationTest, ASwitchStoresTheChoiceAndOutlivesARestartOnAnotherDevice) {
  service();
  Text& greet = label("greet");
  EXPECT_EQ(greet.text, "Hello");  // the first of the two "greet" entries

  RussianButton& button = w.rt.createObject("ru").add<RussianButton>();
  button.OnButtonClick();
  EXPECT_EQ(greet.text, "Привет");
  EXPECT_EQ(w.prefs.getInt("lng"), 1);
  EXPECT_EQ(w.prefs.getString("Language"), "Russian");

  // The next start, on an English device, with the same stored preferences.
  test::TestWorld next;
  // Carries over "Language" but not "lng", so the restored choice has to come from the name.
  next.prefs.setString("Language", w.prefs.getString("Language"));
  auto& backend = static_cast<NullOsBackend&>(
      next.rt.emplaceModule<OsServices>(next.rt, std::make_unique<NullOsBackend>()).backend());
  backend.language = "English";
  auto& l = next.rt.createObject("Localization").add<Localization>();
  EXPECT_EQ(l.Language(), SystemLanguage::Russian);
}

TEST_F(LocalizationTest, AMissingKeyEmptiesTheLabelAndLogsTheKey) {
  service();
  LogCapture log;
  Text& missing = label("no.such.key");
  EXPECT_EQ(missing.text, "");
  EXPECT_TRUE(log.contains("[ Localization ] Table or key not found ! Key: <no.such.key>")) << log.text();

  // Without a table the same warning, and an empty text.
  Localization::instance().currentTextTable = nullptr;
  log.clear();
  EXPECT_EQ(Localization::Find("greet"), "");
  EXPECT_TRUE(log.contains("Key: <greet>"));
}

TEST_F(LocalizationTest, LabelsFollowSwitchesScenesAndKeysAtTheRightMoments) {
  // These builders run when the scene is loaded, by which time the service exists.
  w.rt.scenes().add(0, "first", [this](Runtime&) { label("greet"); });
  w.rt.scenes().add(1, "second", [this](Runtime&) { label("bye"); });
  Localization& l = service();
  w.frames(1);
  ASSERT_TRUE(w.rt.scenes().loadNow(0));
  Text& greet = *w.rt.findPath("/Label_greet")->get<Text>();
  EXPECT_EQ(greet.text, "Hello");

  // An inactive label is re-applied by a switch, and again when it is shown.
  greet.gameObject().setActive(false);
  l.OnRussianButtonClick();
  EXPECT_EQ(greet.text, "Привет");
  // Overwritten by hand, so that the right text after showing the object proves a fresh lookup.
  greet.text = "stale";
  greet.gameObject().setActive(true);
  EXPECT_EQ(greet.text, "Привет");

  // A new key shows only at the next application.
  auto& localized = *greet.gameObject().get<TextLocalization>();
  localized.Key("bye");
  EXPECT_EQ(greet.text, "Привет");
  l.ApplyAll();
  EXPECT_EQ(greet.text, "Пока");

  // The setter changes the table but no label; the next active scene is re-applied.
  l.setLanguage(SystemLanguage::English);
  EXPECT_EQ(greet.text, "Пока");
  ASSERT_TRUE(w.rt.scenes().loadNow(1));
  Text& bye = *w.rt.findPath("/Label_bye")->get<Text>();
  EXPECT_EQ(bye.text, "Bye");
  EXPECT_TRUE(w.rt.findPath("/Localization")) << "the service survives the load";
  bye.text = "stale";
  // Emits the signal by hand with the same scene on both sides: the signal alone, without a load,
  // re-applies the labels.
  w.rt.scenes().activeSceneChanged.emit(w.rt.scenes().active(), w.rt.scenes().active());
  EXPECT_EQ(bye.text, "Bye");
}

TEST_F(LocalizationTest, LocalTimeUsesRussianUnitLettersOnlyInRussian) {
  Localization& l = service();
  w.frames(1);
  EXPECT_EQ(Localization::LocalTime("5h 3M"), "5h 3M");
  l.setLanguage(SystemLanguage::Russian);
  EXPECT_EQ(Localization::LocalTime("5h 3M"), "5ч 3м");
  // Both letters of "hh" are replaced and so is the capital M, while the lower-case m stays Latin.
  EXPECT_EQ(Localization::LocalTime("12hh 40M 9m"), "12чч 40м 9m");
}

TEST_F(LocalizationTest, PicturesWithTextFollowTheLanguage) {
  Localization& l = service();
  auto& ru = w.rt.createObject("ru");
  auto& en = w.rt.createObject("en");
  auto& pick = w.rt.createObject("picture").add<slLocalze>();
  pick.obj1 = ru;
  pick.obj2 = en;
  w.frames(1);
  EXPECT_FALSE(ru.activeSelf());
  EXPECT_TRUE(en.activeSelf());
  l.setLanguage(SystemLanguage::Russian);
  // The picture takes up a new language on a later frame, so one has to pass before the check.
  w.frames(1);
  EXPECT_TRUE(ru.activeSelf());
  EXPECT_FALSE(en.activeSelf());
}

TEST_F(LocalizationTest, WithoutAServiceLabelsKeepTheirDesignedText) {
  LogCapture log;
  // No service() call comes first, so the label has nothing to ask and logs that instead of
  // emptying its text.
  Text& greet = label("greet");
  w.frames(1);
  EXPECT_EQ(greet.text, "designed");
  EXPECT_TRUE(log.contains("no Localization service")) << log.text();
}

}  // namespace
}  // namespace yolka

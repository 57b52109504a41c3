/*
 * Drives the menu scene by pressing UI objects found by path and by sending key events, then
 * checks the current screen, the active scene, labels and stored preferences. Each test creates a
 * TestWorld, writes the preferences it needs, and only then constructs MainMenu over it, because
 * the constructor loads the scene and runs its first frame. Tests about a later run build a second
 * world and carry values into it through a MemoryPrefStore, so nothing but the stored preferences
 * links the two runs.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/os/Os.h"
#include "engine/os/OsServices.h"
#include "engine/os/null/NullOsBackend.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "game/localization/Localization.h"
#include "game/story/MenuChoiceMarks.h"
#include "game/story/MenuScreens.h"
#include "scenes/Scenes.h"
#include "support/TestWorld.h"

namespace yolka::test {
namespace {

// The game as it starts: the localization service, then the menu at build index 0.
struct MainMenu {
  // Held by reference, so the TestWorld has to be declared before the MainMenu and outlive it.
  TestWorld& w;
  explicit MainMenu(TestWorld& world, const char* device = "English", bool canQuit = true) : w(world) {
    // The backend is installed first and its fields set straight away, so the device language and
    // the ability to quit are settled before localization and the menu start.
    auto& os = static_cast<NullOsBackend&>(
        w.rt.emplaceModule<OsServices>(w.rt, std::make_unique<NullOsBackend>()).backend());
    os.language = device;
    os.quits = canQuit;
    registerScenes(w.rt.scenes());
    // Survival belongs to its own scene; a stand-in is enough to see the menu load it.
    if (!w.rt.scenes().find(2)) w.rt.scenes().add(2, "survival", [](Runtime&) {});
    Localization::ensure(w.rt);
    EXPECT_TRUE(w.rt.scenes().loadNow(0));
    w.frames(1);
  }
  GameObject& at(const std::string& path) {
    GameObject* o = w.rt.findPath(path);
    if (!o) ADD_FAILURE() << "no " << path;
    return *o;
  }
  // Fails the test with the UI's own error text when the press is refused, then runs one frame so
  // the caller sees the result.
  void press(const std::string& path) {
    std::string error;
    EXPECT_TRUE(w.rt.module<Ui>().press(at(path), &error)) << path << ": " << error;
    w.frames(1);
  }
  // Holds the key for one whole frame, then gives two more after the release. The name must be one
  // keyFromName knows, since its result is dereferenced unchecked.
  void key(const char* name) {
    Input& in = w.rt.module<Input>();
    const Key k = *keyFromName(name);
    in.keyEvent(k, true);
    w.frames(1);
    in.keyEvent(k, false);
    w.frames(2);
  }
  std::string screen() { return w.rt.findPath("/Menu")->get<MenuScreens>()->current(); }
  std::string text(const std::string& path) { return at(path).get<Text>()->text; }
  void closePromo() { press("/Menu/Promo/Card/Close"); }
};

TEST(MainMenuScene, IsBuildIndexZeroNamedMenu) {
  TestWorld w;
  MainMenu m(w);
  EXPECT_EQ(w.rt.scenes().active().name, "menu");
  EXPECT_EQ(m.screen(), "Main");
}

TEST(MainMenuScene, EachButtonReachesItsScreenAndEscBacksOut) {
  TestWorld w;
  MainMenu m(w);
  m.closePromo();
  // Each screen is opened twice, so that Back and Esc are both shown to return to Main.
  for (const char* s : {"Shop", "Achievements", "Settings"}) {
    m.press(std::string("/Menu/Main/") + s);
    EXPECT_EQ(m.screen(), s);
    m.press(std::string("/Menu/") + s + "/Back");
    EXPECT_EQ(m.screen(), "Main");
    m.press(std::string("/Menu/Main/") + s);
    m.key("Escape");
    EXPECT_EQ(m.screen(), "Main") << "Esc leaves " << s;
  }
  // Esc on the main screen asks before quitting; No (or Esc) goes back.
  m.key("Escape");
  EXPECT_EQ(m.screen(), "ConfirmQuit");
  // Opening the dialog must not quit by itself; only Yes, pressed below, may do that.
  EXPECT_FALSE(quitRequested());
  m.key("Escape");
  EXPECT_EQ(m.screen(), "Main");
  m.press("/Menu/Main/Quit");
  m.press("/Menu/ConfirmQuit/Dialog/Yes");
  EXPECT_TRUE(quitRequested());
}

// In a browser page, which cannot close itself, there is no Quit button, and a quit
// (from the console) goes back to the main menu instead of leaving a dead page.
TEST(MainMenuScene, APageHidesQuitAndAQuitThereReturnsToTheMenu) {
  TestWorld w;
  MainMenu m(w, "English", false);
  m.closePromo();
  EXPECT_FALSE(m.at("/Menu/Main/Quit").activeInHierarchy());
  m.key("Escape");
  EXPECT_EQ(m.screen(), "Main") << "Esc opens no quit dialog";
  m.press("/Menu/Main/Survival");
  // Fatal on purpose: if Survival never loaded, the later check for index 0 would pass without any
  // return having happened.
  ASSERT_EQ(w.rt.scenes().active().buildIndex, 2);
  w.rt.module<OsServices>().quit();
  w.frames(1);
  EXPECT_EQ(w.rt.scenes().active().buildIndex, 0);
  EXPECT_FALSE(quitRequested());
}

TEST(MainMenuScene, TheModeButtonsLoadTheirScenes) {
  for (auto [button, index] : {std::pair{"/Menu/Main/Story", 1}, std::pair{"/Menu/Main/Survival", 2}}) {
    // A fresh world for each button, since a successful press leaves the menu scene.
    TestWorld w;
    MainMenu m(w);
    m.closePromo();
    m.press(button);
    EXPECT_EQ(w.rt.scenes().active().buildIndex, index) << button;
  }
}

TEST(MainMenuScene, ASkinBoughtAndPutOnStaysAcrossRuns) {
  // Declared outside the inner block so that it survives the first world's destruction.
  MemoryPrefStore stored;
  {
    TestWorld w;
    // 300 coins separate the cases: too few for the 500 skin, enough for the 250 one, leaving 50.
    w.prefs.setInt("money", 300);
    MainMenu m(w);
    m.closePromo();
    m.press("/Menu/Main/Shop");
    EXPECT_EQ(m.text("/Menu/Shop/Coins/Value/Label"), "300");
    EXPECT_TRUE(m.at("/Menu/Shop/Coins/CoinIcon").get<Image>()->icon == Icon::Circle);
    m.press("/Menu/Shop/Skin2");  // 500: refused
    EXPECT_EQ(w.prefs.getInt("skinBuy2"), 0);
    m.press("/Menu/Shop/Skin1");  // 250: bought, not yet worn
    EXPECT_EQ(w.prefs.getInt("skinBuy1"), 1);
    EXPECT_EQ(w.prefs.getInt("money"), 50);
    EXPECT_EQ(w.prefs.getInt("skin"), 0);
    m.press("/Menu/Shop/Skin1");  // put on
    EXPECT_EQ(w.prefs.getInt("skin"), 1);
    // Only integers are copied, which covers what the second run checks: money 50, skinBuy1 1 and
    // skin 1.
    for (auto& [k, v] : w.prefs.all())
      if (auto* i = std::get_if<int32_t>(&v)) stored.setInt(k, *i);
  }
  TestWorld w;
  for (auto& [k, v] : stored.all())
    if (auto* i = std::get_if<int32_t>(&v)) w.prefs.setInt(k, *i);
  MainMenu m(w);
  m.press("/Menu/Main/Shop");
  EXPECT_TRUE(m.at("/Menu/Shop/Skin1/Tick").activeSelf());
  EXPECT_FALSE(m.at("/Menu/Shop/Skin0/Tick").activeSelf());
  EXPECT_TRUE(m.at("/Menu/Shop/Preview/Model1").activeSelf());
  EXPECT_FALSE(m.at("/Menu/Shop/Skin1/Price/Label").activeSelf()) << "an owned skin shows no price";
  EXPECT_EQ(m.text("/Menu/Shop/Coins/Value/Label"), "50");
}

TEST(MainMenuScene, TheDifficultyDropDownStoresSl) {
  TestWorld w;
  MainMenu m(w);
  Dropdown& dd = *m.at("/Menu/Main/Difficulty").get<Dropdown>();
  // Nothing is stored under "sl" here, so 2 is the starting choice.
  EXPECT_EQ(dd.value(), 2);
  EXPECT_EQ(dd.options.size(), 5u);
  EXPECT_EQ(dd.options[4], "Nightmare");
  // The option's index is what gets stored: with five options, "Nightmare" is the last, at 4.
  dd.setValue(4);
  EXPECT_EQ(w.prefs.getInt("sl"), 4);
}

TEST(MainMenuScene, DeleteProgressClearsTheStoreOnlyOnceConfirmed) {
  TestWorld w;
  w.prefs.setInt("money", 900);
  // Lets the menu buttons be pressed with no closePromo first, and makes the promotion's return at
  // the end a sign that this key was cleared too.
  w.prefs.setInt("qrk4", 1);
  w.prefs.setString("Language", "Russian");
  MainMenu m(w);
  m.press("/Menu/Main/Delete");
  EXPECT_EQ(m.screen(), "ConfirmDelete");
  m.press("/Menu/ConfirmDelete/Dialog/No");
  EXPECT_EQ(w.prefs.getInt("money"), 900);
  EXPECT_EQ(m.screen(), "Main");
  m.press("/Menu/Main/Delete");
  // Esc must decline just as No does, so the money is checked after each of them.
  m.key("Escape");
  EXPECT_EQ(w.prefs.getInt("money"), 900);
  m.press("/Menu/Main/Delete");
  m.press("/Menu/ConfirmDelete/Dialog/Yes");
  w.frames(2);
  EXPECT_FALSE(w.prefs.hasKey("money"));
  // A string key as well as an integer one, so clearing only the numbers would fail.
  EXPECT_FALSE(w.prefs.hasKey("Language"));
  // The menu starts over: the promotion shows again.
  EXPECT_TRUE(m.at("/Menu/Promo").activeSelf());
}

TEST(MainMenuScene, TheLanguageFollowsTheDeviceUntilAButtonChoosesOne) {
  MemoryPrefStore stored;
  {
    TestWorld w;
    MainMenu m(w, "Russian");
    EXPECT_EQ(m.text("/Menu/Main/Story/Label"), "Ночь");
    m.closePromo();
    m.press("/Menu/Main/English");
    EXPECT_EQ(m.text("/Menu/Main/Story/Label"), "Story night");
    EXPECT_EQ(w.prefs.getString("Language"), "English");
    // The choice is the only thing carried over, so the second run's language can come from
    // nowhere else.
    stored.setString("Language", w.prefs.getString("Language"));
  }
  TestWorld w;
  w.prefs.setString("Language", stored.getString("Language"));
  // The device still reports Russian, so English labels prove that the stored choice wins.
  MainMenu m(w, "Russian");
  EXPECT_EQ(m.text("/Menu/Main/Story/Label"), "Story night");
}

TEST(MainMenuScene, TheReviewRequestShowsAtTwoAndRateCountsOn) {
  TestWorld w;
  // Rate raises this count by one, from 2 to 3, and closes the card.
  w.prefs.setInt("otz", 2);
  w.prefs.setInt("qrk4", 1);
  MainMenu m(w);
  EXPECT_FALSE(m.at("/Menu/Promo").activeSelf());
  ASSERT_TRUE(m.at("/Menu/Review").activeSelf());
  m.press("/Menu/Review/Card/Rate");
  EXPECT_FALSE(m.at("/Menu/Review").activeSelf());
  EXPECT_EQ(w.prefs.getInt("otz"), 3);
  // The cast holds because MainMenu installed a NullOsBackend, which records opened addresses in a
  // list.
  auto& os = static_cast<NullOsBackend&>(w.rt.module<OsServices>().backend());
  // Fatal, because the next line indexes the first entry.
  ASSERT_EQ(os.opened.size(), 1u);
  EXPECT_TRUE(os.opened[0].starts_with("https://play.google.com/"));
}

}  // namespace
}  // namespace yolka::test

namespace yolka::test {
namespace {

// The menu says what is chosen: the language in use and the quality level in use are marked,
// and each skin's card says whether it is worn, owned, for sale or out of reach.
TEST(MainMenuScene, MarksTheChosenLanguageAndQualityAndSaysWhereEachSkinStands) {
  TestWorld w;
  Prefs::setInt("qrk4", 1);
  Prefs::setInt("money", 300);
  MainMenu m(w);
  const auto* marks = m.at("/Menu").get<MenuChoiceMarks>();
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->markedLanguage(), 1);  // an English device
  // Also sets the language for the rest of the test, which is why the skin statuses below are
  // expected in Russian.
  m.press("/Menu/Main/Russian");
  EXPECT_EQ(marks->markedLanguage(), 0);
  // Colours are compared with the component's own fields, so changing the palette does not break
  // the test.
  EXPECT_EQ(m.at("/Menu/Main/Russian").get<Image>()->color, marks->chosenLanguageColor);
  EXPECT_EQ(m.at("/Menu/Main/English").get<Image>()->color, marks->normalColor);

  m.press("/Menu/Main/Settings");
  m.press("/Menu/Settings/Quality0");
  EXPECT_EQ(marks->markedQuality(), 0);
  EXPECT_EQ(m.at("/Menu/Settings/Quality0").get<Image>()->color, marks->chosenQualityColor);
  EXPECT_EQ(m.at("/Menu/Settings/Quality2").get<Image>()->color, marks->normalColor);
  // Returns to Main, where the Shop button is.
  m.key("Escape");

  m.press("/Menu/Main/Shop");
  const auto status = [&](int k) { return m.text("/Menu/Shop/Skin" + std::to_string(k) + "/Status/Label"); };
  EXPECT_EQ(status(0), "Надет");
  EXPECT_EQ(status(1), "Нажми, чтобы купить");  // 250 of 300 coins
  // Skin 2 costs 500, out of reach with 300 coins and still so with the 50 left after buying skin
  // 1.
  EXPECT_EQ(status(2), "Мало монет");
  m.press("/Menu/Shop/Skin1");  // bought, and not worn yet
  EXPECT_EQ(status(1), "Есть: нажми, надеть");
  EXPECT_EQ(status(2), "Мало монет");
  // The first press bought the skin; the second, on an owned one, puts it on.
  m.press("/Menu/Shop/Skin1");
  EXPECT_EQ(status(1), "Надет");
}

}  // namespace
}  // namespace yolka::test

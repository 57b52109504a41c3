/*
 * Checks the skin shop and the coin counter against stored preferences, with sound going to a null
 * backend that records what was started. The shop tests seed the preferences first, then run one
 * frame so that the shop loads them, then press buttons by calling its methods directly. Results
 * are compared in memory, on the labels and in the store, since these can disagree when an
 * operation stops halfway. The last test replaces the in-memory world with a real database file
 * and two successive runtimes, so coins have to travel through the disk.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/ui/Graphic.h"
#include "game/economy/MoneyController.h"
#include "game/economy/ShopManager.h"
#include "game/economy/SkinsChek.h"
#include "support/TestWorld.h"

namespace yolka {
namespace {

// Expected button tints: white for an owned skin, grey for one not yet bought, whether or not it
// is selected.
const glm::vec4 kWhite{1.0f}, kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// A shop of three skins priced 100, 250 and 40, with its preview models.
struct ShopTest : ::testing::Test {
  test::TestWorld w;
  // Must stay declared after w, whose runtime it uses while being initialised. The downcast holds
  // because the module is given a NullAudioBackend in the same expression.
  NullAudioBackend& sound = static_cast<NullAudioBackend&>(
      w.rt.emplaceModule<AudioSystem>(w.rt, std::make_unique<NullAudioBackend>()).backend());
  ShopManager* shop = nullptr;
  SkinsChek* preview = nullptr;
  std::vector<GameObject*> models, ticks;

  void open() {
    // Stays open until every field below is filled, so the components do not start up half wired.
    Runtime::BuildScope build(w.rt);
    auto& p = w.rt.createObject("preview").add<SkinsChek>();
    auto& s = w.rt.createObject("shop").add<ShopManager>();
    // Index i ties a skin's model, button, price label and tick together; the shop addresses all
    // of them, and the cost and ownership lists, by that one number.
    for (int i = 0; i < 3; ++i) {
      auto& model = w.rt.createObject("model" + std::to_string(i));
      p.skins.push_back(model);
      models.push_back(&model);
      auto& b = w.rt.createObject("button" + std::to_string(i));
      b.add<Image>();
      s.buttons.push_back(b.add<Button>());
      s.costText.push_back(w.rt.createObject("price" + std::to_string(i)).add<Text>());
      auto& tick = w.rt.createObject("tick" + std::to_string(i));
      s.selectGalka.push_back(tick);
      ticks.push_back(&tick);
    }
    s.cost = {100, 250, 40};
    s.buyCheker.assign(3, false);
    s.momeyText = w.rt.createObject("balance").add<Text>();
    auto& buy = w.rt.createObject("buy").add<AudioSource>();
    // The clip names are what sound.started() reports, so the tests tell a purchase from a refusal
    // by "buy" and "nomoney".
    buy.clip = AudioClip::tone("buy", 660.0f, 0.2f);
    auto& refuse = w.rt.createObject("refuse").add<AudioSource>();
    refuse.clip = AudioClip::tone("nomoney", 220.0f, 0.2f);
    s.audBuy = buy;
    s.audNoMoney = refuse;
    shop = &s;
    preview = &p;
  }
  // Preferences have to be seeded before this call, because the frame it runs is the one in which
  // the shop reads them.
  void openAndStart() {
    open();
    w.frames(1);
  }
  Text& price(int i) { return *shop->costText[size_t(i)]; }
  glm::vec4 normal(int i) { return shop->buttons[size_t(i)]->colors.normalColor; }
  std::vector<bool> shownTicks() {
    std::vector<bool> v;
    for (auto* t : ticks) v.push_back(t->activeSelf());
    return v;
  }
  std::vector<bool> shownModels() {
    std::vector<bool> v;
    for (auto* m : models) v.push_back(m->activeSelf());
    return v;
  }
};

TEST_F(ShopTest, FreshInstallSelectsSkinZeroWithoutOwningIt) {
  openAndStart();
  EXPECT_EQ(shop->money, 0);
  EXPECT_EQ(shop->momeyText->text, "0");
  EXPECT_EQ(shownTicks(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(shownModels(), (std::vector<bool>{true, false, false}));
  // Skin 0 is ticked and shown as selected, yet its button is grey and its price visible like the
  // others: selection and ownership are separate states.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(normal(i), kGrey);
    EXPECT_TRUE(price(i).gameObject().activeSelf());
  }
  EXPECT_EQ(price(1).text, "250");
}

TEST_F(ShopTest, AnyNonZeroOwnedFlagLoadsAsOwnedAndIsWrittenBackAsOne) {
  w.prefs.setInt("skinBuy1", 7);
  w.prefs.setInt("skinBuy2", -1);
  w.prefs.setInt("money", 300);
  w.prefs.setInt("skin", 1);
  openAndStart();
  EXPECT_EQ(shop->buyCheker, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(normal(1), kWhite);
  EXPECT_FALSE(price(1).gameObject().activeSelf());
  EXPECT_EQ(shownModels(), (std::vector<bool>{false, true, false}));
  // Loading reuses save_key for each skin's key, so it is left holding the key of the last one,
  // index 2.
  EXPECT_EQ(shop->save_key, "skinBuy2");

  shop->SaveManager();
  // The fallback of -5 separates a 0 that was really written from a key that is absent.
  EXPECT_EQ(w.prefs.getInt("skinBuy0", -5), 0);
  EXPECT_EQ(w.prefs.getInt("skinBuy1"), 1);
  EXPECT_EQ(w.prefs.getInt("skinBuy2"), 1);
  EXPECT_EQ(w.prefs.getInt("money"), 300);
  EXPECT_EQ(w.prefs.getInt("skin"), 1);
}

TEST_F(ShopTest, BuyingWithTheExactPriceThenPressingAgainPutsItOn) {
  // Equal to the price of skin 1, so the purchase must succeed at 250 - 250 = 0; a strict
  // comparison would refuse it.
  w.prefs.setInt("money", 250);
  openAndStart();
  shop->buySkin(1);
  EXPECT_EQ(shop->money, 0);
  EXPECT_EQ(shop->momeyText->text, "0");
  EXPECT_EQ(w.prefs.getInt("money", -1), 0);
  EXPECT_EQ(w.prefs.getInt("skinBuy1"), 1);
  EXPECT_EQ(w.prefs.getInt("skin", -1), 0);  // bought, not worn
  EXPECT_EQ(shownTicks(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(normal(1), kWhite);
  EXPECT_EQ(sound.started(), (std::vector<std::string>{"buy"}));

  // The skin is owned by now, so the same call selects it instead of charging, which is why an
  // empty balance does not matter.
  shop->buySkin(1);
  EXPECT_EQ(w.prefs.getInt("skin"), 1);
  EXPECT_EQ(shownTicks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(shownModels(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(sound.started().size(), 1u);  // putting on makes no sound
}

TEST_F(ShopTest, TooFewCoinsChangesNothing) {
  // One coin short of skin 0, which costs 100.
  w.prefs.setInt("money", 99);
  openAndStart();
  // Taken after the start frame, so that only writes made by buySkin can show up as a difference.
  const auto before = w.prefs.all();
  shop->buySkin(0);
  EXPECT_EQ(shop->money, 99);
  EXPECT_FALSE(shop->buyCheker[0]);
  EXPECT_EQ(w.prefs.all(), before);
  EXPECT_EQ(sound.started(), (std::vector<std::string>{"nomoney"}));
}

TEST_F(ShopTest, SelectWithoutOwnershipAndTheAdvertReward) {
  openAndStart();
  // No skin has been bought here; skinSelect does not look at ownership.
  shop->skinSelect(2);
  EXPECT_EQ(w.prefs.getInt("skin"), 2);
  EXPECT_EQ(shownModels(), (std::vector<bool>{false, false, true}));
  // Each reward adds 100 and stores the sum at once: 0, 100, 200.
  shop->reward();
  shop->reward();
  EXPECT_EQ(shop->money, 200);
  EXPECT_EQ(shop->momeyText->text, "200");
  EXPECT_EQ(w.prefs.getInt("money"), 200);
  EXPECT_EQ(normal(0), kGrey);  // the reward does not refresh the buttons
}

TEST_F(ShopTest, StoredSkinOutsideTheCatalogueStopsTheRefreshWithALine) {
  w.prefs.setInt("skin", 5);
  w.prefs.setInt("money", 70);
  LogCapture log;
  openAndStart();
  // Two separate lines are expected, because the shop's ticks and the preview's models are checked
  // independently against the same stored index.
  EXPECT_TRUE(log.contains("index 5 is outside selectGalka (3 entries)"));
  EXPECT_TRUE(log.contains("index 5 is outside skins (3 entries)"));
  EXPECT_EQ(shop->momeyText->text, "");  // stopped before the balance label
  EXPECT_EQ(w.prefs.getInt("money"), 70);
  shop->skinSelect(0);  // choosing a skin that exists mends it
  EXPECT_EQ(shop->momeyText->text, "70");
}

TEST_F(ShopTest, BadButtonIndexOrShortArraysFailBeforeWritingAnything) {
  openAndStart();
  const auto before = w.prefs.all();
  LogCapture log;
  // The guard turns the failure inside the call into a log line, so the test can go on. Index 3 is
  // the first one past the valid range 0 to 2.
  w.rt.guard(*shop, "button", [&] { shop->buySkin(3); });
  // Index 1 still fits in two entries, so the next failure comes from comparing the list's length
  // with the number of buttons, not from the index.
  shop->buyCheker.resize(2);
  w.rt.guard(*shop, "button", [&] { shop->skinSelect(1); });
  EXPECT_TRUE(log.contains("index 3 is outside buyCheker (3 entries)"));
  EXPECT_TRUE(log.contains("buyCheker has 2 entries for 3 buttons"));
  EXPECT_EQ(w.prefs.all(), before);
}

TEST_F(ShopTest, ClearSaveErasesEveryKey) {
  w.prefs.setInt("sl", 4);
  w.prefs.setInt("recmin", 3);
  openAndStart();
  shop->reward();
  shop->clearSave();
  EXPECT_TRUE(w.prefs.all().empty());
}

TEST(MoneyController, GainsAreStoredAtOnceAndRoundTripThroughTheShop) {
  test::TestWorld w;
  w.prefs.setInt("money", 30);
  auto& m = w.rt.createObject("coins").add<MoneyController>();
  m.txtMoney = w.rt.createObject("label").add<Text>();
  w.frames(1);
  EXPECT_EQ(m.txtMoney->text, "30");
  // One call adds 70, taking 30 to 100; updateMoneySurv below adds 5.
  m.updateMoney();
  EXPECT_EQ(w.prefs.getInt("money"), 100);
  m.updateMoneySurv();
  EXPECT_EQ(w.prefs.getInt("money"), 105);
  EXPECT_EQ(m.txtMoney->text, "105");
  EXPECT_EQ(&MoneyController::instance(), &m);

  auto& shop = w.rt.createObject("shop").add<ShopManager>();
  shop.LoadManager();
  EXPECT_EQ(shop.money, 105);
}

TEST(MoneyController, KeepsCoinsWithoutItsLabelAndNeverOverflows) {
  test::TestWorld w;
  // Adding 70 to this would pass the largest int, so the sum has to stop at INT_MAX.
  w.prefs.setInt("money", INT_MAX - 10);
  auto& m = w.rt.createObject("coins").add<MoneyController>();
  LogCapture log;
  w.frames(1);  // start fails on the missing label, after loading the balance
  w.rt.guard(m, "stove", [&] { m.updateMoney(); });
  EXPECT_EQ(w.prefs.getInt("money"), INT_MAX);
  // One line comes from the failed start and one from updateMoney. The second failure happens
  // after the new balance is stored, so the coins survive a missing label.
  EXPECT_EQ(log.lines(), 2);
  EXPECT_TRUE(log.contains("txtMoney"));
}

}  // namespace
}  // namespace yolka

#include <unistd.h>
#include <filesystem>

#include "engine/prefs/sqlite/SqlitePrefStore.h"

namespace yolka {
namespace {

// Coins earned in a play scene reach the shop of the next run through the file.
TEST(MoneyRoundTrip, SurvivesAQuitAndAShopVisit) {
  // The process id keeps test processes running side by side from sharing a database.
  const auto dir = std::filesystem::temp_directory_path() / ("yolka-money-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "prefs.db";
  {
    SqlitePrefStore store(file);
    // The store is used through a bare pointer, so each block resets it to null before its local
    // store is destroyed.
    Prefs::use(&store);
    Runtime rt;
    auto& m = rt.createObject("coins").add<MoneyController>();
    m.txtMoney = rt.createObject("label").add<Text>();
    rt.step(0.02f);
    // Three gains of 70 and one of 5 make the 215 that the next run must load.
    for (int k = 0; k < 3; ++k) m.updateMoney();  // three stove events
    m.updateMoneySurv();
    Prefs::use(nullptr);
  }
  {
    SqlitePrefStore store(file);
    Prefs::use(&store);
    Runtime rt;
    auto& shop = rt.createObject("shop").add<ShopManager>();
    shop.momeyText = rt.createObject("balance").add<Text>();
    shop.LoadManager();
    EXPECT_EQ(shop.money, 215);
    shop.reward();
    Prefs::use(nullptr);
  }
  // Opened once the second store has closed, so 215 + 100 = 315 is read from the file and not from
  // an earlier store's memory.
  SqlitePrefStore reopened(file);
  EXPECT_EQ(reopened.getInt("money"), 315);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace yolka

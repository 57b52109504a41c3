// The main menu: one canvas with every screen it leads to (placed by menu.scene).
//
//   /Menu                 canvas; Menu, MenuScreens, QRK4Chek, web, QualitySett
//     Main                the title, the way into each mode and screen, difficulty, language, links
//     Shop                skins with prices and ticks, the coins, the advert for coins
//     Achievements        records, nights finished per difficulty, endings reached
//     Settings            the quality row and the look sensitivity
//     ConfirmDelete       asks before erasing all progress
//     ConfirmQuit         asks before quitting (Esc on the main screen)
//     Promo, Review       overlays: the one-time promotion and the review request
//
// Every screen but Main has a Back button bound to Esc.

#include "scenes/prefabs/menu/MainMenu.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Binding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/economy/AchivCheker.h"
#include "game/economy/InitDeal.h"
#include "game/economy/InitializationAds.h"
#include "game/economy/Promotion.h"
#include "game/economy/RewardDeal.h"
#include "game/economy/ShopManager.h"
#include "game/economy/SkinsChek.h"
#include "game/environment/Settings.h"
#include "game/localization/TextLocalization.h"
#include "game/story/MainMenu.h"
#include "game/story/MenuScreens.h"
#include "game/story/Slozhnost.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/menu/MenuKit.h"

namespace yolka {
namespace {
using namespace menu;

using menukit::box;
using menukit::button;
using menukit::label;
using menukit::panel;

constexpr glm::vec2 kWide{560.0f, 88.0f};
constexpr glm::vec2 kBack{360.0f, 88.0f};
constexpr float kBackY = -440.0f;

// The skin catalogue: Bumko's colours and prices.
struct Skin {
  const char* key;
  int cost;
  glm::vec4 color;
};
constexpr Skin kSkins[] = {
    {"shop.skin.0", 0, {0.55f, 0.38f, 0.25f, 1.0f}},
    {"shop.skin.1", 250, {0.6f, 0.85f, 1.0f, 1.0f}},
    {"shop.skin.2", 500, {1.0f, 0.55f, 0.1f, 1.0f}},
    {"shop.skin.3", 900, {0.25f, 0.2f, 0.5f, 1.0f}},
};

GameObject& screen(Runtime& rt, GameObject& root, const char* name, const char* titleKey, bool shown) {
  GameObject& s = rt.createObject(name, &root.transform());
  s.add<RectTransform>().stretch();
  s.setTag("MenuScreen");
  if (titleKey) label(rt, box(rt, s, "Title", {0.0f, 440.0f}, {1400.0f, 120.0f}), titleKey, 80.0f);
  s.setActive(shown);
  return s;
}

Button& backButton(Runtime& rt, GameObject& s, MenuScreens& screens) {
  return button(rt, s, "Back", "menu.back", {0.0f, kBackY}, kBack, screens, "back", {}, "Escape");
}

void buildMain(Runtime& rt, GameObject& s, Menu& menu, MenuScreens& screens, web& links) {
  label(rt, box(rt, s, "Title", {0.0f, 400.0f}, {1200.0f, 160.0f}), "menu.title", 130.0f,
        {0.85f, 0.93f, 1.0f, 1.0f});
  label(rt, box(rt, s, "Subtitle", {0.0f, 295.0f}, {1400.0f, 60.0f}), "menu.subtitle", 42.0f,
        {0.7f, 0.8f, 0.95f, 1.0f});

  const float x = -370.0f;
  button(rt, s, "Story", "menu.story", {x, 190.0f}, kWide, menu, "StartGame", {Value::integer(kStoryScene)},
         "Enter");
  button(rt, s, "Survival", "menu.survival", {x, 90.0f}, kWide, menu, "SURVIVAL");
  button(rt, s, "Shop", "menu.shop", {x, -10.0f}, kWide, screens, "open", {Value::string("Shop")});
  button(rt, s, "Achievements", "menu.achievements", {x, -110.0f}, kWide, screens, "open",
         {Value::string("Achievements")});
  button(rt, s, "Settings", "menu.settings", {x, -210.0f}, kWide, screens, "open",
         {Value::string("Settings")});
  button(rt, s, "Delete", "menu.delete", {x, -310.0f}, kWide, screens, "open",
         {Value::string("ConfirmDelete")});
  button(rt, s, "Quit", "menu.quit", {x, -410.0f}, kWide, screens, "open", {Value::string("ConfirmQuit")},
         "Escape");

  // The difficulty drop-down: option index = level.
  const float r = 370.0f;
  label(rt, box(rt, s, "DifficultyLabel", {r, 190.0f}, {560.0f, 70.0f}), "menu.difficulty", 40.0f);
  GameObject& drop = panel(rt, s, "Difficulty", {r, 110.0f}, {460.0f, 84.0f}, menukit::kButtonColor);
  Dropdown& dd = drop.add<Dropdown>();
  dd.fontSize = 40.0f;
  auto& options = drop.add<DropdownLocalization>();
  for (int k = 0; k < Slozhnost::kLevels; ++k) options.keys.push_back("difficulty." + std::to_string(k));
  dd.options.assign(options.keys.size(), "");
  Slozhnost& level = drop.add<Slozhnost>();
  level.dropDown = dd;
  bindOperation(dd.onValueChanged, level, "InputMenu");

  // The two language buttons.
  label(rt, box(rt, s, "LanguageLabel", {r, 10.0f}, {560.0f, 70.0f}), "menu.language", 40.0f);
  GameObject& ru = panel(rt, s, "Russian", {r - 120.0f, -70.0f}, {220.0f, 84.0f}, menukit::kButtonColor);
  auto& ruHandler = ru.add<RussianButton>();
  bindOperation(ru.add<Button>().onClick, ruHandler, "OnButtonClick");
  label(rt, ru, "menu.lang.ru", 40.0f);
  GameObject& en = panel(rt, s, "English", {r + 120.0f, -70.0f}, {220.0f, 84.0f}, menukit::kButtonColor);
  auto& enHandler = en.add<EnglishButton>();
  bindOperation(en.add<Button>().onClick, enHandler, "OnButtonClick");
  label(rt, en, "menu.lang.en", 40.0f);

  // The studio's pages and the store page (every press of Rate counts towards the review request).
  const glm::vec2 link{270.0f, 84.0f};
  button(rt, s, "VK", "menu.vk", {r - 140.0f, -200.0f}, link, links, "VK");
  button(rt, s, "YouTube", "menu.youtube", {r + 140.0f, -200.0f}, link, links, "ytb");
  button(rt, s, "Telegram", "menu.telegram", {r - 140.0f, -300.0f}, link, links, "telega");
  Button& rate = button(rt, s, "Rate", "menu.rate", {r + 140.0f, -300.0f}, link, links, "GP");
  menukit::alsoOnClick(rate, links, "indexplus");
}

void buildShop(Runtime& rt, GameObject& s, MenuScreens& screens) {
  auto& shop = s.add<ShopManager>();
  auto& preview = s.add<SkinsChek>();
  shop.momeyText = menukit::coins(rt, s, {-170.0f, -60.0f}, {1.0f, 1.0f});

  const int n = int(std::size(kSkins));
  for (int i = 0; i < n; ++i) {
    const Skin& skin = kSkins[i];
    const float x = (float(i) - float(n - 1) * 0.5f) * 340.0f;
    GameObject& card =
        panel(rt, s, "Skin" + std::to_string(i), {x, 120.0f}, {300.0f, 380.0f}, menukit::kButtonColor);
    Button& b = card.add<Button>();
    bindOperation(b.onClick, shop, "buySkin", {Value::integer(i)});
    label(rt, box(rt, card, "Name", {0.0f, 140.0f}, {280.0f, 70.0f}), skin.key, 40.0f);
    GameObject& swatch = box(rt, card, "Colour", {0.0f, 10.0f}, {150.0f, 150.0f});
    Image& body = swatch.add<Image>();
    body.icon = Icon::Circle;
    body.color = skin.color;
    body.raycastTarget = false;
    GameObject& price = box(rt, card, "Price", {0.0f, -135.0f}, {260.0f, 70.0f});
    Text& priceText = menukit::valueLabel(rt, price, "Label", 44.0f, menukit::kCoinColor);
    GameObject& tick = box(rt, card, "Tick", {-40.0f, -40.0f}, {64.0f, 64.0f}, {1.0f, 1.0f});
    Image& mark = tick.add<Image>();
    mark.icon = Icon::Check;
    mark.color = {0.4f, 1.0f, 0.4f, 1.0f};
    mark.raycastTarget = false;

    shop.buttons.push_back(b);
    shop.cost.push_back(skin.cost);
    shop.costText.push_back(priceText);
    shop.selectGalka.push_back(tick);
  }
  shop.buyCheker.assign(size_t(n), false);

  // The skin being worn, large, beside the advert button.
  GameObject& worn = box(rt, s, "Preview", {-560.0f, -240.0f}, {180.0f, 180.0f});
  for (int i = 0; i < n; ++i) {
    GameObject& model = box(rt, worn, "Model" + std::to_string(i), {0.0f, 0.0f}, {180.0f, 180.0f});
    Image& look = model.add<Image>();
    look.icon = Icon::Circle;
    look.color = kSkins[i].color;
    look.raycastTarget = false;
    preview.skins.push_back(model);
  }

  GameObject& advert =
      panel(rt, s, "CoinsAdvert", {60.0f, -240.0f}, {700.0f, 96.0f}, {0.2f, 0.5f, 0.3f, 0.95f});
  auto& deal = advert.add<RewardDeal>();
  deal.SHOP = true;
  bindOperation(advert.add<Button>().onClick, deal, "ShowRewardAds");
  label(rt, advert, "shop.coins.advert", 40.0f);

  auto& buy = s.add<AudioSource>();
  buy.clip = AudioClip::tone("buy", 880.0f, 0.15f);
  auto& refuse = rt.createObject("Refuse", &s.transform()).add<AudioSource>();
  refuse.clip = AudioClip::tone("nomoney", 180.0f, 0.25f);
  shop.audBuy = buy;
  shop.audNoMoney = refuse;

  backButton(rt, s, screens);
}

void buildAchievements(Runtime& rt, GameObject& s, MenuScreens& screens) {
  auto& a = s.add<AchivCheker>();
  const auto record = [&](const char* name, const char* key, float y) -> GameObject& {
    GameObject& row = box(rt, s, name, {0.0f, y}, {1300.0f, 70.0f});
    Text& t = label(rt, box(rt, row, "Name", {-260.0f, 0.0f}, {760.0f, 70.0f}), key, 42.0f);
    t.alignment = TextAlign::MiddleLeft;
    return box(rt, row, "Value", {400.0f, 0.0f}, {360.0f, 70.0f});
  };
  GameObject& night = record("BestNight", "achievements.best.night", 300.0f);
  a.minutes_record =
      menukit::valueLabel(rt, box(rt, night, "Minutes", {-70.0f, 0.0f}, {120.0f, 70.0f}), "Label", 46.0f);
  menukit::valueLabel(rt, box(rt, night, "Colon", {0.0f, 0.0f}, {30.0f, 70.0f}), "Label", 46.0f).text = ":";
  a.second_record =
      menukit::valueLabel(rt, box(rt, night, "Seconds", {70.0f, 0.0f}, {120.0f, 70.0f}), "Label", 46.0f);
  a.txtSurv = menukit::valueLabel(rt, record("BestPies", "achievements.best.pies", 220.0f), "Label", 46.0f);
  a.txtSurv1 =
      menukit::valueLabel(rt, record("BestWalkers", "achievements.best.walkers", 140.0f), "Label", 46.0f);

  // Locked until done: the screen never locks a button, it only unlocks.
  const auto locked = [&](GameObject& parent, const std::string& name, const std::string& key, float x,
                          float y, glm::vec2 size) -> Button& {
    GameObject& o = panel(rt, parent, name, {x, y}, size, menukit::kButtonColor);
    Button& b = o.add<Button>();
    b.interactable = false;
    b.colors.disabledColor = {0.35f, 0.35f, 0.4f, 0.6f};
    label(rt, o, key, 36.0f);
    return b;
  };
  label(rt, box(rt, s, "Difficulties", {0.0f, 40.0f}, {1300.0f, 70.0f}), "achievements.difficulties", 42.0f);
  for (int k = 0; k < Slozhnost::kLevels; ++k) {
    const float x = (float(k) - 2.0f) * 270.0f;
    a.but.push_back(locked(s, "Level" + std::to_string(k), "difficulty." + std::to_string(k), x, -50.0f,
                           {250.0f, 84.0f}));
  }
  a.slozhn.assign(size_t(Slozhnost::kLevels), false);
  label(rt, box(rt, s, "Endings", {0.0f, -160.0f}, {1300.0f, 70.0f}), "achievements.endings", 42.0f);
  for (int k = 0; k < 2; ++k)
    a.butEnd.push_back(locked(s, "Ending" + std::to_string(k), "achievements.ending." + std::to_string(k),
                              (float(k) - 0.5f) * 460.0f, -250.0f, {420.0f, 84.0f}));
  a.ending.assign(2, false);
  backButton(rt, s, screens);
}

void buildSettings(Runtime& rt, GameObject& s, MenuScreens& screens, QualitySett& row) {
  auto& settings = s.add<Settings>();
  label(rt, box(rt, s, "QualityLabel", {0.0f, 280.0f}, {1300.0f, 70.0f}), "settings.quality", 44.0f);
  for (int k = 0; k < 4; ++k) {
    GameObject& o = panel(rt, s, "Quality" + std::to_string(k), {(float(k) - 1.5f) * 320.0f, 180.0f},
                          {290.0f, 90.0f}, menukit::kButtonColor);
    bindOperation(o.add<Button>().onClick, row, "QualityChange", {Value::integer(k)});
    Text& t = label(rt, o, "settings.quality." + std::to_string(k), 42.0f);
    row.textsQuality.push_back(t);
    settings.txtLights.push_back(t);
  }
  label(rt, box(rt, s, "SensitivityLabel", {0.0f, 20.0f}, {1300.0f, 70.0f}), "settings.sensitivity", 44.0f);
  GameObject& track = box(rt, s, "Sensitivity", {0.0f, -70.0f}, {900.0f, 70.0f});
  Slider& slider = track.add<Slider>();
  slider.minValue = 0.05f;
  slider.maxValue = 1.5f;
  bindOperation(slider.onValueChanged, settings, "sensCamera");
  settings.setCam = slider;
  backButton(rt, s, screens);
}

Button& buildConfirm(Runtime& rt, GameObject& s, const char* questionKey, MenuScreens& screens,
                     Component& yesTarget, const char* yesOp, std::vector<Value> yesArgs = {}) {
  GameObject& box_ = panel(rt, s, "Dialog", {0.0f, 20.0f}, {1100.0f, 520.0f});
  label(rt, box(rt, box_, "Question", {0.0f, 90.0f}, {1000.0f, 240.0f}), questionKey, 46.0f);
  button(rt, box_, "No", "confirm.no", {220.0f, -150.0f}, kBack, screens, "back", {}, "Escape");
  return button(rt, box_, "Yes", "confirm.yes", {-220.0f, -150.0f}, kBack, yesTarget, yesOp,
                std::move(yesArgs));
}

GameObject& overlay(Runtime& rt, GameObject& root, const char* name, const char* titleKey,
                    const char* textKey) {
  GameObject& o = rt.createObject(name, &root.transform());
  o.add<RectTransform>().stretch();
  o.add<Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};  // dims and blocks the screen below
  GameObject& card = panel(rt, o, "Card", {0.0f, 0.0f}, {900.0f, 440.0f}, {0.1f, 0.14f, 0.26f, 0.98f});
  label(rt, box(rt, card, "Title", {0.0f, 140.0f}, {820.0f, 90.0f}), titleKey, 60.0f);
  label(rt, box(rt, card, "Text", {0.0f, 20.0f}, {820.0f, 150.0f}), textKey, 42.0f);
  (void)card;
  o.setActive(false);
  return o;
}

GameObject& cardOf(GameObject& overlay) {
  for (Transform* t : overlay.transform().children())
    if (t->gameObject().name() == "Card") return t->gameObject();
  return overlay;
}

Template mainMenu() {
  return {"MainMenu", [](GameObject& root) {
            Runtime& rt = root.runtime();
            menukit::canvas(root);
            Menu& menu = root.add<Menu>();
            MenuScreens& screens = root.add<MenuScreens>();
            QualitySett& quality = root.add<QualitySett>();
            web& links = root.add<web>();
            QRK4Chek& promo = root.add<QRK4Chek>();

            GameObject& main = screen(rt, root, "Main", nullptr, true);
            buildMain(rt, main, menu, screens, links);
            buildShop(rt, screen(rt, root, "Shop", "shop.title", false), screens);
            buildAchievements(rt, screen(rt, root, "Achievements", "achievements.title", false), screens);
            buildSettings(rt, screen(rt, root, "Settings", "settings.title", false), screens, quality);
            // Delete erases everything, then the menu starts over from the defaults.
            Button& erase = buildConfirm(rt, screen(rt, root, "ConfirmDelete", nullptr, false),
                                         "confirm.delete", screens, menu, "del");
            menukit::alsoOnClick(erase, menu, "StartGame", {Value::integer(0)});
            buildConfirm(rt, screen(rt, root, "ConfirmQuit", nullptr, false), "confirm.quit", screens, menu,
                         "Exit");

            GameObject& promoPanel = overlay(rt, root, "Promo", "promo.title", "promo.text");
            GameObject& promoCard = cardOf(promoPanel);
            button(rt, promoCard, "Open", "promo.open", {-210.0f, -140.0f}, kBack, links, "QRK4");
            Button& close =
                button(rt, promoCard, "Close", "promo.close", {210.0f, -140.0f}, kBack, promo, "close");
            menukit::alsoOnClick(close, screens, "hide", {Value::string("Promo")});
            promo.qrk4UI = promoPanel;
            promo.menu = main;

            GameObject& review = overlay(rt, root, "Review", "review.title", "review.text");
            GameObject& reviewCard = cardOf(review);
            Button& rateNow =
                button(rt, reviewCard, "Rate", "review.rate", {-210.0f, -140.0f}, kBack, links, "GP");
            menukit::alsoOnClick(rateNow, links, "indexplus");
            menukit::alsoOnClick(rateNow, screens, "hide", {Value::string("Review")});
            button(rt, reviewCard, "Later", "review.later", {210.0f, -140.0f}, kBack, screens, "hide",
                   {Value::string("Review")});
            links.otzv = review;
          }};
}

// The menu's view: a little up from the village, into the stars.
Template menuCamera() {
  return {"MenuCamera", [](GameObject& root) {
            root.setTag("MainCamera");
            root.transform().setLocalEulerAngles({-8.0f, 0.0f, 0.0f});
            root.add<Camera>().farClipPlane = 300.0f;
          }};
}

}  // namespace

YOLKA_PREFAB(MainMenu, mainMenu);
YOLKA_PREFAB(MenuCamera, menuCamera);

}  // namespace yolka

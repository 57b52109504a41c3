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
#include "engine/os/Os.h"
#include "engine/render/Camera.h"
#include "engine/ui/Binding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FreesCursor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/economy/AchivCheker.h"
#include "game/economy/InitDeal.h"
#include "game/economy/InitializationAds.h"
#include "game/economy/Promotion.h"
#include "game/economy/RewardDeal.h"
#include "game/economy/ShopCardStatus.h"
#include "game/economy/ShopManager.h"
#include "game/economy/SkinsChek.h"
#include "game/environment/Settings.h"
#include "game/localization/TextLocalization.h"
#include "game/player/KeyBindings.h"
#include "game/player/KeyRebindMenu.h"
#include "game/story/MainMenu.h"
#include "game/story/MenuChoiceMarks.h"
#include "game/story/MenuScreens.h"
#include "game/story/Slozhnost.h"
#include "scenes/components/Spinner.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Interface.h"
#include "scenes/prefabs/kit/SettingsRows.h"

namespace yolka {
namespace {
using namespace menu;
using kit::Box;

constexpr glm::vec2 kWide{560.0f, 88.0f};
constexpr glm::vec2 kBack{360.0f, 88.0f};
// Measured from the centre of the screen, like most positions below; up is positive, so this puts
// Back near the bottom edge.
constexpr float kBackY = -440.0f;

// The skin catalogue: Bumko's colours and prices.
struct Skin {
  // A localization key, not the text itself: the card's label is keyed with it and so follows the
  // language.
  const char* key;
  int cost;
  glm::vec4 color;
};
// The order matters: a skin's place here is the number sent to buySkin and the index into the
// lists of ShopManager and SkinsChek.
constexpr Skin kSkins[] = {
    {"shop.skin.0", 0, {0.55f, 0.38f, 0.25f, 1.0f}},
    {"shop.skin.1", 250, {0.6f, 0.85f, 1.0f, 1.0f}},
    {"shop.skin.2", 500, {1.0f, 0.55f, 0.1f, 1.0f}},
    {"shop.skin.3", 900, {0.25f, 0.2f, 0.5f, 1.0f}},
};

// A rectangle of size centred at position (canvas units from the anchor).
Box at(glm::vec2 position, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
  // With a corner anchor the offsets point inwards. The shop's coin card uses anchor {1, 1},
  // position {-170, -60} and size {300, 90}, so its right edge is 170 - 150 = 20 units in from the
  // right and its top 60 - 45 = 15 units down.
  return {.anchor = anchor, .position = position, .size = size};
}

// Starts from a copy of the menu's text style, so whatever else that style sets carries over and
// only size and colour differ.
kit::TextStyle text(float size, glm::vec4 color = glm::vec4(1.0f)) {
  kit::TextStyle t = kit::kMenuText;
  t.size = size;
  t.color = color;
  return t;
}

// A "Label" filling parent that shows key's text in the current language.
Text& keyLabel(GameObject& parent, const std::string& key, const kit::TextStyle& style = kit::kMenuText) {
  return kit::keyed(kit::label(parent, "Label", "", style), key);
}

// A label whose text the component writing it owns (a number, a time).
Text& valueLabel(GameObject& parent, float size = 46.0f, glm::vec4 color = glm::vec4(1.0f)) {
  return kit::label(parent, "Label", "", text(size, color));
}

GameObject& card(GameObject& parent, const std::string& name, const Box& box,
                 glm::vec4 color = kit::kMenuPanelColor) {
  return kit::panel(parent, name, box, color, kit::kMenuCorner);
}

// A menu button with a keyed label; keys: a key binding that presses it too ("Escape").
Button& button(GameObject& parent, const std::string& name, const std::string& textKey, const Box& box,
               Component* target, const std::string& op, Value argument = {}, const char* keys = nullptr) {
  // Works on a copy, so a key binding given to one button does not reach the shared style. The
  // default null means no key. The label is made empty, then keyed.
  kit::ButtonStyle style = kit::kMenuButton;
  style.keys = keys;
  return kit::keyed(kit::button(parent, name, box, "", style, target, op, std::move(argument)), textKey);
}

// The strings passed through here are the object names given to screen() and overlay(), so
// renaming a screen means changing its open or hide argument too.
Value named(const char* s) {
  return Value::string(s);
}

// The coin counter: a coin icon and the balance label (returned).
Text& coins(GameObject& parent, const Box& box) {
  // On a 300-wide card the icon covers -130 to -70 from the centre and the value box -60 to 140.
  // Left alignment keeps the number beside the coin however many digits it has.
  GameObject& counter = card(parent, "Coins", box);
  Image& coin = kit::node(counter, "CoinIcon", at({50.0f, 0.0f}, {60.0f, 60.0f}, {0.0f, 0.5f})).add<Image>();
  coin.icon = Icon::Circle;
  coin.color = kit::kCoinColor;
  Text& t =
      valueLabel(kit::node(counter, "Value", at({40.0f, 0.0f}, {200.0f, 80.0f})), 44.0f, kit::kCoinColor);
  t.alignment = TextAlign::MiddleLeft;
  // Shown until the component that receives this label writes the real balance.
  t.text = "0";
  return t;
}

// Makes an empty full-size screen for a builder to fill. A null titleKey leaves out the heading:
// Main makes its own larger one, and the confirmations show their question instead.
GameObject& screen(GameObject& root, const char* name, const char* titleKey, bool shown) {
  GameObject& s = kit::stretched(root, name);
  // Only screens get this tag; the panels made by overlay() do not, which keeps the two kinds
  // apart.
  s.setTag("MenuScreen");
  if (titleKey) keyLabel(kit::node(s, "Title", at({0.0f, 440.0f}, {1400.0f, 120.0f})), titleKey, text(80.0f));
  s.setActive(shown);
  return s;
}

Button& backButton(GameObject& s, MenuScreens& screens) {
  return button(s, "Back", "menu.back", at({0.0f, kBackY}, kBack), &screens, "back", {}, "Escape");
}

// A button whose handler is a component on the button itself.
template <class Handler>
Button& handlerButton(GameObject& parent, const std::string& name, const std::string& textKey, const Box& box,
                      const std::string& op) {
  // The target stays null at first because the handler has to sit on the button's own object,
  // which exists only once the button is made. The next line adds the handler and fills in the
  // target.
  Button& b = button(parent, name, textKey, box, nullptr, op);
  b.target = b.gameObject().add<Handler>();
  return b;
}

void buildMain(GameObject& s, Menu& menu, MenuScreens& screens, web& links) {
  keyLabel(kit::node(s, "Title", at({0.0f, 400.0f}, {1200.0f, 160.0f})), "menu.title",
           text(130.0f, {0.85f, 0.93f, 1.0f, 1.0f}));
  keyLabel(kit::node(s, "Subtitle", at({0.0f, 295.0f}, {1400.0f, 60.0f})), "menu.subtitle",
           text(42.0f, {0.7f, 0.8f, 0.95f, 1.0f}));

  const float x = -370.0f;
  button(s, "Story", "menu.story", at({x, 190.0f}, kWide), &menu, "StartGame", Value::integer(kStoryScene),
         "Enter");
  button(s, "Survival", "menu.survival", at({x, 90.0f}, kWide), &menu, "SURVIVAL");
  button(s, "Shop", "menu.shop", at({x, -10.0f}, kWide), &screens, "open", named("Shop"));
  button(s, "Achievements", "menu.achievements", at({x, -110.0f}, kWide), &screens, "open",
         named("Achievements"));
  button(s, "Settings", "menu.settings", at({x, -210.0f}, kWide), &screens, "open", named("Settings"));
  button(s, "Delete", "menu.delete", at({x, -310.0f}, kWide), &screens, "open", named("ConfirmDelete"));
  Button& quitButton = button(s, "Quit", "menu.quit", at({x, -410.0f}, kWide), &screens, "open",
                              named("ConfirmQuit"), "Escape");
  if (!canQuit()) quitButton.gameObject().setActive(false);  // a browser tab stays open

  // The difficulty drop-down: option index = level.
  const float r = 370.0f;
  keyLabel(kit::node(s, "DifficultyLabel", at({r, 190.0f}, {560.0f, 70.0f})), "menu.difficulty");
  GameObject& drop = card(s, "Difficulty", at({r, 110.0f}, {460.0f, 84.0f}), kit::kMenuButtonColor);
  Dropdown& dd = drop.add<Dropdown>();
  dd.fontSize = 40.0f;
  auto& options = drop.add<DropdownLocalization>();
  for (int k = 0; k < Slozhnost::kLevels; ++k) options.keys.push_back("difficulty." + std::to_string(k));
  dd.options.assign(options.keys.size(), "");
  Slozhnost& level = drop.add<Slozhnost>();
  level.dropDown = dd;
  bindOperation(dd.onValueChanged, level, "InputMenu");

  // The two language buttons.
  keyLabel(kit::node(s, "LanguageLabel", at({r, 10.0f}, {560.0f, 70.0f})), "menu.language");
  handlerButton<RussianButton>(s, "Russian", "menu.lang.ru", at({r - 120.0f, -70.0f}, {220.0f, 84.0f}),
                               "OnButtonClick");
  handlerButton<EnglishButton>(s, "English", "menu.lang.en", at({r + 120.0f, -70.0f}, {220.0f, 84.0f}),
                               "OnButtonClick");

  // The studio's pages and the store page (every press of Rate counts towards the review request).
  const glm::vec2 link{270.0f, 84.0f};
  button(s, "VK", "menu.vk", at({r - 140.0f, -200.0f}, link), &links, "VK");
  button(s, "YouTube", "menu.youtube", at({r + 140.0f, -200.0f}, link), &links, "ytb");
  button(s, "Telegram", "menu.telegram", at({r - 140.0f, -300.0f}, link), &links, "telega");
  kit::alsoCall(button(s, "Rate", "menu.rate", at({r + 140.0f, -300.0f}, link), &links, "GP"), links,
                "indexplus");
}

void buildShop(GameObject& s, MenuScreens& screens) {
  auto& shop = s.add<ShopManager>();
  auto& preview = s.add<SkinsChek>();
  auto& status = s.add<ShopCardStatus>();
  status.shop = shop;
  shop.momeyText = coins(s, at({-170.0f, -60.0f}, {300.0f, 90.0f}, {1.0f, 1.0f}));

  const int n = int(std::size(kSkins));
  for (int i = 0; i < n; ++i) {
    const Skin& skin = kSkins[i];
    const float x = (float(i) - float(n - 1) * 0.5f) * 340.0f;
    // A card rather than a kit button: it shows a name, a swatch, a price and a tick, not one label.
    GameObject& skinCard =
        card(s, "Skin" + std::to_string(i), at({x, 120.0f}, {300.0f, 380.0f}), kit::kMenuButtonColor);
    Button& b = skinCard.add<Button>();
    b.target = shop;
    b.operation = "buySkin";
    b.argument = Value::integer(i);
    keyLabel(kit::node(skinCard, "Name", at({-20.0f, 150.0f}, {220.0f, 60.0f})), skin.key, text(38.0f));
    Image& body = kit::node(skinCard, "Colour", at({0.0f, 35.0f}, {130.0f, 130.0f})).add<Image>();
    body.icon = Icon::Circle;
    body.color = skin.color;
    body.raycastTarget = false;
    // Worn, owned, for sale or out of reach: said in words between the swatch and the price.
    Text& standing = keyLabel(kit::node(skinCard, "Status", at({0.0f, -72.0f}, {280.0f, 44.0f})),
                              "shop.status.buy", text(34.0f));
    status.lines.push_back(*standing.gameObject().get<TextLocalization>());
    Text& priceText = valueLabel(kit::node(skinCard, "Price", at({0.0f, -145.0f}, {260.0f, 60.0f})), 44.0f,
                                 kit::kCoinColor);
    GameObject& tick = kit::node(skinCard, "Tick", at({-36.0f, -40.0f}, {56.0f, 56.0f}, {1.0f, 1.0f}));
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
  GameObject& worn = kit::node(s, "Preview", at({-560.0f, -240.0f}, {180.0f, 180.0f}));
  for (int i = 0; i < n; ++i) {
    GameObject& model = kit::node(worn, "Model" + std::to_string(i), at({0.0f, 0.0f}, {180.0f, 180.0f}));
    Image& look = model.add<Image>();
    look.icon = Icon::Circle;
    look.color = kSkins[i].color;
    look.raycastTarget = false;
    preview.skins.push_back(model);
  }

  kit::ButtonStyle advertStyle = kit::kMenuButton;
  advertStyle.color = {0.2f, 0.5f, 0.3f, 0.95f};
  Button& advert = kit::button(s, "CoinsAdvert", at({60.0f, -240.0f}, {700.0f, 96.0f}), "", advertStyle,
                               nullptr, "ShowRewardAds");
  auto& deal = advert.gameObject().add<RewardDeal>();
  deal.SHOP = true;
  advert.target = deal;
  kit::keyed(advert, "shop.coins.advert");

  auto& buy = s.add<AudioSource>();
  buy.clip = AudioClip::tone("buy", 880.0f, 0.15f);
  auto& refuse = s.runtime().createObject("Refuse", &s.transform()).add<AudioSource>();
  refuse.clip = AudioClip::tone("nomoney", 180.0f, 0.25f);
  shop.audBuy = buy;
  shop.audNoMoney = refuse;

  backButton(s, screens);
}

// Builds the screen in its locked, empty state and hands AchivCheker the labels and buttons to
// fill in or unlock.
void buildAchievements(GameObject& s, MenuScreens& screens) {
  auto& a = s.add<AchivCheker>();
  // Makes one row with its name on the left and returns the empty node on the right, so the caller
  // decides whether it holds one label or several.
  const auto record = [&](const char* name, const char* key, float y) -> GameObject& {
    GameObject& row = kit::node(s, name, at({0.0f, y}, {1300.0f, 70.0f}));
    keyLabel(kit::node(row, "Name", at({-260.0f, 0.0f}, {760.0f, 70.0f})), key, text(42.0f)).alignment =
        TextAlign::MiddleLeft;
    return kit::node(row, "Value", at({400.0f, 0.0f}, {360.0f, 70.0f}));
  };
  GameObject& night = record("BestNight", "achievements.best.night", 300.0f);
  // Minutes and seconds are separate labels around a fixed colon, so each number can be written
  // alone and the colon stays put when the digits change.
  a.minutes_record = valueLabel(kit::node(night, "Minutes", at({-70.0f, 0.0f}, {120.0f, 70.0f})));
  valueLabel(kit::node(night, "Colon", at({0.0f, 0.0f}, {30.0f, 70.0f}))).text = ":";
  a.second_record = valueLabel(kit::node(night, "Seconds", at({70.0f, 0.0f}, {120.0f, 70.0f})));
  a.txtSurv = valueLabel(record("BestPies", "achievements.best.pies", 220.0f));
  a.txtSurv1 = valueLabel(record("BestWalkers", "achievements.best.walkers", 140.0f));

  // Locked until done: the screen never locks a button, it only unlocks.
  const auto locked = [&](GameObject& parent, const std::string& name, const std::string& key, float x,
                          float y, glm::vec2 size) -> Button& {
    kit::ButtonStyle style = kit::kMenuButton;
    style.text.size = 36.0f;
    // No target and no operation: these buttons only show a state. While interactable is false
    // they are drawn in the grey disabledColor set below.
    Button& b = kit::keyed(kit::button(parent, name, at({x, y}, size), "", style, nullptr, ""), key);
    b.interactable = false;
    b.colors.disabledColor = {0.35f, 0.35f, 0.4f, 0.6f};
    return b;
  };
  keyLabel(kit::node(s, "Difficulties", at({0.0f, 40.0f}, {1300.0f, 70.0f})), "achievements.difficulties",
           text(42.0f));
  for (int k = 0; k < Slozhnost::kLevels; ++k) {
    // Subtracting 2 centres a row of five: k = 0 to 4 gives -540, -270, 0, 270 and 540. The 2 is
    // the middle index, so it has to change along with kLevels.
    const float x = (float(k) - 2.0f) * 270.0f;
    a.but.push_back(locked(s, "Level" + std::to_string(k), "difficulty." + std::to_string(k), x, -50.0f,
                           {250.0f, 84.0f}));
  }
  // One flag per level button, in the same order as but; ending below pairs with butEnd in the
  // same way.
  a.slozhn.assign(size_t(Slozhnost::kLevels), false);
  keyLabel(kit::node(s, "Endings", at({0.0f, -160.0f}, {1300.0f, 70.0f})), "achievements.endings",
           text(42.0f));
  for (int k = 0; k < 2; ++k)
    a.butEnd.push_back(locked(s, "Ending" + std::to_string(k), "achievements.ending." + std::to_string(k),
                              (float(k) - 0.5f) * 460.0f, -250.0f, {420.0f, 84.0f}));
  a.ending.assign(2, false);
  backButton(s, screens);
}

// Two columns: on the left the graphics, the look and the sound; on the right the keys, which a
// phone never shows.
void buildSettings(GameObject& s, MenuScreens& screens, QualitySett& row) {
  auto& settings = s.add<Settings>();
  constexpr float kLeft = -470.0f, kRight = 480.0f;
  keyLabel(kit::node(s, "QualityLabel", at({kLeft, 330.0f}, {860.0f, 70.0f})), "settings.quality",
           text(44.0f));
  for (int k = 0; k < 4; ++k) {
    kit::ButtonStyle style = kit::kMenuButton;
    style.text.size = 38.0f;
    Button& b = kit::button(s, "Quality" + std::to_string(k),
                            at({kLeft + (float(k) - 1.5f) * 215.0f, 250.0f}, {200.0f, 80.0f}), "", style,
                            &row, "QualityChange", Value::integer(k));
    Text& t = *b.gameObject().transform().find("Label")->gameObject().get<Text>();
    kit::keyed(t, "settings.quality." + std::to_string(k));
    row.textsQuality.push_back(t);
    settings.txtLights.push_back(t);
  }
  keyLabel(kit::node(s, "SensitivityLabel", at({kLeft, 160.0f}, {860.0f, 70.0f})), "settings.sensitivity",
           text(44.0f));
  GameObject& track = kit::node(s, "Sensitivity", at({kLeft, 90.0f}, {760.0f, 60.0f}));
  Slider& slider = track.add<Slider>();
  slider.minValue = 0.05f;
  slider.maxValue = 1.5f;
  bindOperation(slider.onValueChanged, settings, "sensCamera");
  settings.setCam = slider;
  kit::settingsRows(s, {.centre = {kLeft, 0.0f}, .width = 860.0f, .step = 86.0f});

  Button& back = backButton(s, screens);
  GameObject& keys = kit::node(s, "Keys", at({kRight, 0.0f}, {800.0f, 900.0f}));
  auto& rebind = s.add<KeyRebindMenu>();
  rebind.rows = keys;
  rebind.back = *back.gameObject().get<ControlBinding>();
  keyLabel(kit::node(keys, "Title", at({0.0f, 330.0f}, {760.0f, 70.0f})), "settings.keys", text(44.0f));
  for (int k = 0; k < keyBindings::kCount; ++k) {
    const keyBindings::Action& a = keyBindings::kActions[k];
    GameObject& r =
        kit::node(keys, std::string("Key_") + a.name, at({0.0f, 250.0f - 78.0f * float(k)}, {760.0f, 70.0f}));
    Text& caption =
        keyLabel(kit::node(r, "Caption", at({-190.0f, 0.0f}, {380.0f, 70.0f})), a.textKey, text(38.0f));
    caption.alignment = TextAlign::MiddleLeft;
    kit::ButtonStyle style = kit::kMenuButton;
    style.text.size = 38.0f;
    Button& b = kit::button(r, "Bind", at({200.0f, 0.0f}, {300.0f, 66.0f}), "", style, &rebind, "listen",
                            Value::integer(k));
    rebind.values.push_back(*b.gameObject().transform().find("Label")->gameObject().get<Text>());
  }
  kit::ButtonStyle resetStyle = kit::kMenuButton;
  resetStyle.text.size = 34.0f;
  kit::keyed(
      kit::button(keys, "Reset", at({230.0f, -374.0f}, {300.0f, 76.0f}), "", resetStyle, &rebind, "resetAll"),
      "keys.reset");
  GameObject& waiting = kit::node(keys, "Waiting", at({-160.0f, -374.0f}, {440.0f, 76.0f}));
  keyLabel(waiting, "keys.press", text(32.0f, kit::kCoinColor));
  rebind.waiting = waiting;
}

// Builds a question with two answers and returns the Yes button, so a caller can chain further
// calls to it, as the delete dialog does. Escape is bound to No, while Yes has no key and must be
// pressed on purpose.
Button& buildConfirm(GameObject& s, const char* questionKey, MenuScreens& screens, Component& yesTarget,
                     const char* yesOp) {
  GameObject& dialog = card(s, "Dialog", at({0.0f, 20.0f}, {1100.0f, 520.0f}));
  keyLabel(kit::node(dialog, "Question", at({0.0f, 90.0f}, {1000.0f, 240.0f})), questionKey, text(46.0f));
  button(dialog, "No", "confirm.no", at({220.0f, -150.0f}, kBack), &screens, "back", {}, "Escape");
  return button(dialog, "Yes", "confirm.yes", at({-220.0f, -150.0f}, kBack), &yesTarget, yesOp);
}

// A dimmed full-screen overlay with a card of a title and a text; returns the card.
GameObject& overlay(GameObject& root, const char* name, const char* titleKey, const char* textKey) {
  GameObject& o = kit::stretched(root, name);
  o.add<Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};  // dims and blocks the screen below
  GameObject& c = card(o, "Card", at({0.0f, 0.0f}, {900.0f, 440.0f}), {0.1f, 0.14f, 0.26f, 0.98f});
  keyLabel(kit::node(c, "Title", at({0.0f, 140.0f}, {820.0f, 90.0f})), titleKey, text(60.0f));
  keyLabel(kit::node(c, "Text", at({0.0f, 20.0f}, {820.0f, 150.0f})), textKey, text(42.0f));
  // Starts hidden. The card is returned, not the overlay, so callers that need the whole overlay
  // go up to the card's parent.
  o.setActive(false);
  return c;
}

Template mainMenu() {
  return {"MainMenu", [](GameObject& root) {
            // The menu's root is itself a rectangle: the screens stretch over it.
            if (!root.get<RectTransform>()) root.add<RectTransform>();
            kit::canvas(root);
            root.add<FreesCursor>();  // a menu is all buttons: the mouse is never the view's
            Menu& menu = root.add<Menu>();
            MenuScreens& screens = root.add<MenuScreens>();
            QualitySett& quality = root.add<QualitySett>();
            web& links = root.add<web>();
            QRK4Chek& promo = root.add<QRK4Chek>();

            GameObject& main = screen(root, "Main", nullptr, true);
            buildMain(main, menu, screens, links);
            buildShop(screen(root, "Shop", "shop.title", false), screens);
            buildAchievements(screen(root, "Achievements", "achievements.title", false), screens);
            buildSettings(screen(root, "Settings", "settings.title", false), screens, quality);
            // Delete erases everything, then the menu starts over from the defaults.
            kit::alsoCall(buildConfirm(screen(root, "ConfirmDelete", nullptr, false), "confirm.delete",
                                       screens, menu, "del"),
                          menu, "StartGame", Value::integer(0));
            buildConfirm(screen(root, "ConfirmQuit", nullptr, false), "confirm.quit", screens, menu, "Exit");

            // The chosen language's button gold, the chosen quality's light.
            auto& marks = root.add<MenuChoiceMarks>();
            for (const char* b : {"Main/Russian", "Main/English"})
              marks.languageButtons.push_back(*root.transform().find(b)->gameObject().get<Image>());
            for (int k = 0; k < 4; ++k)
              marks.qualityButtons.push_back(
                  *root.transform().find("Settings/Quality" + std::to_string(k))->gameObject().get<Image>());

            GameObject& promoCard = overlay(root, "Promo", "promo.title", "promo.text");
            button(promoCard, "Open", "promo.open", at({-210.0f, -140.0f}, kBack), &links, "QRK4");
            kit::alsoCall(
                button(promoCard, "Close", "promo.close", at({210.0f, -140.0f}, kBack), &promo, "close"),
                screens, "hide", named("Promo"));
            promo.qrk4UI = promoCard.transform().parent()->gameObject();
            promo.menu = main;

            GameObject& reviewCard = overlay(root, "Review", "review.title", "review.text");
            Button& rateNow =
                button(reviewCard, "Rate", "review.rate", at({-210.0f, -140.0f}, kBack), &links, "GP");
            kit::alsoCall(rateNow, links, "indexplus");
            kit::alsoCall(rateNow, screens, "hide", named("Review"));
            button(reviewCard, "Later", "review.later", at({210.0f, -140.0f}, kBack), &screens, "hide",
                   named("Review"));
            links.otzv = reviewCard.transform().parent()->gameObject();
          }};
}

// The menu's view: a little up from the village, into the stars, turning slowly round the square.
Template menuCamera() {
  return {"MenuCamera", [](GameObject& root) {
            // The root turns about the world's up, the eye under it keeps its tilt: a level horizon.
            root.add<Spinner>().degreesPerSecond = 2.0f;  // a full turn in three minutes
            GameObject& eye = root.runtime().createObject("Eye", &root.transform());
            eye.setTag("MainCamera");
            eye.transform().setLocalEulerAngles({-8.0f, 0.0f, 0.0f});
            eye.add<Camera>().farClipPlane = 300.0f;
          }};
}

}  // namespace

// Both templates are local to this file, so these lines are what makes them available to scenes.
YOLKA_PREFAB(MainMenu, mainMenu);
YOLKA_PREFAB(MenuCamera, menuCamera);

}  // namespace yolka

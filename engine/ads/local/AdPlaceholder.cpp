/*
 * Builds and removes the on-screen advert that the local provider asks for. The provider calls
 * open once, countdown on each later frame and close at the end; the button goes the other way,
 * calling closeEarly, which leads back to close. Timing, pausing and rewards stay with the
 * provider, and this class holds only references to the objects it made.
 */
#include "engine/ads/local/AdPlaceholder.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/os/Os.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace yolka {

namespace {
bool russian() {
  // The player's choice first, as the localisation reads it; then the device.
  const std::string chosen = Prefs::getString("Language");
  // Any other saved language gives English text, even on a Russian device.
  if (!chosen.empty()) return chosen == "Russian";
  return systemLanguage() == "Russian";
}

Text& label(GameObject& parent, const char* name, std::string text, float size, glm::vec2 at, glm::vec2 box) {
  auto& o = parent.runtime().createObject(name, &parent.transform());
  // Anchored to the middle of the parent, so the position is an offset from the parent's centre.
  o.add<RectTransform>().anchor({0.5f, 0.5f}).at(at, box);
  auto& t = o.add<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  return t;
}
}  // namespace

std::string advertLabel() {
  return russian() ? "Реклама" : "Advert";
}

void PlaceholderAdScreen::open(LocalAdProvider& provider, bool rewarded) {
  // Removes an advert still up, so root_ never loses track of an older one.
  close();
  Runtime& rt = provider.runtime();
  Runtime::BuildScope build(rt);
  const bool ru = russian();

  auto& root = rt.createObject("AdvertPlaceholder");
  rt.dontDestroyOnLoad(root);
  root.add<Canvas>().sortingOrder = kSortingOrder;
  root.add<RectTransform>().stretch();
  // The backdrop takes every press, so nothing of the game under it can be touched.
  auto& backdrop = rt.createObject("Backdrop", &root.transform());
  backdrop.add<RectTransform>().stretch();
  backdrop.add<Image>().color = {0.06f, 0.07f, 0.11f, 1.0f};

  label(root, "Label", ru ? "Реклама" : "Advert", 120.0f, {0.0f, 80.0f}, {1200.0f, 160.0f});
  label(root, "Kind",
        rewarded ? (ru ? "Видео за награду" : "Rewarded video") : (ru ? "Пауза в игре" : "Game paused"),
        44.0f, {0.0f, -40.0f}, {1200.0f, 60.0f})
      .color = {0.7f, 0.75f, 0.85f, 1.0f};
  // Starts blank; the countdown call at the end of open fills it in.
  Text& secs = label(root, "Seconds", "", 56.0f, {0.0f, -140.0f}, {400.0f, 80.0f});

  // From here to the end of the function, close names this button object and hides the method.
  auto& close = rt.createObject("Close", &root.transform());
  close.add<RectTransform>().anchor({1.0f, 1.0f}).at({-150.0f, -80.0f}, {240.0f, 96.0f});
  auto& face = close.add<Image>();
  face.color = {0.85f, 0.2f, 0.2f, 1.0f};
  face.cornerRadius = 16.0f;
  auto& button = close.add<Button>();
  LocalAdProvider* p = &provider;  // the provider outlives every object (modules go last)
  button.onClick.connect([p] { p->closeEarly(); });
  label(close, "Text", ru ? "Закрыть" : "Close", 40.0f, {0.0f, 0.0f}, {240.0f, 96.0f});

  root_ = root;
  seconds_ = secs;
  // No countdown value rounds to -1 here, so the first call writes its text even if the previous
  // advert stopped on the same number.
  shownSeconds_ = -1;
  countdown(provider.advertSeconds);
}

void PlaceholderAdScreen::countdown(float secondsLeft) {
  Text* t = seconds_.get();
  if (!t) return;
  // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1, not 0.
  const int whole = int(std::ceil(secondsLeft));
  if (whole == shownSeconds_) return;  // no string churn every frame
  shownSeconds_ = whole;
  t->text = std::to_string(whole);
}

void PlaceholderAdScreen::close() {
  if (GameObject* r = root_.get()) r->runtime().destroy(*r);
  // Cleared at once, so a later countdown finds no text and returns, and a second close does
  // nothing.
  root_ = nullptr;
  seconds_ = nullptr;
}

std::unique_ptr<AdProvider> makeLocalAdProvider() {
  return std::make_unique<LocalAdProvider>(std::make_unique<PlaceholderAdScreen>());
}

}  // namespace yolka

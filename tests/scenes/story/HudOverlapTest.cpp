// Nothing the interface shows covers anything else it shows: every drawn element
// (an image with some colour, a text with letters, a slider) of every screen of
// a night, in every state that can be on screen at once, at 16:9 and at a
// 19.5:9 phone, in English and in Russian. Parts of one widget may lie on each
// other (a caption on its bar, a count in its slot); a dimmed full-screen cover
// (the pause, a death) hides what lies under it. Texts must fit their boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Ui.h"
#include "game/household/Waypoint.h"
#include "game/localization/Localization.h"
#include "tests/support/HeadlessScenes.h"
#if YOLKA_HAS_DESKTOP
#include "engine/ui/gl/ImGuiUiPainter.h"
#endif

namespace yolka::test {
namespace {

using Drawn = Ui::DrawnElement;

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  const float e = 0.5f;  // touching edges are no overlap
  return a.min.x + e < b.max.x && b.min.x + e < a.max.x && a.min.y + e < b.max.y && b.min.y + e < a.max.y;
}
bool contains(const ScreenRect& outer, const ScreenRect& inner) {
  const float e = 0.5f;
  return inner.min.x >= outer.min.x - e && inner.min.y >= outer.min.y - e && inner.max.x <= outer.max.x + e &&
         inner.max.y <= outer.max.y + e;
}
std::string str(const ScreenRect& r) {
  std::ostringstream s;
  s << "(" << int(r.min.x) << "," << int(r.min.y) << ")-(" << int(r.max.x) << "," << int(r.max.y) << ")";
  return s.str();
}
std::string what(const Drawn& d) {
  std::string s = d.object->path();
  if (const auto* l = dynamic_cast<const Label*>(d.component)) s += " \"" + l->text + "\"";
  return s + " " + str(d.rect);
}
// A marker that stands over a point of the world moves with the view: it may pass over anything.
bool followsTheWorld(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().get<Waypoint>()) return true;
  return false;
}
bool isAncestor(const GameObject& a, const GameObject& b) {
  return b.transform().isChildOf(a.transform());
}

// Whether a and b are parts of one drawn widget: their nearest common parent draws, and covers both.
bool oneWidget(const Drawn& a, const Drawn& b, const std::vector<Drawn>& all) {
  for (const Transform* t = a.object->transform().parent(); t; t = t->parent()) {
    if (!b.object->transform().isChildOf(*t)) continue;
    for (const Drawn& d : all)
      if (d.object == &t->gameObject() && contains(d.rect, a.rect) && contains(d.rect, b.rect)) return true;
    return false;
  }
  return false;
}

struct Checker {
#if YOLKA_HAS_DESKTOP
  ImGuiUiPainter fonts;  // measures texts as the desktop draws them (no window needed)
  std::vector<ImGuiUiPainter::TextLine> lines;
#endif

  size_t lastShown = 0;  // how many elements the last check looked at

  static bool fullScreen(const ScreenRect& r, glm::vec2 screen) {
    return r.size().x >= screen.x * 0.95f && r.size().y >= screen.y * 0.95f;
  }

  // The problems with what ui shows now, one line each.
  std::vector<std::string> problems(Ui& ui) {
    std::vector<Drawn> all;
    ui.drawnElements(all);
    const glm::vec2 screen = ui.screenSize();
    std::vector<std::string> out;
    // A text is where its letters are, not its whole box; and it must fit that box.
    for (Drawn& d : all) ink(d, out);
    // A dimmed full-screen cover hides everything drawn before it; it is no neighbour itself.
    size_t from = 0;
    const Canvas* coverCanvas = nullptr;
    for (size_t k = 0; k < all.size(); ++k)
      if (const auto* img = dynamic_cast<const Image*>(all[k].component);
          img && fullScreen(all[k].rect, screen) && img->color.a * all[k].alpha >= 0.3f) {
        from = k + 1;
        coverCanvas = ui.canvasOf(*all[k].object);
      }
    std::vector<Drawn> shown;
    for (size_t k = from; k < all.size(); ++k) {
      if (dynamic_cast<const Image*>(all[k].component) && fullScreen(all[k].rect, screen)) continue;
      // Over a death screen or a card only its own screen's things show (no marker, no line).
      if (coverCanvas && ui.canvasOf(*all[k].object) != coverCanvas)
        out.push_back(what(all[k]) + " shows over the full-screen cover");
      if (!followsTheWorld(*all[k].object)) shown.push_back(all[k]);
    }
    lastShown = shown.size();
    for (size_t i = 0; i < shown.size(); ++i) {
      const Drawn& a = shown[i];
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Drawn& b = shown[j];  // drawn after a
        if (a.object == b.object || isAncestor(*a.object, *b.object) || isAncestor(*b.object, *a.object))
          continue;
        if (!overlap(a.rect, b.rect) || oneWidget(a, b, all)) continue;
        // Content laid on a card or panel drawn before it, wholly inside it.
        if (dynamic_cast<const Image*>(a.component) && contains(a.rect, b.rect)) continue;
        out.push_back(what(a) + " and " + what(b) + " overlap");
      }
    }
    return out;
  }

  void ink(Drawn& d, std::vector<std::string>& out) {
#if YOLKA_HAS_DESKTOP
    const auto* l = dynamic_cast<const Label*>(d.component);
    if (!l) return;
    const Canvas* c = Ui::of(d.object->runtime()).canvasOf(*d.object);
    const float px = l->fontSize * (c ? c->scaleFactor() : 1.0f);
    const ScreenRect box = d.rect;
    fonts.layoutText(l->text, px, box.size().x, l->wrap, lines);
    float wide = 0.0f;
    for (const auto& line : lines) wide = std::max(wide, line.width);
    const float tall = px * static_cast<float>(lines.size());
    if (wide > box.size().x + 1.0f || tall > box.size().y + 1.0f)
      out.push_back(what(d) + " does not fit: the text takes " + std::to_string(int(wide)) + "x" +
                    std::to_string(int(tall)));
    // On a round button the letters stay inside the ring, not only inside its square.
    if (const Transform* up = d.object->transform().parent())
      if (const auto* disc = up->gameObject().get<Image>(); disc && disc->icon == Icon::Circle) {
        ScreenRect ring;
        if (Ui::of(d.object->runtime()).screenRect(up->gameObject(), ring) && wide > ring.size().x * 0.86f)
          out.push_back(what(d) + " is wider than the round button it is on");
      }
    const int col = static_cast<int>(l->alignment) % 3, row = static_cast<int>(l->alignment) / 3;
    const float x0 = col == 0 ? box.min.x : col == 1 ? box.center().x - wide * 0.5f : box.max.x - wide;
    const float top = row == 0 ? box.max.y : row == 1 ? box.center().y + tall * 0.5f : box.min.y + tall;
    d.rect = {{x0, top - tall}, {x0 + wide, top}};
#else
    (void)d;
    (void)out;
#endif
  }
};

struct State {
  const char* scene;
  const char* name;
  const char* script;  // console lines that bring the state about
};

// Everything that can show at once in play: the use and throw buttons, a hint, both advert
// buttons, the toilet notice, a full row of slots.
constexpr const char* kPlay =
    "set /Player/Camera@InteractionRay.enabled false\n"
    "set /Player/HUD/Use.active true\nset /Player/HUD/Throw.active true\nset /Player/HUD/Hint.active true\n"
    "set /HUD/AdGolod.active true\nset /HUD/AdZhazhda.active true\nset /HUD/SratText.active true\n"
    "call @InventoryScript.addInventory 0 2\ncall @InventoryScript.addInventory 1 2\n"
    "call @InventoryScript.addInventory 2 2\ncall @InventoryScript.addInventory 3 12\n"
    "call @InventoryScript.addInventory 4 2\ncall @InventoryScript.addInventory 5 1\n"
    "call @InventoryScript.addInventory 6 5\ncall @InventoryScript.addInventory 7 1\n";

const State kStates[] = {
    {"village", "playing", kPlay},
    {"village", "how to play", "call @HowToPlay.Show\n"},
    // The longest objective line and hint of both tables, shown together.
    {"village", "long guidance",
     "set /Night/Guide/Hud/Objective/Line/Label@TextLocalization.Key \"guide.bumko.run\"\n"
     "set /Night/Guide/Hud/Hint/Label@TextLocalization.Key \"hint.stone\"\n"
     "set /Night/Guide/Hud/Objective.active false\nset /Night/Guide/Hud/Objective.active true\n"
     "set /Night/Guide/Hud/Hint.active true\n"},
    {"village", "long guidance 2",
     "set /Night/Guide/Hud/Objective/Line/Label@TextLocalization.Key \"guide.takepies\"\n"
     "set /Night/Guide/Hud/Hint/Label@TextLocalization.Key \"hint.wood\"\n"
     "set /Night/Guide/Hud/Objective.active false\nset /Night/Guide/Hud/Objective.active true\n"
     "set /Night/Guide/Hud/Hint.active true\n"},
    {"village", "paused", "call @PauseMenu.pauseOn\n"},
    {"village", "dead", "call /Bumko@AI.deathPlayer\nwait 3.5\n"},
    {"pies", "playing", ""},
    {"pies", "game over", "set /SurvHUD/DeathPanel.active true\nset /SurvHUD/Deaths/Death0.active true\n"},
    {"walkers", "playing", ""},
    {"menu", "main", ""},
    {"menu", "settings", "call /Menu@MenuScreens.open \"Settings\"\n"},
    {"menu", "shop", "call /Menu@MenuScreens.open \"Shop\"\n"},
    {"menu", "achievements", "call /Menu@MenuScreens.open \"Achievements\"\n"},
    {"survival", "choice", ""},
};

TEST(HudOverlap, NoTwoShownElementsOverlapAtSixteenAndNineteenAndAHalfByNineInBothLanguages) {
  MemoryPrefStore prefs;
  prefs.setInt("qrk4", 1);   // the promotion card, shown once, is a state of its own
  prefs.setInt("howto", 1);  // so is the how-to card of the first night
  Prefs::use(&prefs);
  Checker checker;
  std::vector<std::string> problems;
  for (const State& s : kStates) {
    for (const char* lang : {"en", "ru"}) {
      Runtime rt;
      openHeadlessScenes(rt);
      Localization& texts = Localization::ensure(rt);
      texts.setLanguage(std::string(lang) == "ru" ? SystemLanguage::Russian : SystemLanguage::English);
      Console console(rt, prefs);
      driveFromConsole(console, rt);
      ASSERT_TRUE(rt.scenes().loadNow(s.scene));
      std::ostringstream out, err;
      std::istringstream script(std::string("frames 2\n") + s.script + "frames 2\n");
      ASSERT_EQ(console.runScript(script, out, err), Console::Status::Ok) << s.name << out.str() << err.str();
      Ui& ui = rt.module<Ui>();
      for (glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(2340, 1080)}) {
        ui.setScreenSize(size);
        rt.step(kSceneFrame);
        const std::vector<std::string> found = checker.problems(ui);
        EXPECT_GE(checker.lastShown, 4u) << s.scene << ", " << s.name << ": next to nothing on screen";
        for (const std::string& p : found)
          problems.push_back(std::string(s.scene) + ", " + s.name + ", " + lang + ", " +
                             std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ": " + p);
      }
    }
  }
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
  Prefs::use(nullptr);
}

}  // namespace
}  // namespace yolka::test

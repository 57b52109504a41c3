/*
 * Builds a survival game's end screens under its HUD and hands back pointers to the parts the game
 * drives later. The full-screen layers come first, then the panel with its title, two counters and
 * two buttons. Nothing here shows a screen or fills in a score; that is left to whoever holds the
 * returned struct.
 */
#include "scenes/prefabs/survival/SurvivalHud.h"
#include "engine/ui/FreesCursor.h"
#include "scenes/prefabs/kit/Interface.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/story/BumkoDeath.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/prefabs/survival/SurvivalWorld.h"

namespace yolka::survival {

using namespace prefabs::survival;

DeathScreens deathScreens(GameObject& hud, bool withCreatureDeaths) {
  DeathScreens d{};
  d.screamer = &cover2d(hud, "Screamer", {0.55f, 0.0f, 0.0f, 1.0f}, "!!!");
  // The chooser is not in the returned struct, so code needing it must find the randomDeath
  // component under hud; with false it does not exist.
  if (withCreatureDeaths) {
    GameObject& deaths = child(hud, "Deaths");
    deaths.add<RectTransform>().stretch();
    auto& chooser = deaths.add<randomDeath>();
    static const char* const kLines[] = {"Bumko ate you", "Bumko sat on you", "Bumko hugged you too hard",
                                         "Bumko took you for a pie", "Dovan took you away"};
    // k ties name, caption and text key together: k = 3 gives Death3, the pie line and death.3.
    // The bound must match the length of kLines.
    for (int k = 0; k < 5; ++k)
      chooser.death.push_back(cover2d(deaths, "Death" + std::to_string(k), {0.05f, 0.0f, 0.0f, 0.85f},
                                      kLines[k], (std::string("death.") + std::to_string(k)).c_str()));
  }

  // Below the middle of the screen, where the death screen's line stands.
  d.panel = &kit::panel(hud, "DeathPanel", at({0.5f, 0.5f}, {0.0f, -250.0f}, {900.0f, 420.0f}),
                        {0.05f, 0.07f, 0.14f, 0.92f}, 24.0f);
  GameObject& title = kit::node(*d.panel, "Title", at({0.5f, 1.0f}, {0.0f, -55.0f}, {800.0f, 80.0f}));
  kit::keyed(kit::label(title, "Label", "Game over", hudText(56.0f, {1.0f, 0.85f, 0.6f, 1.0f})),
             "survival.over");
  d.score = &counter(*d.panel, "Score", "Score", {0.5f, 0.5f}, {-170.0f, 30.0f}, "survival.score");
  d.record = &counter(*d.panel, "Record", "Best", {0.5f, 0.5f}, {170.0f, 30.0f}, "survival.best");
  // The null target leaves only the operation name set here.
  kit::keyed(kit::button(*d.panel, "Restart", at({0.5f, 0.0f}, {-200.0f, 90.0f}, {340.0f, 100.0f}), "Again",
                         hudButton(100.0f, "R"), nullptr, "restart"),
             "death.again");
  kit::keyed(kit::button(*d.panel, "Exit", at({0.5f, 0.0f}, {200.0f, 90.0f}, {340.0f, 100.0f}), "Menu",
                         hudButton(100.0f, "Escape"), nullptr, "exit"),
             "death.menu");
  d.panel->add<FreesCursor>();
  // Hidden last, once its children and components are in place.
  d.panel->setActive(false);
  return d;
}

}  // namespace yolka::survival

#pragma once
// The end-of-game screens both survival games share: a screamer, the death
// screens (Dovan's at index 4) and a death panel with the score, the stored
// best score and the restart and exit buttons.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace yolka {
class Text;
}

namespace yolka::survival {

struct DeathScreens {
  GameObject* screamer;
  GameObject* panel;
  Text* score;
  Text* record;
};

// Under hud. The panel's Restart and Exit buttons call restart and exit on the
// game's manager, linked in the layout.
DeathScreens deathScreens(GameObject& hud, bool withCreatureDeaths);

}  // namespace yolka::survival

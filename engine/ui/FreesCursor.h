#pragma once
// FreesCursor: put on a panel with buttons (a death screen's choices, the pause
// panel, a card to read). While its object is shown the mouse stays free over
// the game, so the panel's buttons take clicks instead of the view capturing it.

#include "engine/core/Component.h"

namespace yolka {

class FreesCursor final : public Component {
  YOLKA_COMPONENT(FreesCursor)
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace yolka

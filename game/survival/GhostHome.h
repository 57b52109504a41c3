#pragma once
// GhostHome: sits beside a spawned Dovan's Ghost on his home object and takes
// the home away in the frame his body goes, so the flight never steers a body
// that is no longer there. One made after the player fell gets the hidden
// player to fly at.

#include "engine/core/Component.h"

namespace yolka {

class GhostHome : public Component {
  YOLKA_COMPONENT(GhostHome)
 public:
  void start() override;
  void lateUpdate() override;
};

}  // namespace yolka

/*
 * Gives the title buttons named operations to call: two load scenes by name, because those are
 * registered with build index -1, and the third hands over to quit().
 */
#pragma once

#include "engine/core/Runtime.h"
#include "engine/os/Os.h"

namespace yolka {

// The title screen's buttons.
class TitleMenu : public Component {
  YOLKA_COMPONENT(TitleMenu)
 public:
  void openStoryNight() { runtime().scenes().load("story-test"); }
  void openSandbox() { runtime().scenes().load("sandbox"); }
  void quitGame() { quit(); }

  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.op("openStoryNight", this, &TitleMenu::openStoryNight);
    v.op("openSandbox", this, &TitleMenu::openSandbox);
    v.op("quitGame", this, &TitleMenu::quitGame);
  }
};

}  // namespace yolka

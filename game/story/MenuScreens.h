#pragma once
// The screens of a menu: children of one panel object, one shown at a time.
// Buttons open a screen by its object name; Back (and Esc, bound to each
// screen's back button) returns to the first screen. Overlays (a promotion, a
// review request) are hidden by name without touching the screen below.

#include <string>

#include "engine/core/Component.h"

namespace yolka {

class MenuScreens final : public Component {
  YOLKA_COMPONENT(MenuScreens)
 public:
  std::string home = "Main";  // the screen Back returns to

  // Shows the child named screen and hides every other screen; an unknown name logs and changes nothing.
  void open(std::string screen);
  void back() { open(home); }
  // Hides one child (an overlay) and nothing else.
  void hide(std::string overlay);
  // The screen shown now, or "".
  std::string current() const;

  void reflect(Visitor& v) override;

 private:
  GameObject* child(const std::string& name) const;
};

}  // namespace yolka

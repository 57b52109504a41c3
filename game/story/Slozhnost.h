#pragma once
// The difficulty drop-down: its option index is the level, 0 to 4, stored as "sl".

#include "engine/core/Component.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"  // Selectable.h holds a Ref<Graphic>

namespace yolka {

class Slozhnost final : public Component {
  YOLKA_COMPONENT(Slozhnost)
 public:
  static constexpr int kLevels = 5;

  int slozh_index = 0;  // kept for the scene; the logic does not use it
  Ref<Dropdown> dropDown;

  // Opens at the stored level.
  void start() override;
  // Bound to the drop-down's value change. Levels outside 0..4 are ignored.
  void InputMenu(int value);
  void reflect(Visitor& v) override;
};

}  // namespace yolka

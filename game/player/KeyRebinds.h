#pragma once
// KeyRebinds: on the player, hands the keys the settings stored for each action
// to the input component and to the key bindings of the on-screen controls, when
// the night starts (the settings are changed in the menu, between nights).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/ControlBinding.h"

namespace yolka {

class KeyRebinds final : public Component {
  YOLKA_COMPONENT(KeyRebinds)
 public:
  Ref<PlayerInput> input;
  Ref<ControlBinding> run;
  Ref<ControlBinding> use;
  Ref<ControlBinding> throwKeys;

  void apply();
  void start() override { apply(); }
  void reflect(Visitor& v) override;
};

}  // namespace yolka

#pragma once
// KeyRebindMenu: the settings' rows of keys. A press on an action's button
// waits for the next key and stores it for that action (Esc keeps the old one);
// each row shows the key bound now. The rows show only where there is a
// keyboard: a phone's player never sees them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/Graphic.h"

namespace yolka {

class KeyRebindMenu final : public Component {
  YOLKA_COMPONENT(KeyRebindMenu)
 public:
  std::vector<Ref<Text>> values;  // one per action, in the actions' order: the key bound now
  Ref<GameObject> rows;           // hidden on a touch screen
  Ref<GameObject> waiting;        // "press a key" while a row waits
  Ref<ControlBinding> back;       // the screen's Esc, held off while Esc only stops the waiting

  void listen(int index);
  void resetAll();
  void refresh();

  void start() override;
  void update() override;
  void reflect(Visitor& v) override;

  int listening() const { return listening_; }

 private:
  int listening_ = -1;
  bool holdBack_ = false;
};

}  // namespace yolka

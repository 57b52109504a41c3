#pragma once
// Shows the selected skin's model (stored "skin") in any scene that shows the player.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Shared.h"

namespace yolka {

class SkinsChek final : public Component, public Shared<SkinsChek> {
  YOLKA_COMPONENT(SkinsChek)
 public:
  std::vector<Ref<GameObject>> skins;  // one model per skin, in skin-index order

  void start() override;
  // Hides every model, reads "skin" and shows that one.
  void SkinUpdate();
  void reflect(Visitor& v) override;

 private:
  void hideAll();
  void show(int skin);
};

}  // namespace yolka

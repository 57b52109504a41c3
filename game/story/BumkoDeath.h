#pragma once
// Picks the death screen shown after a creature kills the player.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"

namespace yolka {

class randomDeath : public Component, public Shared<randomDeath> {
  YOLKA_COMPONENT(randomDeath)
 public:
  static constexpr int kGhostScreen = 4;

  std::vector<Ref<GameObject>> death;  // the ghost's screen is at kGhostScreen

  // Any screen, the ghost's included.
  void deathStart();
  // Always the ghost's.
  void deathStartDovan();

  void reflect(Visitor& v) override;

 private:
  void show(size_t index);
};

}  // namespace yolka

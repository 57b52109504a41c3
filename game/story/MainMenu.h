#pragma once
// The main menu's buttons (build index 0): start a story scene, open the
// survival mode, quit, or erase all progress.

#include "engine/core/Component.h"

namespace yolka {

class Menu final : public Component {
  YOLKA_COMPONENT(Menu)
 public:
  static constexpr int kSurvivalScene = 2;

  void StartGame(int index);  // the story scene's build index, from the button
  void SURVIVAL();
  void Exit();
  void del();  // every stored key, settings and language included

  void reflect(Visitor& v) override;
};

}  // namespace yolka

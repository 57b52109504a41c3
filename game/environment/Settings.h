#pragma once
// The graphics and sensitivity settings of the menus:
//   QualitySett  the quality row of the main menu: one label per level, the
//                chosen one red, the others white; stored as "quality"
//   Settings     the in-game settings panel: the same row with its own labels,
//                the look-sensitivity slider ("sens0"), and a 60 fps target
// The quality level is the engine's, so it holds across scene loads.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/player/FirstPersonController.h"
#include "game/player/InputState.h"  // the controller holds handles to these
#include "game/player/TouchField.h"

namespace yolka {

inline constexpr glm::vec4 kChosenQualityColor{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kOtherQualityColor{1.0f, 1.0f, 1.0f, 1.0f};

class QualitySett final : public Component {
  YOLKA_COMPONENT(QualitySett)
 public:
  std::vector<Ref<Text>> textsQuality;  // by quality level
  int qualityIndex = 0;

  void start() override;
  void QualityChange(int qualityIndex);
  void falseColor();
  void reflect(Visitor& v) override;
};

class Settings final : public Component {
  YOLKA_COMPONENT(Settings)
 public:
  static constexpr int kFrameRate = 60;

  Ref<Slider> setCam;
  Ref<FirstPersonController> controller;  // the player's, when the scene has one
  std::vector<Ref<Text>> txtLights;       // by quality level
  int qualityIndex = 0;

  void start() override;
  void QualitySet(int ind);
  void falseColor();
  // The slider's value-changed handler: stores the sensitivity and has the controller re-read it.
  void sensCamera(float Look);
  void reflect(Visitor& v) override;
};

}  // namespace yolka

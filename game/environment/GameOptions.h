#pragma once
// GameOptions: the settings a player expects beside the quality and the look
// sensitivity: three volumes (master, music, effects) with sliders, look
// inverted or not, and the camera's bob on or off. Each is stored under its own
// key (see StoredKeys.h) and applied at once: volumes through the audio module,
// the look and the bob to the player when the scene has one. The menu's settings
// and the pause panel each carry one, with the same rows.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/localization/TextLocalization.h"

namespace yolka {

class Runtime;

class GameOptions final : public Component {
  YOLKA_COMPONENT(GameOptions)
 public:
  Ref<Slider> sensitivity;  // optional: the pause panel's (the menu's is Settings' own)
  Ref<Slider> master;
  Ref<Slider> music;
  Ref<Slider> effects;
  Ref<TextLocalization> invertState;  // "On" / "Off" beside the toggle
  Ref<TextLocalization> bobState;

  // The stored volumes to the audio module: at launch, and whenever one changes.
  static void applyStored(Runtime& rt);
  static bool invertLook();
  static bool cameraBob();

  void setMaster(float v);
  void setMusic(float v);
  void setEffects(float v);
  // Stores the sensitivity as the settings' slider does and has the player re-read it.
  void sensCamera(float look);
  void toggleInvertLook();
  void toggleCameraBob();
  void refresh();

  void start() override;
  void reflect(Visitor& v) override;

 private:
  void setVolume(std::string_view key, float v);
  void tellPlayer();
};

}  // namespace yolka

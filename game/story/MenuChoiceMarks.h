#pragma once
// MenuChoiceMarks: the menu shows what is chosen. The button of the language in
// use is gold, and the button of the quality level in use is light, under its
// red label, so a glance tells both without reading the labels' colours.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace yolka {

class MenuChoiceMarks final : public Component {
  YOLKA_COMPONENT(MenuChoiceMarks)
 public:
  std::vector<Ref<Image>> languageButtons;  // 0 Russian, 1 English
  std::vector<Ref<Image>> qualityButtons;   // by quality level
  glm::vec4 normalColor{0.16f, 0.32f, 0.62f, 0.95f};
  glm::vec4 chosenLanguageColor{0.85f, 0.6f, 0.12f, 1.0f};
  glm::vec4 chosenQualityColor{0.92f, 0.94f, 1.0f, 1.0f};

  // Which is marked now (-1: none).
  int markedLanguage() const { return language_; }
  int markedQuality() const { return quality_; }

  void lateUpdate() override;
  void reflect(Visitor& v) override;

 private:
  int language_ = -2;
  int quality_ = -2;
};

}  // namespace yolka

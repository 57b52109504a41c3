/*
 * Each frame the language and quality in use are compared with the pair last painted, and a button
 * row is recoloured only when its value differs. Both remembered values start at -2, which no
 * language result equals, so the first pass paints the language row.
 */
#include "game/story/MenuChoiceMarks.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"
#include "game/localization/Localization.h"

namespace yolka {

namespace {
// Empty references are skipped but still count as positions, so later buttons keep their index.
void mark(std::vector<Ref<Image>>& buttons, int chosen, glm::vec4 on, glm::vec4 off) {
  for (size_t k = 0; k < buttons.size(); ++k)
    if (Image* i = buttons[k].get()) i->color = static_cast<int>(k) == chosen ? on : off;
}
}  // namespace

void MenuChoiceMarks::lateUpdate() {
  const Localization* texts = Localization::Instance();
  // Without a Localization this gives -1, which matches no button, so the whole row turns
  // normalColor; any language but Russian marks button 1.
  const int language = !texts ? -1 : texts->Language() == SystemLanguage::Russian ? 0 : 1;
  const int quality = QualitySettings::of(runtime()).qualityLevel();
  // Painted only on a change: a click, a language picked, a quality chosen.
  if (language != language_) mark(languageButtons, language_ = language, chosenLanguageColor, normalColor);
  if (quality != quality_) mark(qualityButtons, quality_ = quality, chosenQualityColor, normalColor);
}

void MenuChoiceMarks::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("languageButtons", languageButtons);
  v.field("qualityButtons", qualityButtons);
  v.field("normalColor", normalColor);
  v.field("chosenLanguageColor", chosenLanguageColor);
  v.field("chosenQualityColor", chosenQualityColor);
  v.readOnly("markedLanguage", [this] { return Value::integer(language_); });
  v.readOnly("markedQuality", [this] { return Value::integer(quality_); });
}

}  // namespace yolka

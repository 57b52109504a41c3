#include "game/environment/Settings.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/QualitySettings.h"
#include "game/common/StoredKeys.h"
#include "game/economy/Indexing.h"

namespace yolka {

namespace {
void paintWhite(std::vector<Ref<Text>>& labels) {
  for (auto& l : labels) l->color = kOtherQualityColor;
}

// A stored level with no label here (an older build's, or a hand edit) reads as the
// default with one warning; choosing the default then stores it, so it is said once.
int storedQuality(Runtime& rt, int fallback, size_t labels) {
  const int stored = Prefs::getInt(keys::kQuality, fallback);
  const int levels = std::min(static_cast<int>(labels), QualitySettings::of(rt).levelCount());
  if (stored >= 0 && stored < levels) return stored;
  logWarning("stored \"quality\" " + std::to_string(stored) + " is not a quality level offered here (0 to " +
             std::to_string(levels - 1) + "); read as " + std::to_string(fallback));
  return fallback;
}
}  // namespace

void QualitySett::start() {
  qualityIndex = storedQuality(runtime(), keys::kQualityDefaultMenu, textsQuality.size());
  QualityChange(qualityIndex);
}

void QualitySett::QualityChange(int i) {
  // Clears the whole row first, so the previous choice needs no remembering and just one label
  // ends up red.
  falseColor();
  entry(textsQuality, i, "textsQuality")->color = kChosenQualityColor;
  Prefs::setInt(keys::kQuality, i);
  QualitySettings::of(runtime()).setQualityLevel(i);
}

void QualitySett::falseColor() {
  paintWhite(textsQuality);
}

void QualitySett::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("textsQuality", textsQuality);
  v.field("qualityIndex", qualityIndex);
  v.op("QualityChange", this, &QualitySett::QualityChange,
       IntRange{0, static_cast<int>(textsQuality.size())});
  v.op("falseColor", this, &QualitySett::falseColor);
}

void Settings::start() {
  QualitySettings::of(runtime()).targetFrameRate = kFrameRate;
  controller = runtime().findObjectOfType<FirstPersonController>();
  // Through the ordinary change path, so the slider's listeners (sensCamera) run as for a drag.
  setCam->setValue(Prefs::getFloat(keys::kSens0, keys::kSens0DefaultSlider));
  qualityIndex = storedQuality(runtime(), keys::kQualityDefaultSettings, txtLights.size());
  QualitySet(qualityIndex);
}

void Settings::QualitySet(int i) {
  falseColor();
  QualitySettings::of(runtime()).setQualityLevel(i);
  entry(txtLights, i, "txtLights")->color = kChosenQualityColor;
  Prefs::setInt(keys::kQuality, i);
}

void Settings::falseColor() {
  paintWhite(txtLights);
}

void Settings::sensCamera(float Look) {
  Prefs::setFloat(keys::kSens0, Look);
  if (controller) controller->lookSensSet();
}

void Settings::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("setCam", setCam);
  v.optionalField("controller", controller);  // found at start; a scene without a player has none
  v.field("txtLights", txtLights);
  v.field("qualityIndex", qualityIndex);
  v.op("QualitySet", this, &Settings::QualitySet, IntRange{0, static_cast<int>(txtLights.size())});
  v.op("falseColor", this, &Settings::falseColor);
  v.op("sensCamera", this, &Settings::sensCamera);
}

}  // namespace yolka

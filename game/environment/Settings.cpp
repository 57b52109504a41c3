/*
 * Keeps the stored quality index, the engine's quality level and a row of labels in step for two
 * components. At start each reads the stored index and runs it through its own change method, so
 * one call sets labels, store and engine together. Settings also stores the slider's value as the
 * look sensitivity and notifies the controller.
 */
#include "game/environment/Settings.h"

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
}  // namespace

void QualitySett::start() {
  qualityIndex = Prefs::getInt(keys::kQuality, keys::kQualityDefaultMenu);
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
  v.op("QualityChange", this, &QualitySett::QualityChange);
  v.op("falseColor", this, &QualitySett::falseColor);
}

void Settings::start() {
  QualitySettings::of(runtime()).targetFrameRate = kFrameRate;
  // Looked up before the slider is set, because sensCamera reaches the controller through this
  // field.
  controller = runtime().findObjectOfType<FirstPersonController>();
  // Through the ordinary change path, so the slider's listeners (sensCamera) run as for a drag.
  setCam->setValue(Prefs::getFloat(keys::kSens0, keys::kSens0DefaultSlider));
  qualityIndex = Prefs::getInt(keys::kQuality, keys::kQualityDefaultSettings);
  // With nothing stored the default is used, and this call writes it, so the key exists
  // afterwards.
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
  v.op("QualitySet", this, &Settings::QualitySet);
  v.op("falseColor", this, &Settings::falseColor);
  v.op("sensCamera", this, &Settings::sensCamera);
}

}  // namespace yolka

/*
 * Keeps the player's sound, look and camera settings in the preference store and carries each
 * change into the running game. The store is the single source: setters write there first, then
 * the audio system, the labels or the player are brought up to date. At start the stored volumes
 * are applied before the panel's controls are filled in from the same keys.
 */
#include "game/environment/GameOptions.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"
#include "game/localization/Localization.h"
#include "game/player/FirstPersonController.h"
#include "game/player/Poses.h"

namespace yolka {

namespace {
float storedVolume(std::string_view key) {
  const float v = Prefs::getFloat(key, keys::kVolumeDefault);
  return std::isnan(v) ? keys::kVolumeDefault : std::clamp(v, 0.0f, 1.0f);
}

void show(TextLocalization& l, bool on) {
  l.Key(on ? "settings.on" : "settings.off");
  if (Localization::Instance()) l.Apply(Localization::Find(l.Key()));
}
}  // namespace

void GameOptions::applyStored(Runtime& rt) {
  AudioSystem& audio = rt.module<AudioSystem>();
  audio.setMasterVolume(storedVolume(keys::kVolumeMaster));
  audio.setBusVolume(AudioBus::Music, storedVolume(keys::kVolumeMusic));
  audio.setBusVolume(AudioBus::Effects, storedVolume(keys::kVolumeEffects));
}

bool GameOptions::invertLook() {
  return Prefs::getInt(keys::kInvertLook, keys::kInvertLookDefault) != 0;
}

bool GameOptions::cameraBob() {
  return Prefs::getInt(keys::kCameraBob, keys::kCameraBobDefault) != 0;
}

void GameOptions::start() {
  applyStored(runtime());
  refresh();
}

// The sliders are set without notifying, since a normal change would run their handlers and write
// back values the player never chose, such as a default.
void GameOptions::refresh() {
  master->setValueWithoutNotify(storedVolume(keys::kVolumeMaster));
  music->setValueWithoutNotify(storedVolume(keys::kVolumeMusic));
  effects->setValueWithoutNotify(storedVolume(keys::kVolumeEffects));
  // What the controller turns by now: its own default while nothing is stored.
  if (Slider* s = sensitivity.get())
    s->setValueWithoutNotify(Prefs::getFloat(keys::kSens0, keys::kSens0DefaultController));
  show(*invertState, invertLook());
  show(*bobState, cameraBob());
}

// NaN is dropped before it reaches the store. All three volumes are then reapplied from there, so
// what is heard matches what was saved.
void GameOptions::setVolume(std::string_view key, float v) {
  if (std::isnan(v)) return;
  Prefs::setFloat(key, std::clamp(v, 0.0f, 1.0f));
  applyStored(runtime());
}

void GameOptions::setMaster(float v) {
  setVolume(keys::kVolumeMaster, v);
}
void GameOptions::setMusic(float v) {
  setVolume(keys::kVolumeMusic, v);
}
void GameOptions::setEffects(float v) {
  setVolume(keys::kVolumeEffects, v);
}

void GameOptions::sensCamera(float look) {
  Prefs::setFloat(keys::kSens0, look);
  tellPlayer();
}

void GameOptions::toggleInvertLook() {
  // Any non-zero value counts as on and flips to 0. With nothing stored, the first press writes 1
  // here, but 0 in toggleCameraBob, whose default is on.
  Prefs::setInt(keys::kInvertLook, invertLook() ? 0 : 1);
  show(*invertState, invertLook());
  tellPlayer();
}

void GameOptions::toggleCameraBob() {
  Prefs::setInt(keys::kCameraBob, cameraBob() ? 0 : 1);
  show(*bobState, cameraBob());
  tellPlayer();
}

// Either object may be missing from the scene; the setting then simply stays in the store. The bob
// is handed its value directly, while the controller is only notified, so callers must store
// first.
void GameOptions::tellPlayer() {
  if (FirstPersonController* c = runtime().findObjectOfType<FirstPersonController>()) c->lookSensSet();
  if (CameraBob* b = runtime().findObjectOfType<CameraBob>()) b->on = cameraBob();
}

void GameOptions::reflect(Visitor& v) {
  Component::reflect(v);
  v.optionalField("sensitivity", sensitivity);
  v.field("master", master);
  v.field("music", music);
  v.field("effects", effects);
  v.field("invertState", invertState);
  v.field("bobState", bobState);
  v.op("setMaster", this, &GameOptions::setMaster);
  v.op("setMusic", this, &GameOptions::setMusic);
  v.op("setEffects", this, &GameOptions::setEffects);
  v.op("sensCamera", this, &GameOptions::sensCamera);
  v.op("toggleInvertLook", this, &GameOptions::toggleInvertLook);
  v.op("toggleCameraBob", this, &GameOptions::toggleCameraBob);
}

}  // namespace yolka

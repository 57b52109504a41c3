/*
 * Loads the stored results in start() and copies them into the labels and buttons; nothing here
 * writes a preference. The flags are read first and the buttons enabled in a second pass, so each
 * flag vector and its button vector must match index by index.
 */
#include "game/economy/AchivCheker.h"

#include "engine/core/Reflect.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"
#include "game/economy/Indexing.h"

namespace yolka {

std::string twoDigits(int value) {
  return (value <= 9 ? "0" : "") + std::to_string(value);
}

void AchivCheker::start() {
  survCount = Prefs::getInt(keys::kSurv, keys::kSurvDefault);
  survCount1 = Prefs::getInt(keys::kSurv1, keys::kSurv1Default);
  const int minutes = Prefs::getInt(keys::kRecMin, keys::kRecMinDefault);
  const int seconds = Prefs::getInt(keys::kRecSec, keys::kRecSecDefault);

  txtSurv->text = std::to_string(survCount);
  txtSurv1->text = std::to_string(survCount1);

  // The vector's length decides how many keys are read: five entries check slzh0 to slzh4, and an
  // empty one checks none.
  for (size_t k = 0; k < slozhn.size(); ++k) {
    saveKey1 = keys::slzh(int(k));
    slozhn[k] = keys::flagSet(saveKey1);
  }
  for (size_t k = 0; k < ending.size(); ++k) {
    saveKey2 = keys::end(int(k));
    ending[k] = keys::flagSet(saveKey2);
  }

  minutes_record->text = twoDigits(minutes);
  second_record->text = twoDigits(seconds);

  // entry() throws if a set flag has no button at its index; the labels are already filled by
  // then.
  for (size_t k = 0; k < slozhn.size(); ++k)
    if (slozhn[k]) entry(but, int(k), "but")->interactable = true;
  for (size_t k = 0; k < ending.size(); ++k)
    if (ending[k]) entry(butEnd, int(k), "butEnd")->interactable = true;
}

void AchivCheker::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("slozhn", slozhn);
  v.field("but", but);
  v.field("ending", ending);
  v.field("butEnd", butEnd);
  v.field("minutes_record", minutes_record);
  v.field("second_record", second_record);
  v.field("txtSurv", txtSurv);
  v.field("txtSurv1", txtSurv1);
  v.field("survCount", survCount);
  v.field("survCount1", survCount1);
  v.field("saveKey1", saveKey1);
  v.field("saveKey2", saveKey2);
}

}  // namespace yolka

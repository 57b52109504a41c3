/*
 * Keeps the pie count, the score and the record of the pie-survival game in step with what the
 * screen shows. Changes to the pie count made through addPirog() and minusPirog() pass through
 * showPies(), which writes the label and lets pirConn() switch the throw button and the held pie.
 * death() compares the score with the stored best, and restart() and exit() load a scene by index.
 */
#include "game/survival/deathSurvManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"

namespace yolka {

void deathSurvManager::start() {
  // Sets the button and the held pie from the starting pirogCount, before any pie is collected or
  // thrown.
  pirConn();
}

void deathSurvManager::addPirog() {
  AudioSource* pickup = gameObject().get<AudioSource>();
  // The check comes before the count is raised, so a missing sound component throws with
  // pirogCount and the label unchanged.
  if (!pickup)
    throw MissingReferenceError("missing component AudioSource (the pick-up sound) on " +
                                gameObject().path());
  pickup->play();
  ++pirogCount;
  showPies();
}

void deathSurvManager::minusPirog() {
  --pirogCount;
  showPies();
}

void deathSurvManager::showPies() {
  pirogTxt->text = std::to_string(pirogCount);
  pirConn();
}

void deathSurvManager::pirConn() {
  // Going from 1 pie to 0 hides both objects; going from 0 to 1 brings both back.
  const bool any = pirogCount > 0;
  pirogButton->setActive(any);
  pirogMesh->setActive(any);
}

void deathSurvManager::addSchet() {
  ++schet;
  txt_Schet->text = std::to_string(schet);
}

void deathSurvManager::death() {
  // The stored best is read afresh here, so whatever record held before is overwritten.
  record = Prefs::getInt(keys::kSurv, keys::kSurvDefault);
  // Only a better game is stored; an equal one leaves the key alone.
  if (record < schet) {
    record = schet;
    Prefs::setInt(keys::kSurv, schet);
  }
  txt_curr->text = std::to_string(schet);
  txt_record->text = std::to_string(record);
}

void deathSurvManager::restart() {
  runtime().scenes().load(kSceneIndex);
}

void deathSurvManager::exit() {
  runtime().scenes().load(kMenuIndex);
}

void deathSurvManager::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("dpanel", dpanel);
  v.field("dscream", dscream);
  v.field("pirogCount", pirogCount);
  v.field("pirogTxt", pirogTxt);
  v.field("pirogButton", pirogButton);
  v.field("pirogMesh", pirogMesh);
  v.field("record", record);
  v.field("schet", schet);
  v.field("txt_Schet", txt_Schet);
  v.field("txt_curr", txt_curr);
  v.field("txt_record", txt_record);
  v.op("addPirog", this, &deathSurvManager::addPirog);
  v.op("minusPirog", this, &deathSurvManager::minusPirog);
  v.op("pirConn", this, &deathSurvManager::pirConn);
  v.op("addSchet", this, &deathSurvManager::addSchet);
  v.op("death", this, &deathSurvManager::death);
  v.op("restart", this, &deathSurvManager::restart);
  v.op("exit", this, &deathSurvManager::exit);
}

}  // namespace yolka

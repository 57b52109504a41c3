/*
 * Writes both frame-pacing settings once, in awake, and does not enforce them afterwards.
 */
#include "game/environment/FPSCap.h"

#include "engine/core/Runtime.h"
#include "engine/render/QualitySettings.h"

namespace yolka {

void FPSCap::awake() {
  QualitySettings& q = QualitySettings::of(runtime());
  q.targetFrameRate = kFrameRate;
  q.vSyncCount = 0;
}

}  // namespace yolka

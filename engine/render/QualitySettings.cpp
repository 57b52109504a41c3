#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace yolka {

QualitySettings::QualitySettings(Runtime&) {}

QualitySettings& QualitySettings::of(Runtime& rt) { return rt.module<QualitySettings>(); }
QualitySettings& QualitySettings::current() { return of(Runtime::current()); }

void QualitySettings::setQualityLevel(int level) {
  int clamped = std::clamp(level, 0, levelCount() - 1);
  if (clamped != level)
    logWarning("quality level " + std::to_string(level) + " does not exist; using " + std::to_string(clamped) +
               " (levels 0.." + std::to_string(levelCount() - 1) + ")");
  level_ = clamped;
}

float QualitySettings::shadowDistance() const {
  static constexpr float kDistances[] = {20.0f, 40.0f, 70.0f, 150.0f};
  return kDistances[std::clamp(level_, 0, 3)];
}
float QualitySettings::lodBias() const {
  static constexpr float kBias[] = {0.6f, 1.0f, 1.5f, 2.0f};
  return kBias[std::clamp(level_, 0, 3)];
}

int QualitySettings::shadowResolution() const {
  static constexpr int kSizes[] = {512, 1024, 2048, 2048};
  return kSizes[std::clamp(level_, 0, 3)];
}

}  // namespace yolka

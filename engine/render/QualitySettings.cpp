/*
 * Turns one stored quality level into the numbers drawing depends on, and works out the render
 * scale from three inputs. The tables hold four entries and are indexed with the level clamped to
 * 0..3, so a lookup stays inside them. Nothing is cached: a new level takes effect at the next
 * call. The scale setting and the cap are checked when set, but combined only when renderScale is
 * read.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace yolka {

QualitySettings::QualitySettings(Runtime&) {}

QualitySettings& QualitySettings::of(Runtime& rt) {
  return rt.module<QualitySettings>();
}
QualitySettings& QualitySettings::current() {
  return of(Runtime::current());
}

void QualitySettings::setQualityLevel(int level) {
  int clamped = std::clamp(level, 0, levelCount() - 1);
  if (clamped != level)
    logWarning("quality level " + std::to_string(level) + " does not exist; using " +
               std::to_string(clamped) + " (levels 0.." + std::to_string(levelCount() - 1) + ")");
  level_ = clamped;
}

float QualitySettings::shadowDistance() const {
  static constexpr float kDistances[] = {20.0f, 40.0f, 70.0f, 100.0f};
  return kDistances[std::clamp(level_, 0, 3)];
}
float QualitySettings::drawDistanceScale() const {
  static constexpr float kScale[] = {0.5f, 0.75f, 1.0f, 1.0f};
  return kScale[std::clamp(level_, 0, 3)];
}
float QualitySettings::fogDensityScale() const {
  static constexpr float kScale[] = {1.8f, 1.3f, 1.0f, 0.85f};
  return kScale[std::clamp(level_, 0, 3)];
}
float QualitySettings::particleFraction() const {
  static constexpr float kFraction[] = {0.35f, 0.6f, 1.0f, 1.0f};
  return kFraction[std::clamp(level_, 0, 3)];
}
int QualitySettings::particleBudget(int count) const {
  if (count <= 0) return 0;
  // Rounds to the nearest whole particle, but keeps at least one: at Low a single particle gives
  // 0.35, which rounds to 0 and is raised to 1. At Medium, 100 gives 60.
  return std::clamp(static_cast<int>(std::lround(float(count) * particleFraction())), 1, count);
}
float QualitySettings::lodBias() const {
  static constexpr float kBias[] = {0.6f, 1.0f, 1.5f, 2.0f};
  return kBias[std::clamp(level_, 0, 3)];
}

int QualitySettings::shadowResolution() const {
  // The map lies round the eye, twice the distance across: a texel of 15 cm at High.
  static constexpr int kSizes[] = {512, 1024, 1024, 2048};
  return kSizes[std::clamp(level_, 0, 3)];
}

bool QualitySettings::softShadowFilter() const {
  return level_ >= 3;
}

float QualitySettings::levelRenderScale() const {
  static constexpr float kScale[] = {0.5f, 0.6f, 0.75f, 1.0f};
  return kScale[std::clamp(level_, 0, 3)];
}

float QualitySettings::renderScale() const {
  // A setting of 0 falls through to the level's scale, and the cap applies to either. At High with
  // no setting and a cap of 0.5, min(0.75, 0.5) gives 0.5.
  const float chosen = renderScaleSetting_ > 0.0f ? renderScaleSetting_ : levelRenderScale();
  return std::clamp(std::min(chosen, renderScaleCap_), 0.25f, 1.0f);
}

void QualitySettings::setRenderScaleSetting(float scale) {
  // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
  if (!(scale == 0.0f || (scale >= 0.25f && scale <= 1.0f))) {
    logWarning("render scale " + std::to_string(scale) +
               " is outside 0.25..1 (0 follows the quality level); it is left at " +
               std::to_string(renderScaleSetting_));
    return;
  }
  renderScaleSetting_ = scale;
}

void QualitySettings::setRenderScaleCap(float cap) {
  if (!(cap >= 0.25f && cap <= 1.0f)) {
    logWarning("render scale cap " + std::to_string(cap) + " is outside 0.25..1; it is left at " +
               std::to_string(renderScaleCap_));
    return;
  }
  renderScaleCap_ = cap;
}

}  // namespace yolka

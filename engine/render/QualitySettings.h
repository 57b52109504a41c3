#pragma once
// Quality levels, the frame-rate target and vertical sync: global settings that
// stay in force across scene loads. A runtime module: QualitySettings::of(rt),
// or QualitySettings::current() for the current runtime.

#include <string>
#include <vector>

namespace yolka {

class Runtime;

class QualitySettings {
 public:
  explicit QualitySettings(Runtime& rt);

  static QualitySettings& of(Runtime& rt);
  static QualitySettings& current();

  // Lowest quality first.
  const std::vector<std::string>& names() const { return names_; }
  int levelCount() const { return static_cast<int>(names_.size()); }
  int qualityLevel() const { return level_; }
  // Out-of-range levels are clamped to the list, with a log line.
  void setQualityLevel(int level);

  // Frames per second the frame loop aims at; -1: the platform default (60 on desktop).
  int targetFrameRate = -1;
  // 0: do not wait for vertical blanks; 1: wait for every one.
  int vSyncCount = 1;

  // Per-level draw settings the renderer reads. High (2) draws the scene as
  // designed; lower levels draw less far, close the fog in to hide the edge, and
  // keep fewer particles; Ultra reaches further with its detail levels.
  float shadowDistance() const;
  float lodBias() const;
  float drawDistanceScale() const;  // times each camera's far clip plane
  float fogDensityScale() const;    // times the scene's fog density
  float particleFraction() const;   // of each system's live particles drawn
  // How many of count live particles a system draws at this level (at least one when any live).
  int particleBudget(int count) const;
  // Side of the one directional shadow map, in texels. Filling it is a large share of a
  // software-rendered frame, so only Ultra takes a big one.
  int shadowResolution() const;
  // Shadow edges filtered over four taps of the map rather than one (a cost on every shaded pixel).
  bool softShadowFilter() const;

  // The 3D view's size as a fraction of the screen's (each side), scaled up to the screen with a
  // filter that keeps edges sharp; the interface is always drawn at the screen's size. Half the
  // cost of a frame on a phone's GPU follows the pixels shaded. It is the level's scale, or the
  // player's setting when one is made, and never above the platform's cap.
  float renderScale() const;
  float levelRenderScale() const;
  // The player's choice, from 0.25 to 1; 0 (the default) leaves it to the quality level.
  void setRenderScaleSetting(float scale);
  float renderScaleSetting() const { return renderScaleSetting_; }
  // The platform's upper bound, 1 by default. The web build sets it so that a screen of many
  // device pixels per CSS pixel is not shaded at its full density: cap = wanted ratio / device ratio.
  void setRenderScaleCap(float cap);
  float renderScaleCap() const { return renderScaleCap_; }

 private:
  std::vector<std::string> names_{"Low", "Medium", "High", "Ultra"};
  int level_ = 2;
  float renderScaleSetting_ = 0.0f;
  float renderScaleCap_ = 1.0f;
};

}  // namespace yolka

#pragma once
// Lights. The forward renderer uses the brightest directional light (the moon)
// and the four point lights nearest the camera.

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace yolka {

enum class LightType : int { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows : int { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
  YOLKA_COMPONENT(Light)
 public:
  LightType type = LightType::Directional;
  glm::vec4 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;
  LightShadows shadows = LightShadows::None;
  uint32_t cullingMask = kEverythingMask;

  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka

#pragma once
// The objective marker: an icon on the interface that sits over its target's
// place on the screen, reads the distance to it in metres, fades out beyond
// 130 m and goes away once the player is close enough; it hides while the
// player is hidden (a death is being shown). Placed directly under
// a canvas (its position is set in that canvas's units from the bottom left).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace yolka {

class Waypoint : public Component {
  YOLKA_COMPONENT(Waypoint)
 public:
  static constexpr float kVisibleRange = 130.0f;

  bool search = true;      // fade by distance
  Ref<Image> iconImg;      // found at start on the same object
  Ref<Text> distanceText;  // found at start among the children
  Ref<Transform> player;
  Ref<Transform> target;  // may become empty
  Ref<Camera> cam;
  bool destr = false;  // go when the target is gone
  float closeEnoughDist = 0.0f;

  void start() override;
  void update() override;
  void reflect(Visitor& v) override;

  // "12.3M": one decimal place.
  static std::string distanceLabel(float metres);

 private:
  void follow();
  bool warned_ = false;
};

}  // namespace yolka

#pragma once
// Aims the frame loop at 120 frames per second without waiting for vertical
// blanks, from the moment it is created. A Settings panel starting later in the
// same scene sets 60 again.

#include "engine/core/Component.h"

namespace yolka {

class FPSCap final : public Component {
  YOLKA_COMPONENT(FPSCap)
 public:
  static constexpr int kFrameRate = 120;
  void awake() override;
};

}  // namespace yolka

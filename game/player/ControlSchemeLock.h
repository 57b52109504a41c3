#pragma once
// ControlSchemeLock: at start, stops the input component from switching
// control schemes by itself, so the scheme a scene sets is the one in use.

#include "engine/core/Component.h"

namespace yolka {

class ControlSchemeLock : public Component {
  YOLKA_COMPONENT(ControlSchemeLock)
 public:
  void start() override;
};

}  // namespace yolka

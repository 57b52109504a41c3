#pragma once
// Timed helpers for spawned objects: destroy, hide or arm them a fixed time
// after they appear.

#include "engine/core/Component.h"

namespace yolka {

// Destroys its own object timer seconds after start.
class destroyTimer : public Component {
  YOLKA_COMPONENT(destroyTimer)
 public:
  float timer = 5.0f;

  void start() override;
  void reflect(Visitor& v) override;
};

// Hides its own object 6 s after start.
class FalseObj : public Component {
  YOLKA_COMPONENT(FalseObj)
 public:
  static constexpr float kDelay = 6.0f;

  void start() override;

 private:
  Routine hide();
};

// Enables its own object's box collider 3 s after start.
class SnowmanStart : public Component {
  YOLKA_COMPONENT(SnowmanStart)
 public:
  static constexpr float kDelay = 3.0f;

  void start() override;

 private:
  Routine arm();
};

}  // namespace yolka

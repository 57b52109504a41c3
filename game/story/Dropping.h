#pragma once
// Droppings: obstacles that trip Bumko, and the spawner that lays a series of them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace yolka {

// On an object tagged "kaka" with an audio source and a box collider.
class kakashkaTrigger : public Component {
  YOLKA_COMPONENT(kakashkaTrigger)
 public:
  static constexpr float kLinger = 2.0f;

  // Bumko stepped in it: its sound, then gone 2 s later.
  void Nastup();

  void reflect(Visitor& v) override;
};

class kakaxaSpawn : public Component {
  YOLKA_COMPONENT(kakaxaSpawn)
 public:
  static constexpr float kInterval = 0.35f;
  static constexpr int kLastCount = 14;  // lays while the counter is at most this

  int x = 0;  // counter; from 0 it lays 15 over about 5.25 s
  Template kaka;
  Ref<Transform> point;

  void start() override;

  void reflect(Visitor& v) override;

 private:
  Routine lay();
};

}  // namespace yolka

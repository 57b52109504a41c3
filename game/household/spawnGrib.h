#pragma once
// Puts a copy of a pickup at every "waypoint" of the scene at start, unrotated.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace yolka {

class spawnGrib : public Component {
  YOLKA_COMPONENT(spawnGrib)
 public:
  std::vector<Ref<GameObject>> waypoint;  // found at start
  Template drova;                         // what to spawn

  void start() override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka

#pragma once
// Footsteps that sound like what is underfoot: snow outside, boards in a house
// or on the bridge. A floor is a box marked with FloorSurface; the player's
// FootstepSurface gives the controller the clips of the floor it stands on.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace yolka {

class FirstPersonController;
class Runtime;

enum class Surface : int { Snow, Wood };

// A floor: a box about this object (centre and size in its own space).
class FloorSurface final : public Component {
  YOLKA_COMPONENT(FloorSurface)
 public:
  Surface surface = Surface::Wood;
  glm::vec3 center{0.0f, 0.5f, 0.0f};
  glm::vec3 size{1.0f};

  bool contains(glm::vec3 worldPoint) const;
  // The surface at a point: the first enabled floor of that runtime that holds it, else snow.
  static Surface at(const Runtime& rt, glm::vec3 worldPoint);

  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;
};

class FootstepSurface final : public Component {
  YOLKA_COMPONENT(FootstepSurface)
 public:
  Ref<FirstPersonController> controller;
  std::vector<std::shared_ptr<AudioClip>> snowSteps, woodSteps;

  Surface underfoot() const { return underfoot_; }

  void start() override;
  void update() override;
  void reflect(Visitor& v) override;

 private:
  void use(Surface s);
  Surface underfoot_ = Surface::Snow;
};

}  // namespace yolka

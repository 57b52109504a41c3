#pragma once
// Dresses a village for winter when the scene is created, and keeps a snowfall
// around whichever camera shows the world.
//
// Creation: the terrain's data is swapped for a run-time copy whose texture
// layers are all snow and whose tree prototypes use snowy templates; the terrain
// takes the snow material and loses its grass. The snowfall gets fixed settings
// and the roof mask is built from the scene's buildings. Destruction gives the
// terrain everything back; disabling only stops the snow following.
//
// Follow step (after the frame's updates, and again before each world camera):
// the emitter moves above and a little ahead of the camera, and flakes that
// drifted too far or lie under a roof are respawned around it.
//
// Runs before ordinary components, so the tree renderer reads snowy prototypes.

#include <array>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Terrain.h"
#include "game/environment/WinterSnowRoofMask.h"

namespace yolka {

class NewYearEnvironment : public Component {
  YOLKA_COMPONENT(NewYearEnvironment)
 public:
  static constexpr int kExecutionOrder = -1000;
  static constexpr int kMaxCameras = 128;
  static constexpr int kMaxSnowParticles = 1125;

  Ref<Terrain> terrain;
  std::shared_ptr<TerrainLayer> snowLayer;
  std::shared_ptr<Material> snowTerrainMaterial;  // optional
  std::vector<Template> snowyTreePrefabs;  // by prototype index; an empty slot keeps the prototype's own
  Ref<ParticleSystem> snowfall;
  Ref<Camera> preferredCamera;  // kept for the scene's sake; the followed camera is chosen each step

  // Remembered while dressed.
  std::shared_ptr<TerrainData> original;
  std::shared_ptr<TerrainData> winter;
  Ref<TerrainCollider> terrainCollider;
  std::shared_ptr<Material> originalMaterial;
  float originalDensity = 1.0f;
  int originalLightmap = -1;
  int originalRealtimeLightmap = -1;

  // Follow state.
  Ref<Camera> view;
  bool snowPlaced = false;
  glm::vec3 lastSnowCameraPosition{0.0f};
  glm::vec3 snowVelocity{0.0f};
  int snowVelocityFrame = -1;

  NewYearEnvironment();

  bool IsApplied() const { return winter != nullptr; }
  Camera* SnowCamera() const { return view.get(); }
  const WinterSnowRoofMask& roofMask() const { return roofMask_; }
  WinterSnowRoofMask& roofMask() { return roofMask_; }

  void Apply();
  void ConfigureSnow();
  void Restore();
  bool IsWorldCamera(const Camera* camera) const;
  void Follow(Camera& camera);
  void RecycleDistantSnow(glm::vec3 cameraPosition, glm::vec3 lead);

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
  void onDestroy() override;
  void reflect(Visitor& v) override;

 private:
  void BeforeCamera(Camera& camera);
  void BeforeBuiltinCamera(Camera& camera);

  std::array<Camera*, kMaxCameras> cameras_{};
  std::vector<Particle> snowParticles_;
  WinterSnowRoofMask roofMask_;
  int beginSlot_ = 0, preCullSlot_ = 0;
  bool started_ = false;
  bool maskPending_ = false;
};

}  // namespace yolka

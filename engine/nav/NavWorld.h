#pragma once
// The navigation module (Runtime::module<NavWorld>()): bakes a navigation mesh
// from the scene's static colliders (solid, no rigid body, not a character
// mover) when a scene becomes active, or on first need, and moves the agents
// as one crowd after every frame's updates.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/System.h"

namespace yolka {

class Runtime;
class NavMeshAgent;

// Metre-scale settings: a creature about a person's size.
struct NavBakeSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentClimb = 0.4f;
  float maxSlope = 45.0f;  // degrees
  float cellSize = 0.2f;   // agentRadius / 2
  float cellHeight = 0.1f;
  int tileCells = 128;  // tile edge in cells (25.6 m)
};

class NavWorld final : public System {
 public:
  explicit NavWorld(Runtime& rt);
  ~NavWorld() override;
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  static NavWorld& current();

  NavBakeSettings settings;
  // Where a scene's baked mesh is kept between runs, by the scene's name (empty:
  // nowhere); set once for the process by whoever registers the scenes. A bake
  // first reads the file back when it was made from the same geometry and
  // settings, else bakes and writes it afresh.
  using CacheFileOf = std::filesystem::path (*)(std::string_view scene);
  static void setCacheFiles(CacheFileOf where);

  // Rebuilds the mesh from the colliders now in the world; agents are put back on it.
  void bake();
  // Bakes when the scene changed since the last bake.
  void ensureBaked();
  bool hasMesh() const;
  int tileCount() const;
  int polygonCount() const;
  // The last bake read its mesh from cacheFile.
  bool meshFromCache() const { return fromCache_; }

  // The nearest point on the mesh within searchRadius (horizontal) of p.
  bool nearestPoint(glm::vec3 p, glm::vec3& out, float searchRadius = 4.0f);
  // Straight path corners from a to b along the mesh; false when there is none.
  bool findPath(glm::vec3 a, glm::vec3 b, std::vector<glm::vec3>& corners);

  // Called by the agents.
  void add(NavMeshAgent& a);
  void remove(NavMeshAgent& a);
  bool requestDestination(NavMeshAgent& a, glm::vec3 target, glm::vec3& snapped);
  bool warp(NavMeshAgent& a, glm::vec3 position);
  void resetPath(NavMeshAgent& a);
  float remainingDistance(const NavMeshAgent& a) const;
  bool hasPath(const NavMeshAgent& a) const;
  glm::vec3 desiredVelocity(const NavMeshAgent& a) const;

  void afterUpdate() override;
  void sceneUnloaded() override;

 private:
  struct Impl;
  Runtime& rt_;
  std::unique_ptr<Impl> impl_;
  int sceneConnection_ = 0;
  bool fromCache_ = false;
};

}  // namespace yolka

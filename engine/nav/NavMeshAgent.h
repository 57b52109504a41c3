#pragma once
// A navigation agent: walks its object over the scene's navigation mesh to a
// destination, steering around other agents. The agent owns the object's
// position while enabled; moving the transform by hand counts as a warp.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace yolka {

class NavMeshAgent : public Component {
  YOLKA_COMPONENT(NavMeshAgent)
 public:
  float speed = 3.5f;           // metres per second
  float angularSpeed = 120.0f;  // degrees per second the object turns towards its motion
  float acceleration = 8.0f;    // metres per second squared
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;  // the object's height above the mesh
  bool isStopped = false;   // keeps the destination but stands still
  bool updatePosition = true;
  bool updateRotation = true;
  // How hard it steers round the agents about it: 0 not at all (they only push
  // apart), 1 low, 2 medium, 3 good, 4 high. A crowd of many runs best on low.
  int avoidanceQuality = 2;

  // A destination off the mesh becomes the nearest point on it. False when
  // there is no mesh near enough (the agent keeps its old destination).
  bool setDestination(glm::vec3 target);
  glm::vec3 destination() const { return destination_; }
  bool hasPath() const;
  // Along the path's corners to the destination; 0 without a destination.
  float remainingDistance() const;
  glm::vec3 velocity() const { return velocity_; }
  glm::vec3 desiredVelocity() const;
  // Places the agent (and its object) on the mesh near position at once.
  bool warp(glm::vec3 position);
  void resetPath();
  // On the mesh and moving under the crowd.
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  void onEnable() override;
  void onDisable() override;
  void reflect(Visitor& v) override;

 private:
  friend class NavWorld;
  void warpOp(glm::vec3 p) { warp(p); }
  int crowdIndex_ = -1;  // slot in the crowd while on the mesh
  bool hasDestination_ = false;
  bool destinationSent_ = false;  // the crowd has the current destination
  bool stoppedSent_ = false;
  bool warnedOffMesh_ = false;
  uint32_t destinationRef_ = 0;  // the mesh polygon under destination_
  glm::vec3 destination_{0.0f};
  // Where it actually heads: the destination, or the reachable point nearest
  // it when the destination lies on ground it cannot reach.
  uint32_t checkedRef_ = 0;  // the destination polygon the reachability was worked out for
  uint32_t goalRef_ = 0;
  glm::vec3 goal_{0.0f};
  glm::vec3 velocity_{0.0f};
  glm::vec3 lastPosition_{0.0f};  // what we wrote to the transform
  float sentSpeed_ = -1.0f, sentAcceleration_ = -1.0f, sentRadius_ = -1.0f, sentHeight_ = -1.0f;
  int sentAvoidance_ = -1;
};

}  // namespace yolka

#pragma once
// Inside the navigation module: what NavWorld.cpp (the baking input, the agents'
// bookkeeping, placing, steering and turning) needs from the library that holds
// the mesh and the crowd. Two back-ends define the calls below: detour/ on the
// native Recast / Detour, web/ on their npm port running in the page. Polygon
// references are Detour's 32-bit refs in both.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavWorld.h"

namespace yolka {

inline constexpr int kMaxAgents = 128;          // one crowd; 25-30 busy agents is the comfortable range
inline constexpr float kMaxAgentRadius = 2.0f;  // the crowd's neighbour grid is sized by it
inline constexpr int kMaxQueryNodes = 4096;     // A* nodes for our own path queries
inline constexpr int kMaxPathPolys = 512;       // polygons in one path
inline constexpr int kMaxCorners = 4;           // the crowd's look-ahead corners per agent

// The bake settings in cells, as both libraries take them.
struct NavGrid {
  float cs = 0.0f, ch = 0.0f;  // cell size and height, metres
  int tileCells = 0;
  int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;  // in cells
};

// One agent's crowd parameters, tidied so that nothing that is not a number reaches the library.
struct NavAgentParams {
  float radius = 0.0f, height = 0.0f, maxAcceleration = 0.0f, maxSpeed = 0.0f;
  float collisionQueryRange = 0.0f, pathOptimizationRange = 0.0f, separationWeight = 0.0f;
  int avoidance = 2;  // 0 none, 1 low .. 4 high
};

// What the crowd has for one agent after its last step.
struct NavAgentState {
  glm::vec3 npos{0.0f}, vel{0.0f}, dvel{0.0f}, targetPos{0.0f};
  bool active = false;
  bool invalid = false;      // it lost its footing on the mesh
  bool targetValid = false;  // it has a path to a target
  uint32_t targetRef = 0;
  int ncorners = 0;
  glm::vec3 corners[kMaxCorners];
  bool lastCornerIsEnd = false;  // the last corner is the path's end
};

struct NavWorld::Impl {
  Impl();
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  bool dirty = true;
  bool warnedEmpty = false;
  std::vector<NavMeshAgent*> agents;  // registered (enabled), in order of enabling
  NavMeshAgent* byIndex[kMaxAgents] = {};
  // Bake input, kept to reuse its memory.
  std::vector<glm::vec3> verts;
  std::vector<uint32_t> tris;
  uint32_t pathBuffer[kMaxPathPolys] = {};
  std::vector<uint8_t> kept;  // the mesh as kept in the cache file

  // ---- shared (NavWorld.cpp)
  void clear();  // forgets the mesh; agents leave the crowd
  bool nearestWide(glm::vec3 p, uint32_t& ref, glm::vec3& out) const;
  bool place(NavMeshAgent& a, glm::vec3 at);
  void unplace(NavMeshAgent& a);
  static void rememberSent(NavMeshAgent& a);
  void sendTarget(NavMeshAgent& a);
  glm::vec3 inward(uint32_t ref, glm::vec3 p, float amount) const;
  void reachable(uint32_t start, glm::vec3 from, uint32_t goalRef, glm::vec3 goal, uint32_t& reachRef);

  // ---- the back-end's
  // Builds the mesh and the crowd from verts and tris; false (logged) leaves none.
  bool bakeMesh(const NavGrid& grid, const NavBakeSettings& settings);
  // The mesh as bytes, to be kept (the mesh's set-up, then each tile as the library
  // lays it out); false where the back-end keeps none. loadMesh takes them back and
  // sets the crowd up; false (nothing left) on bytes it cannot take.
  bool canKeep() const;  // saveMesh and loadMesh work here
  bool saveMesh(std::vector<uint8_t>& out) const;
  bool loadMesh(const uint8_t* data, size_t size);
  void clearMesh();
  bool setUpCrowd();   // the query and the crowd over a mesh just made
  bool ready() const;  // a mesh and a crowd are there
  int tiles() const;
  int polys() const;
  // The nearest polygon within the half extents ext of p.
  bool nearest(glm::vec3 p, const float* ext, uint32_t& ref, glm::vec3& out) const;
  bool closest(uint32_t ref, glm::vec3 p, glm::vec3& out) const;
  bool centre(uint32_t ref, glm::vec3& out) const;
  // Polygons from start to end (partial when the end cannot be reached); -1 on failure.
  int path(uint32_t start, uint32_t end, glm::vec3 a, glm::vec3 b, uint32_t* out, int max);
  // The corners of the path's straight line from a to b.
  int straight(glm::vec3 a, glm::vec3 b, const uint32_t* polys, int n, glm::vec3* out, int max);
  int addAgent(glm::vec3 p, const NavAgentParams& params);  // the crowd index, or -1
  void removeAgent(int idx);
  void updateAgent(int idx, const NavAgentParams& params);
  bool agent(int idx, NavAgentState& out) const;
  // The polygon the agent's path starts from, or 0 (then the one under it is used).
  uint32_t startPoly(int idx) const;
  // True when the agent's current target can be kept (moved a little onto goal) without a new search.
  bool keepTarget(int idx, uint32_t goalRef, glm::vec3 goal);
  void moveTarget(int idx, uint32_t ref, glm::vec3 goal);
  void halt(int idx);  // drops the target and stops at once
  void step(float dt);

  struct Library;
  std::unique_ptr<Library> lib;
};

}  // namespace yolka

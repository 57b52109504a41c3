#pragma once
// What the player sees the characters do. The behaviour components only set
// animation states, parameters and flags; these read them and move the limbs
// of the procedural models, so a knocked-down Bumko lies on his back, a
// quenched Dovan spins, and the dancer's four dances look different.

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Renderer.h"

namespace yolka {

class AI;

// The joints of a procedural figure. The rig turns and lowers the whole figure
// (lying, sitting); the limbs swing about their own pivots.
struct FigureRig {
  Ref<Transform> rig, body, head, armL, armR, legL, legR;

  void reflect(Visitor& v);
};

// Bumko: walk, kick, lie, get up, eat and sit, from his AI, his animator's
// "kick" and the pie animator's "pirog".
class BumkoPose final : public Component {
  YOLKA_COMPONENT(BumkoPose)
 public:
  static constexpr float kFallRate = 3.0f;  // lie weight per second going down
  static constexpr float kRiseRate = 1.4f;  // and coming back up
  static constexpr float kSitAfter = 2.5f;  // seconds stood still before he sits
  static constexpr float kLieLift = 0.9f;   // his back's depth, so he lies on the snow, not in it

  Ref<AI> ai;
  Ref<Animator> anim;  // "kick" is played on a hit
  Ref<Animator> pie;   // "pirog": the pie he eats is out
  Ref<NavMeshAgent> agent;
  Ref<GameObject> pieLook;  // the pie in his hand, shown while "pirog" holds
  Ref<GameObject> stars;    // stars over his head while he is down
  FigureRig parts;

  const std::string& pose() const { return pose_; }
  float lieWeight() const { return lie_; }

  void update() override;
  void reflect(Visitor& v) override;

 private:
  std::string pose_ = "idle";
  float lie_ = 0.0f;
  float sit_ = 0.0f;
  float still_ = 0.0f;
  float phase_ = 0.0f;
  float clock_ = 0.0f;
};

// A flying thing's slow bob with a trailing tail, and a spin while its
// animator plays "rotate" (Dovan hit by a mug).
class FloatBob final : public Component {
  YOLKA_COMPONENT(FloatBob)
 public:
  Ref<Transform> look;
  Ref<Transform> tail;  // optional: sways behind the bob
  Ref<Animator> anim;   // optional: "rotate" spins the look
  float amplitude = 0.25f;
  float period = 2.4f;  // seconds per bob
  float spinDegreesPerSecond = 720.0f;

  bool spinning() const { return spinning_; }

  void start() override;
  void update() override;
  void reflect(Visitor& v) override;

 private:
  glm::vec3 rest_{0.0f};
  float clock_ = 0.0f;
  float spin_ = 0.0f;
  bool spinning_ = false;
};

// People and animals: a walk from the agent's speed, an idle breath, and the
// dancer's four dances by the animator's "dance0".."dance3" states.
class FigurePose final : public Component {
  YOLKA_COMPONENT(FigurePose)
 public:
  Ref<NavMeshAgent> agent;  // optional: walks while it moves
  Ref<Animator> dances;     // optional: the dance states
  FigureRig parts;
  float stride = 35.0f;  // degrees of leg swing at a walk

  const std::string& pose() const { return pose_; }

  void update() override;
  void reflect(Visitor& v) override;

 private:
  std::string pose_ = "idle";
  float phase_ = 0.0f;
  float clock_ = 0.0f;
};

// Bumko's coat in the worn skin (stored "skin"): the fur renderers' first
// material takes that skin's colour. An unknown skin keeps the first coat.
class BumkoSkin final : public Component {
  YOLKA_COMPONENT(BumkoSkin)
 public:
  std::vector<glm::vec4> colours;
  std::vector<Ref<MeshRenderer>> fur;
  int worn = 0;

  void start() override;
  void Apply();
  void reflect(Visitor& v) override;
};

}  // namespace yolka

/*
 * Builds doorways and their swinging leaves out of boxes, setting up the visible mesh and the
 * colliders side by side. A frame carries one mesh and hands its colliders to child objects. A
 * leaf hangs under a hinge object at its edge, so turning the hinge swings it rather than spinning
 * it about its middle. The leaf's Animator holds the "opened" flag, and DoorSwing ties that
 * animator to the hinge and the open angle.
 */
#include "scenes/prefabs/kit/Doors.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "game/player/Outline.h"
#include "game/player/Poses.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka::kit {
namespace {
const glm::vec4 kPlank{0.55f, 0.36f, 0.2f, 1.0f};
const glm::vec4 kPost{0.35f, 0.22f, 0.12f, 1.0f};

void solid(GameObject& o, glm::vec3 size, glm::vec3 center) {
  auto& box = o.add<BoxCollider>();
  box.size = size;
  box.center = center;
}
}  // namespace

void doorFrame(GameObject& f, float opening) {
  const float half = opening * 0.5f;
  MeshBuilder b;
  // The posts stand outside the opening: for 1.2 m their centres are at 0.7 and their inner faces
  // at 0.6.
  b.box({-half - 0.1f, 1.15f, 0}, {0.2f, 2.3f, 0.2f}, kPost);
  b.box({half + 0.1f, 1.15f, 0}, {0.2f, 2.3f, 0.2f}, kPost);
  b.box({0, 2.35f, 0}, {opening + 0.4f, 0.15f, 0.2f}, kPost);
  b.box({-half - 2.2f, 0.6f, 0}, {4.0f, 1.2f, 0.1f}, kPost);
  b.box({half + 2.2f, 0.6f, 0}, {4.0f, 1.2f, 0.1f}, kPost);
  paint(f, b, "DoorFrame");
  // These repeat the sizes drawn above, so change both together; the lintel has no collider.
  solid(child(f, "LeftPost"), {0.2f, 2.3f, 0.2f}, {-half - 0.1f, 1.15f, 0});
  solid(child(f, "RightPost"), {0.2f, 2.3f, 0.2f}, {half + 0.1f, 1.15f, 0});
  solid(child(f, "FenceLeft"), {4.0f, 1.2f, 0.1f}, {-half - 2.2f, 0.6f, 0});
  solid(child(f, "FenceRight"), {4.0f, 1.2f, 0.1f}, {half + 2.2f, 0.6f, 0});
}

GameObject& doorLeaf(GameObject& frame, std::string name, glm::vec3 hingeAt, float width, float swing) {
  const float side = swing < 0 ? 1.0f : -1.0f;  // which way from the hinge the leaf reaches
  GameObject& hinge = child(frame, name + "Hinge", hingeAt);
  // With width 1 and swing -90, side is 1 and the centre sits at x 0.5, so the leaf spans 0 to 1
  // from the hinge.
  GameObject& door = child(hinge, name, {width * 0.5f * side, 0.0f, 0.0f});
  door.setTag("Interactive");
  const glm::vec3 size{width, 2.1f, 0.08f};
  solid(door, size, {0, 1.05f, 0});
  kinematicBody(door);  // moves with the swing, so rays and bodies follow it
  MeshBuilder b;
  b.box({0, 1.05f, 0}, size, kPlank);
  b.box({width * 0.35f * side, 1.0f, 0.06f}, {0.08f, 0.08f, 0.06f}, {0.9f, 0.8f, 0.3f, 1});
  paint(door, b, name);
  auto& anim = door.add<Animator>();
  anim.states = {{"shut"}, {"open"}};
  anim.transitions = {{"", "open", "opened", AnimCondition::IsTrue},
                      {"", "shut", "opened", AnimCondition::IsFalse}};
  anim.setBool("opened", false);
  sound(door, "door");
  auto& pose = door.add<DoorSwing>();
  pose.animator = anim;
  pose.hinge = hinge.transform();
  pose.openAngle = swing;
  auto& outline = door.add<Outline>();
  // Built now but kept hidden until something shows it.
  if (outline.Create()) outline.setVisible(false);
  return door;
}

}  // namespace yolka::kit

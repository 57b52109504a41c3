/*
 * Fills the sandbox scene: a clock object with counters and two props, followed by the physics,
 * world and HUD parts.
 */
#include "engine/core/Runtime.h"
#include "scenes/sandbox/SandboxComponents.h"
#include "scenes/sandbox/SandboxParts.h"

namespace yolka::sandbox {

void build(Runtime& rt) {
  GameObject& clock = rt.createObject("Clock");
  clock.add<FrameCounter>();
  clock.add<Ticker>();

  GameObject& props = rt.createObject("Props");
  // A parent for the lantern and sled, whose positions below are relative to it.
  GameObject& lantern = rt.createObject("Lantern", &props.transform());
  lantern.setTag("Interactive");
  lantern.transform().setLocalPosition({2.0f, 1.0f, 5.0f});
  lantern.add<Spinner>();
  GameObject& sled = rt.createObject("Sled", &props.transform());
  sled.transform().setLocalPosition({-3.0f, 0.0f, 4.0f});

  addPhysics(rt);
  addWorld(rt);
  addHud(rt);
}

}  // namespace yolka::sandbox

#pragma once
// The sandbox is assembled from parts, one per engine module, so each module
// shows itself off in its own file.

namespace yolka {
class Runtime;

namespace sandbox {
void addPhysics(Runtime& rt);  // colliders, bodies, the walker and its target
void addWorld(Runtime& rt);    // terrain, houses, trees, snowfall, cameras
void addHud(Runtime& rt);      // interface and touch controls
}  // namespace sandbox
}  // namespace yolka

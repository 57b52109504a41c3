// A plank bridge, 4 m wide and 18 m long along z, over the river; its deck
// is 0.5 m above the banks with a ramp at each end, rails on both sides.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "game/player/Footsteps.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
constexpr float kLength = 18.0f, kWidth = 4.0f, kDeck = 0.35f, kRamp = 3.0f;
const glm::vec4 kPlanks{0.45f, 0.32f, 0.2f, 1.0f};

Template bridge() {
  return {"Bridge", [](GameObject& root) {
            MeshBuilder b;
            // The ramps come out of the total length: 18 - 2 * 3 leaves a level deck of 12 m, from
            // z = -6 to 6.
            const float flat = kLength - 2.0f * kRamp;
            auto& boards = root.add<FloorSurface>();
            boards.center = {0.0f, 1.0f, 0.0f};
            boards.size = {kWidth, 2.0f, kLength};
            b.box({0, kDeck - 0.1f, 0}, {kWidth, 0.2f, flat}, kPlanks);
            GameObject& deck = kit::child(root, "Deck", {0, kDeck - 0.1f, 0});
            deck.add<BoxCollider>().size = {kWidth, 0.2f, flat};
            const float slope = std::atan2(kDeck, kRamp);
            for (float s : {-1.0f, 1.0f}) {
              // The angle takes the sign of s so that the outer end dips on both ramps: turning by
              // +slope about x lowers the +z end.
              const glm::quat tilt = glm::angleAxis(s * slope, glm::vec3(1, 0, 0));
              // Centred 7.5 m out, midway between the deck's end at 6 and the bridge's end at 9,
              // with the top surface half as high as the deck's.
              const glm::vec3 at{0, kDeck * 0.5f - 0.1f, s * (flat + kRamp) * 0.5f};
              b.box(at, {kWidth, 0.2f, kRamp + 0.1f}, kPlanks, tilt);
              GameObject& ramp = kit::child(root, s < 0 ? "RampSouth" : "RampNorth", at);
              ramp.transform().setLocalRotation(tilt);
              ramp.add<BoxCollider>().size = {kWidth, 0.2f, kRamp + 0.1f};
              // The same s picks an end along z for the ramp and a side along x for the rail,
              // which runs beside the level part only.
              GameObject& rail =
                  kit::child(root, s < 0 ? "RailWest" : "RailEast", {s * kWidth * 0.5f, kDeck + 0.5f, 0});
              rail.add<BoxCollider>().size = {0.12f, 1.0f, flat};
              b.box({s * kWidth * 0.5f, kDeck + 0.9f, 0}, {0.12f, 0.12f, flat}, kPlanks * 0.8f);
              // Seven posts, 2 m apart from z = -6 to 6; they are only drawn, and the rail's one
              // box collider covers them all.
              for (int k = 0; k <= 6; ++k)
                b.box({s * kWidth * 0.5f, kDeck + 0.45f, -flat * 0.5f + flat * float(k) / 6.0f},
                      {0.12f, 0.9f, 0.12f}, kPlanks * 0.8f);
            }
            kit::paint(root, b, "Bridge");
          }};
}
}  // namespace
YOLKA_PREFAB(Bridge, bridge);
}  // namespace yolka

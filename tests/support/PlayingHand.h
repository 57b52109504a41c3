#pragma once
// A hand that plays the survival games as a player would, for the runs that
// measure their settled frames (the allocation test, the scene benchmark):
// left alone, they never reach the spawn-and-remove cycle they are played in.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/story/GhostTrig.h"
#include "game/survival/AI_Druzhok.h"
#include "game/survival/HP_SNOWMAN.h"
#include "game/survival/PirogDrop.h"
#include "game/survival/swanSurvival.h"

namespace yolka::test {

// A list kept across frames, with room made once, so the counted frames fill it
// without allocating.
template <typename T>
std::vector<T*>& keptList() {
  static std::vector<T*> v = [] {
    std::vector<T*> list;
    list.reserve(64);
    return list;
  }();
  return v;
}

// Left alone, the pie game only grows: a creature more every ten seconds, none
// ever killed, until one gets the player. The hand holds the cap at three and
// throws a pie on every creature each second, so creatures fall, go and come back.
inline void throwPies(Runtime& rt, int frame) {
  if (frame % 60 != 0) return;
  std::vector<HP_SNOWMAN*>& bumkos = keptList<HP_SNOWMAN>();
  std::vector<GhostTrig*>& dovans = keptList<GhostTrig>();
  // Dovans already hit: one pie is enough, and fewer pies in the air keep the busiest
  // moments of the cycle alike.
  static std::array<ObjectId, 64> hit{};
  static size_t nextHit = 0;
  swanSurvival* director = rt.findObjectOfType<swanSurvival>();
  PirogDrop* hand = rt.findObjectOfType<PirogDrop>(true);
  if (!director || !hand) return;
  director->maxCount = 3;
  bumkos.clear();
  rt.findObjectsOfType(bumkos);
  for (HP_SNOWMAN* creature : bumkos) {
    if (creature->dead) continue;
    creature->hp = 1;  // the one pie kills
    rt.instantiate(hand->bullet, creature->transform().position() + glm::vec3(0, 1, 0));
  }
  dovans.clear();
  rt.findObjectsOfType(dovans);
  for (GhostTrig* ghost : dovans) {
    if (std::find(hit.begin(), hit.end(), ghost->id()) != hit.end()) continue;
    hit[nextHit++ % hit.size()] = ghost->id();
    rt.instantiate(hand->bullet, ghost->transform().position());
  }
}

// The walker game ends when its clock runs out: the hand walks the player into
// a walker every two seconds, which adds time and sends the walker away.
inline void catchWalkers(Runtime& rt, int frame) {
  if (frame % 120 != 0) return;
  std::vector<AI_Druzhok*>& walkers = keptList<AI_Druzhok>();
  GameObject* player = rt.findPath("/Player");
  walkers.clear();
  rt.findObjectsOfType(walkers);
  for (AI_Druzhok* w : walkers) {
    const Collider* body = w->gameObject().get<Collider>();
    if (!player || !body || !body->enabled()) continue;  // caught already
    player->transform().setPosition(w->transform().position());
    return;
  }
}

struct PlayWindow {
  int settle = 600;  // past start-up, the first waits and pools filling up
  int counted = 120;
  void (*hand)(Runtime&, int) = nullptr;
};

// The survival windows start once the spawn cycle has had its busiest moments
// (the most copies alive at once), which is when the kept buffers suffice.
inline PlayWindow playWindowOf(const std::string& scene) {
  if (scene == "pies") return {7200, 3600, throwPies};
  if (scene == "walkers") return {1800, 3600, catchWalkers};
  return {};
}

}  // namespace yolka::test

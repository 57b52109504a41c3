/*
 * Shares a fixed number of slots among sounds that may outnumber them. A caller acquires a slot,
 * wraps it in a handle and later turns the handle back into a slot, which fails once release or a
 * steal has raised the slot's generation. Steals compare the loudness stored at acquire or
 * setParams, so moving the listener alone does not refresh it.
 */
#include "engine/audio/VoicePool.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace yolka {

float VoicePool::audibility(const VoiceParams& p) const {
  if (!p.spatial) return p.gain;
  // The inverse-distance fall-off the devices use, clamped to the reference distance.
  const float d = std::max(glm::distance(p.position, listener_), p.minDistance);
  // Gain 0.8 with a minDistance of 2 gives 0.2 at distance 8, and stays 0.8 anywhere inside 2.
  return p.gain * p.minDistance / d;
}

int VoicePool::acquire(const VoiceParams& p, bool& stolen) {
  stolen = false;
  const float heard = audibility(p);
  int victim = -1;
  for (int k = 0; k < size(); ++k) {
    const Slot& s = slots_[k];
    if (!s.busy) {
      victim = k;
      break;
    }
    if (s.keep && !p.keep) continue;  // a passing sound never silences music
    if (victim < 0) {
      victim = k;
      continue;
    }
    const Slot& v = slots_[victim];
    const bool better = v.keep != s.keep     ? !s.keep
                        : v.heard != s.heard ? s.heard < v.heard
                                             : s.startedAt < v.startedAt;
    if (better) victim = k;
  }
  if (victim < 0) return -1;
  Slot& s = slots_[victim];
  if (s.busy && !p.keep && !s.keep && s.heard > heard) return -1;  // quieter than all that plays
  if (s.busy) {
    stolen = true;
    // Makes the former owner's handle stale before the slot is given out again.
    ++s.generation;
  }
  s.busy = true;
  s.keep = p.keep;
  s.heard = heard;
  s.startedAt = ++starts_;
  return victim;
}

void VoicePool::release(int slot) {
  Slot& s = slots_[slot];
  if (!s.busy) return;
  s.busy = false;
  ++s.generation;
}

void VoicePool::setParams(int slot, const VoiceParams& p) {
  slots_[slot].keep = p.keep;
  slots_[slot].heard = audibility(p);
}

int VoicePool::slotOf(Voice v) const {
  if (v.index == 0 || v.index > slots_.size()) return -1;
  const Slot& s = slots_[v.index - 1];
  return s.busy && s.generation == v.generation ? int(v.index - 1) : -1;
}

int VoicePool::busyCount() const {
  int n = 0;
  for (const Slot& s : slots_) n += s.busy;
  return n;
}

}  // namespace yolka

#pragma once
// Bookkeeping for a fixed set of voices shared by the back-ends: handles with
// generations, and the choice of a voice to steal when every one is busy.
// Stealing takes a voice that may go (not kept) before a kept one, then the
// one heard least (gain and distance), then the oldest. A sound that may go
// never steals a kept voice, nor one heard better than itself would be.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace yolka {

class VoicePool {
 public:
  explicit VoicePool(int size) : slots_(size > 0 ? size : 0) {}

  int size() const { return int(slots_.size()); }
  // A free slot, or a busy one to steal (stolen is set: stop it before reuse);
  // -1 when nothing may be taken. The slot comes back marked busy.
  int acquire(const VoiceParams& p, bool& stolen);
  void release(int slot);
  void setParams(int slot, const VoiceParams& p);
  Voice handle(int slot) const { return {uint32_t(slot) + 1, slots_[slot].generation}; }
  // -1 for a handle whose voice has finished or been stolen.
  int slotOf(Voice v) const;
  bool busy(int slot) const { return slots_[slot].busy; }
  int busyCount() const;
  // Distances are measured from here.
  void setListener(glm::vec3 position) { listener_ = position; }
  // How loud a voice reaches the listener, 0..1: what stealing compares.
  float audibility(const VoiceParams& p) const;

 private:
  struct Slot {
    uint32_t generation = 1;
    bool busy = false;
    bool keep = false;
    float heard = 0.0f;
    uint64_t startedAt = 0;
  };
  std::vector<Slot> slots_;
  uint64_t starts_ = 0;
  glm::vec3 listener_{0.0f};
};

}  // namespace yolka

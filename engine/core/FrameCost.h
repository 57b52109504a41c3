#pragma once
// What the last frame cost: its wall time, where the executable counts them
// (engine/core/CountingNew.h) its heap allocations, and its reads of GL state
// (engine/render/gl/GlQueries.h). Runtime::step fills it.

#include <atomic>
#include <cstddef>

namespace yolka {

struct FrameCost {
  double seconds = 0.0;   // wall time of the last Runtime::step
  long allocations = -1;  // heap allocations during it; -1 where nothing counts them
  long glQueries = 0;     // GL state or status read back during it: each one waits for the GPU
};

namespace detail {
// Raised by the counting operator new, if the executable has one.
inline std::atomic<long> gHeapAllocations{0};
inline bool gCountingAllocations = false;
// Called after each counted allocation where set (a test that keeps the call stacks).
inline void (*gAllocationHook)() = nullptr;
// Above zero while this thread's allocations are set aside (a test bot's own deciding): they are
// neither counted nor handed to the hook.
inline thread_local int gAllocationsAside = 0;
// One heap block taken: the counting operator new and the physics library's allocator call it.
inline void countAllocation() {
  if (gAllocationsAside > 0) return;
  gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (gAllocationHook) gAllocationHook();
}
// Raised by every GL read-back (engine/render/gl/GlQueries.h); 0 where no GL runs.
inline std::atomic<long> gGlQueries{0};
}  // namespace detail

// Sets this thread's allocations aside for a scope; AllocationsCounted counts them again inside one.
struct AllocationsAside {
  AllocationsAside() { ++detail::gAllocationsAside; }
  ~AllocationsAside() { --detail::gAllocationsAside; }
  AllocationsAside(const AllocationsAside&) = delete;
  AllocationsAside& operator=(const AllocationsAside&) = delete;
};
struct AllocationsCounted {
  AllocationsCounted() : saved_(detail::gAllocationsAside) { detail::gAllocationsAside = 0; }
  ~AllocationsCounted() { detail::gAllocationsAside = saved_; }
  AllocationsCounted(const AllocationsCounted&) = delete;
  AllocationsCounted& operator=(const AllocationsCounted&) = delete;

 private:
  int saved_;
};

}  // namespace yolka

#pragma once
// What the last frame cost: its wall time and, where the executable counts them
// (engine/core/CountingNew.h), its heap allocations. Runtime::step fills it.

#include <atomic>
#include <cstddef>

namespace yolka {

struct FrameCost {
  double seconds = 0.0;   // wall time of the last Runtime::step
  long allocations = -1;  // heap allocations during it; -1 where nothing counts them
};

namespace detail {
// Raised by the counting operator new, if the executable has one.
inline std::atomic<long> gHeapAllocations{0};
inline bool gCountingAllocations = false;
// Called after each counted allocation where set (a test that keeps the call stacks).
inline void (*gAllocationHook)() = nullptr;
// One heap block taken: the counting operator new and the physics library's allocator call it.
inline void countAllocation() {
  gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (gAllocationHook) gAllocationHook();
}
}  // namespace detail

}  // namespace yolka

#pragma once
// Counts heap allocations of the whole process: include in one file of a benchmark
// executable only (it brings the engine's counting operator new).

#include <atomic>

#include "engine/core/CountingNew.h"

namespace yolka::bench {
inline std::atomic<long>& gAllocations = detail::gHeapAllocations;
}

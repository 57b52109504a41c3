#pragma once
// Counts the process's heap allocations for the frame statistics (FrameCost).
// Include in exactly one source file of an executable: it replaces the global
// operator new with one that takes from malloc and adds one to a counter.

#include <cstdlib>
#include <new>

#include "engine/core/FrameCost.h"

namespace yolka::detail {
inline const bool gCountingInstalled = (gCountingAllocations = true);
}

void* operator new(std::size_t n) {
  yolka::detail::countAllocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
// The nothrow forms too (std::stable_sort's buffer): else they come from the library's
// allocator and go back through the free below, a mismatch the sanitizers report.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  yolka::detail::countAllocation();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
  return operator new(n, t);
}
// Memory from malloc goes back to free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

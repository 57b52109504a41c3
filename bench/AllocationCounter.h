#pragma once
// Counts heap allocations of the whole process (include in one file of a
// benchmark executable only: it replaces the global operator new).

#include <cstddef>
#include <cstdlib>
#include <new>

namespace yolka::bench {
inline std::size_t gAllocations = 0;
}

// The counting operator new takes its memory from malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++yolka::bench::gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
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

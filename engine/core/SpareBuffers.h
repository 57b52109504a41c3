#pragma once
// The buffers of torn-down objects' lists, kept for the next copies: a spawned copy's
// list takes the capacity its predecessor grew instead of asking the heap again, so
// spawning and destroying the same template settles at no allocation at all.
//
//   Thing::Thing() { detail::SpareBuffers<decltype(items)>::take(items); }
//   Thing::~Thing() { detail::SpareBuffers<decltype(items)>::keep(items); }
//
// A taken list is empty, like a new one: only its capacity is old. Lists of one type
// share a bank, newest first: keep them in the reverse order of the takes, so each
// gets back a buffer of its own size. Main thread only, like the objects that use it.

#include <cstddef>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace yolka::detail {

template <class List>
class SpareBuffers {
 public:
  // Enough for every list of a busy scene; a teardown of more lets the rest go.
  static constexpr std::size_t kMostKept = 1024;
  // A list that once grew huge is not worth holding for a small copy.
  static constexpr std::size_t kLargestKeptBytes = 4096;

  // Empties list (its elements are destroyed now) and keeps its buffer.
  static void keep(List& list) noexcept {
    list.clear();
    const std::size_t bytes = list.capacity() * sizeof(typename List::value_type);
    std::vector<List>& b = bank();
    // The bank's own room is reserved up front, so keeping never allocates or throws.
    if (bytes == 0 || bytes > kLargestKeptBytes || b.size() >= kMostKept) return;
    b.push_back(std::move(list));
    // A kept buffer reads as poisoned until it is taken, so a stale pointer into a
    // torn-down object's list is still reported.
    poison(b.back(), true);
  }

  // Gives an empty list with no buffer of its own the newest kept buffer, if any.
  static void take(List& list) noexcept {
    if (list.capacity() != 0) return;
    std::vector<List>& b = bank();
    if (b.empty()) return;
    poison(b.back(), false);
    list = std::move(b.back());
    b.pop_back();
  }

  static std::size_t kept() { return bank().size(); }

 private:
  static void poison(List& list, bool on) noexcept {
#if defined(__SANITIZE_ADDRESS__)
    const std::size_t bytes = list.capacity() * sizeof(typename List::value_type);
    if (on)
      ASAN_POISON_MEMORY_REGION(list.data(), bytes);
    else
      ASAN_UNPOISON_MEMORY_REGION(list.data(), bytes);
#else
    (void)list;
    (void)on;
#endif
  }

  // Never destroyed: objects torn down during static destruction still keep theirs.
  static std::vector<List>& bank() {
    static std::vector<List>& b = []() -> std::vector<List>& {
      auto* v = new std::vector<List>;
      v->reserve(kMostKept);
      return *v;
    }();
    return b;
  }
};

}  // namespace yolka::detail

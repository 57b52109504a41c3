#pragma once
// Where components live: each component class has a pool of fixed-size slots in
// 16 KiB chunks, so the components a per-frame list walks lie side by side in
// creation order instead of one cache line each scattered over the heap.
//
// A chunk starts with a header naming its pool; chunks are aligned to their size,
// so a slot finds its pool from its address alone (operator delete knows no type).
// Freed slots are reused, newest first; chunks are kept for the next copies (a
// pool holds the most components of its class that ever lived at once).
// Components live on the main thread, and so do their pools.

#include <cstddef>
#include <cstdint>

namespace yolka::detail {

class ComponentPool {
 public:
  static constexpr std::size_t kChunkBytes = 16 * 1024;
  // Bigger or more aligned classes come from the ordinary heap.
  static constexpr std::size_t kMaxSlotBytes = 2048;
  static constexpr std::size_t kSlotAlign = 16;

  static constexpr bool pools(std::size_t bytes, std::size_t align) {
    return bytes <= kMaxSlotBytes && align <= kSlotAlign;
  }

  explicit ComponentPool(std::size_t bytes);
  ComponentPool(const ComponentPool&) = delete;
  ComponentPool& operator=(const ComponentPool&) = delete;

  void* allocate();
  // Gives a slot back to the pool it came from.
  static void release(void* slot) noexcept;

  std::size_t slotBytes() const { return slot_; }
  std::size_t liveSlots() const { return live_; }
  std::size_t chunkCount() const { return chunks_; }

 private:
  struct FreeSlot {
    FreeSlot* next;
  };
  struct alignas(64) Chunk {
    ComponentPool* pool;
    Chunk* next;
  };
  static constexpr std::size_t kFirstSlot = sizeof(Chunk);

  void addChunk();

  std::size_t slot_;
  FreeSlot* free_ = nullptr;
  char* bump_ = nullptr;  // the unused tail of the newest chunk
  char* end_ = nullptr;
  Chunk* newest_ = nullptr;
  std::size_t live_ = 0;
  std::size_t chunks_ = 0;
};

// The pool of one class; never destroyed, so a component that outlives static
// destruction (a persistent one) still has somewhere to go back to.
template <class T>
ComponentPool& poolOf() {
  static ComponentPool& pool = *new ComponentPool(sizeof(T));
  return pool;
}

// For components made with a plain new (not through GameObject::add) and for routine
// frames: one pool per slot size.
ComponentPool& poolOfSize(std::size_t bytes);

}  // namespace yolka::detail

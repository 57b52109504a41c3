#include "engine/core/ComponentPool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free slot reads as poisoned, so a component used after its destruction is
// reported as such even though its memory stays with the pool.
#define YOLKA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define YOLKA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define YOLKA_POISON(p, n) ((void)(p), (void)(n))
#define YOLKA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace yolka::detail {
namespace {
constexpr std::size_t roundUp(std::size_t n, std::size_t to) {
  return (n + to - 1) / to * to;
}
}  // namespace

ComponentPool::ComponentPool(std::size_t bytes)
    : slot_(roundUp(bytes < sizeof(FreeSlot) ? sizeof(FreeSlot) : bytes, kSlotAlign)) {}

void ComponentPool::addChunk() {
  // Counted like any allocation: a chunk is the one time a new component touches the heap.
  void* raw = ::operator new (kChunkBytes, std::align_val_t{kChunkBytes});
  auto* chunk = new (raw) Chunk{this, newest_};
  newest_ = chunk;
  ++chunks_;
  bump_ = static_cast<char*>(raw) + kFirstSlot;
  end_ = static_cast<char*>(raw) + kChunkBytes;
  YOLKA_POISON(bump_, static_cast<std::size_t>(end_ - bump_));
}

void* ComponentPool::allocate() {
  void* slot;
  if (free_) {
    YOLKA_UNPOISON(free_, slot_);
    slot = free_;
    free_ = free_->next;
  } else {
    if (static_cast<std::size_t>(end_ - bump_) < slot_) addChunk();
    slot = bump_;
    bump_ += slot_;
    YOLKA_UNPOISON(slot, slot_);
  }
  ++live_;
  return slot;
}

void ComponentPool::release(void* slot) noexcept {
  if (!slot) return;
  const auto base = reinterpret_cast<std::uintptr_t>(slot) & ~(std::uintptr_t{kChunkBytes} - 1);
  ComponentPool& pool = *reinterpret_cast<Chunk*>(base)->pool;
  auto* f = static_cast<FreeSlot*>(slot);
  f->next = pool.free_;
  pool.free_ = f;
  --pool.live_;
  YOLKA_POISON(slot, pool.slot_);
}

ComponentPool& poolOfSize(std::size_t bytes) {
  static std::array<ComponentPool*, ComponentPool::kMaxSlotBytes / ComponentPool::kSlotAlign + 1> pools{};
  ComponentPool*& pool = pools[(bytes + ComponentPool::kSlotAlign - 1) / ComponentPool::kSlotAlign];
  if (!pool) pool = new ComponentPool(bytes);
  return *pool;
}

}  // namespace yolka::detail

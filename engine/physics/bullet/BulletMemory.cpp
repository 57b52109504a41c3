#include "engine/physics/bullet/BulletMemory.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/FrameCost.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define YOLKA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define YOLKA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define YOLKA_POISON(p, n) ((void)(p), (void)(n))
#define YOLKA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace yolka::detail {
namespace {

// Every block starts with a 16-byte header (so the caller's block stays 16-aligned);
// its last 8 bytes, just before the caller's pointer, say where the block came from.
constexpr size_t kHeader = 16;
constexpr size_t kAlign = 16;
constexpr int kClasses = 9;  // 32 B .. 8 KiB, whole blocks with their header
constexpr uint32_t kDirect = 0xFFFFFFFFu;

struct Tag {
  uint32_t sizeClass;  // index into the lists, or kDirect
  uint32_t offset;     // caller's pointer minus the block's start
};

constexpr size_t classBytes(int c) {
  return size_t{32} << c;
}

struct FreeBlock {
  FreeBlock* next;
};

// Plain globals, never torn down: Bullet may free blocks during static destruction.
std::mutex* gLock = nullptr;
FreeBlock* gLists[kClasses] = {};
size_t gKept = 0;

Tag* tagOf(void* user) {
  return reinterpret_cast<Tag*>(static_cast<char*>(user) - sizeof(Tag));
}

void* allocate(size_t size, int alignment) {
  const size_t align = alignment > 0 ? static_cast<size_t>(alignment) : kAlign;
  if (align <= kAlign) {
    for (int c = 0; c < kClasses; ++c) {
      if (size + kHeader > classBytes(c)) continue;
      char* base = nullptr;
      {
        std::lock_guard<std::mutex> hold(*gLock);
        if (FreeBlock* b = gLists[c]) {
          YOLKA_UNPOISON(b, classBytes(c));
          gLists[c] = b->next;
          --gKept;
          base = reinterpret_cast<char*>(b);
        }
      }
      if (!base) {
        base = static_cast<char*>(std::aligned_alloc(kAlign, classBytes(c)));
        if (!base) return nullptr;
        countAllocation();
      }
      void* user = base + kHeader;
      *tagOf(user) = {static_cast<uint32_t>(c), static_cast<uint32_t>(kHeader)};
      return user;
    }
  }
  // Large or over-aligned: straight to the heap, still counted.
  const size_t a = align < kAlign ? kAlign : align;
  const size_t offset = a < kHeader ? kHeader : a;
  const size_t total = (offset + size + a - 1) / a * a;
  char* base = static_cast<char*>(std::aligned_alloc(a, total));
  if (!base) return nullptr;
  countAllocation();
  void* user = base + offset;
  *tagOf(user) = {kDirect, static_cast<uint32_t>(offset)};
  return user;
}

void release(void* user) {
  if (!user) return;
  const Tag tag = *tagOf(user);
  char* base = static_cast<char*>(user) - tag.offset;
  if (tag.sizeClass == kDirect) {
    std::free(base);
    return;
  }
  auto* b = reinterpret_cast<FreeBlock*>(base);
  std::lock_guard<std::mutex> hold(*gLock);
  b->next = gLists[tag.sizeClass];
  gLists[tag.sizeClass] = b;
  ++gKept;
  // Reads as freed until reused, so a stale pointer into a dead body is still reported.
  YOLKA_POISON(b, classBytes(static_cast<int>(tag.sizeClass)));
}

}  // namespace

void useBulletMemory() {
  static const bool installed = [] {
    gLock = new std::mutex;  // never deleted, like the lists
    btAlignedAllocSetCustomAligned(allocate, release);
    return true;
  }();
  (void)installed;
}

size_t bulletBlocksKept() {
  if (!gLock) return 0;
  std::lock_guard<std::mutex> hold(*gLock);
  return gKept;
}

void* bulletAlloc(size_t size, int alignment) {
  return btAlignedAlloc(size, alignment);
}

void bulletFree(void* p) {
  btAlignedFree(p);
}

}  // namespace yolka::detail

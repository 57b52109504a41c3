#pragma once
// Bullet's own allocations (bodies, shapes, broadphase proxies, its arrays) go
// through btAlignedAlloc, past the counting operator new. These route them to
// size-class free lists whose fresh blocks are counted like any heap block, so a
// body made again after one was destroyed reuses its memory and the frame
// statistics see every block Bullet takes.

#include <cstddef>

namespace yolka::detail {

// Installs the allocator into Bullet, once, before the first Bullet object
// exists; it stays for the life of the process (blocks made under it must be
// freed by it).
void useBulletMemory();

// For tests: blocks waiting in the free lists, and Bullet's own entry points
// (btAlignedAlloc / btAlignedFree), whose headers stay inside the physics module.
size_t bulletBlocksKept();
void* bulletAlloc(size_t size, int alignment);
void bulletFree(void* p);

}  // namespace yolka::detail

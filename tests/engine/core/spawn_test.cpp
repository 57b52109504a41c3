// Spawning and destroying copies of one template, once warm, takes nothing from
// the heap: the objects, their components, their lists and their routines reuse
// what the copies before them left. Each copy is still a fresh one: new ids (old
// handles stay empty), the fields' first values and the whole lifecycle.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/CountingNew.h"
#include "engine/core/SpareBuffers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMemory.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// The hooks of the newest copy, one letter each, in the order they ran.
std::array<char, 16> gHooks{};
size_t gHookCount = 0;
void hook(char c) {
  if (gHookCount < gHooks.size() - 1) gHooks[gHookCount++] = c;
}

class Walker : public Component {
  YOLKA_COMPONENT(Walker)
 public:
  Walker() { detail::SpareBuffers<std::vector<int>>::take(path); }
  ~Walker() override { detail::SpareBuffers<std::vector<int>>::keep(path); }

  std::vector<int> path;  // filled by the template, grown while it walks
  int steps = 0;

  void awake() override {
    gHookCount = 0;
    hook('a');
  }
  void onEnable() override {
    hook('e');
    startRoutine(pace());
  }
  void start() override { hook('s'); }
  void update() override {
    if (steps++ == 0) hook('u');
    if (path.size() < 12) path.push_back(steps);
  }
  void onDisable() override { hook('d'); }
  void onDestroy() override { hook('x'); }

 private:
  Routine pace() {
    while (true) co_await wait(0.05f);
  }
};

Template walkerTemplate() {
  return {"Walker", [](GameObject& root) {
            Runtime& rt = root.runtime();
            Walker& w = root.add<Walker>();
            w.path = {1, 2, 3};
            GameObject& body = rt.createObject("Body", &root.transform());
            rt.createObject("Head", &body.transform());
            rt.createObject("Tail", &body.transform());
          }};
}

TEST(Spawn, ACycleOfOneTemplateAllocatesNothingOnceWarmAndEveryCopyIsFresh) {
  TestWorld w;
  const Template t = walkerTemplate();
  auto cycle = [&] {
    GameObject& o = w.rt.instantiate(t, {1.0f, 0.0f, 2.0f});
    w.frames(3);
    w.rt.destroy(o);
    w.frames(1);
  };
  for (int k = 0; k < 20; ++k) cycle();

  // One copy to keep handles to, then many more.
  GameObject& first = w.rt.instantiate(t);
  const Ref<GameObject> oldRoot(first);
  const Ref<Walker> oldWalker(first.get<Walker>());
  const ObjectId oldId = first.id();
  w.frames(2);
  w.rt.destroy(first);
  w.frames(1);

  const long before = detail::gHeapAllocations.load();
  for (int k = 0; k < 300; ++k) cycle();
  EXPECT_EQ(detail::gHeapAllocations.load() - before, 0) << "allocations in 300 spawn cycles";

  EXPECT_FALSE(oldRoot);
  EXPECT_FALSE(oldWalker);
  GameObject& next = w.rt.instantiate(t);
  EXPECT_NE(next.id(), oldId);
  EXPECT_FALSE(oldRoot);  // the new copy does not answer to an old handle
  Walker& fresh = *next.get<Walker>();
  EXPECT_EQ(fresh.steps, 0);
  EXPECT_EQ(fresh.path, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(next.transform().childCount(), 1);
  EXPECT_EQ(next.transform().child(0)->childCount(), 2);
  w.frames(2);
  w.rt.destroy(next);
  w.frames(1);
  EXPECT_STREQ(gHooks.data(), "aesudx");
}

// A falling ball on a floor: a Bullet body, shape and broadphase proxy per copy,
// and contacts while it lives.
TEST(Spawn, ABodyMadeAgainOnceWarmTakesNoHeapBlock) {
  TestWorld w;
  w.rt.module<PhysicsWorld>();
  GameObject& floor = w.rt.createObject("Floor");
  floor.add<BoxCollider>().size = {20.0f, 1.0f, 20.0f};
  const Template ball{"Ball", [](GameObject& root) {
                        root.add<SphereCollider>();
                        root.add<Rigidbody>();
                      }};
  auto cycle = [&] {
    GameObject& o = w.rt.instantiate(ball, {0.0f, 0.6f, 0.0f});
    w.frames(4);
    w.rt.destroy(o);
    w.frames(1);
  };
  for (int k = 0; k < 20; ++k) cycle();
  EXPECT_GT(detail::bulletBlocksKept(), 0u);  // the last ball's blocks, waiting
  const long before = detail::gHeapAllocations.load();
  for (int k = 0; k < 100; ++k) cycle();
  EXPECT_EQ(detail::gHeapAllocations.load() - before, 0) << "allocations in 100 body cycles";
}

// Bullet's blocks themselves: fresh ones are counted, freed ones come back from
// their list, alignment holds, and large ones go straight to the heap.
TEST(Spawn, BulletBlocksAreCountedAndReused) {
  detail::useBulletMemory();
  struct Case {
    size_t size;
    int alignment;
    bool reused;  // a second block of this size right after a free takes no new one
  };
  const Case cases[] = {
      {1, 16, true}, {200, 16, true}, {4000, 16, true}, {64 * 1024, 16, false}, {48, 64, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    void* p = detail::bulletAlloc(c.size, c.alignment);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % static_cast<uintptr_t>(c.alignment), 0u);
    std::memset(p, 0xAB, c.size);
    detail::bulletFree(p);
    const long before = detail::gHeapAllocations.load();
    void* q = detail::bulletAlloc(c.size, c.alignment);
    EXPECT_EQ(detail::gHeapAllocations.load() - before, c.reused ? 0 : 1);
    if (c.reused) {
      EXPECT_EQ(q, p);
    }
    std::memset(q, 0xCD, c.size);
    detail::bulletFree(q);
  }
}

TEST(Spawn, AKeptBufferComesBackEmptyAndHugeOnesAreLetGo) {
  using Bank = detail::SpareBuffers<std::vector<double>>;
  const size_t kept = Bank::kept();
  std::vector<double> a(8, 1.0), huge(Bank::kLargestKeptBytes / sizeof(double) + 1, 1.0), none;
  Bank::keep(a);
  Bank::keep(huge);
  Bank::keep(none);
  EXPECT_EQ(Bank::kept(), kept + 1);  // neither the huge nor the empty one
  std::vector<double> b;
  Bank::take(b);
  EXPECT_TRUE(b.empty());
  EXPECT_GE(b.capacity(), 8u);
  EXPECT_EQ(Bank::kept(), kept);
}

#if defined(__SANITIZE_ADDRESS__)
// A kept buffer stays allocated, but reads as freed until a new list takes it.
TEST(SpawnDeathTest, AStalePointerIntoAKeptBufferIsReported) {
  auto readKept = [] {
    std::vector<long> list(4, 7);
    volatile long* stale = list.data();
    detail::SpareBuffers<std::vector<long>>::keep(list);
    return *stale;
  };
  EXPECT_DEATH(readKept(), "use-after-poison");
}

// A freed Bullet block waits in its list, but reads as freed.
TEST(SpawnDeathTest, AStalePointerIntoAFreedBulletBlockIsReported) {
  detail::useBulletMemory();
  auto readFreed = [] {
    auto* p = static_cast<volatile long*>(detail::bulletAlloc(sizeof(long) * 4, 16));
    p[1] = 7;
    detail::bulletFree(const_cast<long*>(p));
    return p[1];
  };
  EXPECT_DEATH(readFreed(), "use-after-poison");
}
#endif

}  // namespace
}  // namespace yolka::test

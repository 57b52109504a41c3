// Components live in a pool per class: copies of one class lie side by side
// whatever else is made between them, a destroyed one's slot goes to the next
// copy, and the classes a pool does not take (big, over-aligned, made with a
// plain new) still get memory that fits them and goes back where it came from.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

class Counter : public Component {
  YOLKA_COMPONENT(Counter)
 public:
  int ticks = 0;
  void update() override { ++ticks; }
};
class Other : public Component {
  YOLKA_COMPONENT(Other)
 public:
  double value = 1.5;
};
class Big : public Component {
  YOLKA_COMPONENT(Big)
 public:
  char bytes[detail::ComponentPool::kMaxSlotBytes + 1] = {};
};
class alignas(64) Aligned : public Component {
  YOLKA_COMPONENT(Aligned)
 public:
  int ticks = 0;
  void update() override { ++ticks; }
};
class Fussy : public Component {
  YOLKA_COMPONENT(Fussy)
 public:
  Fussy() { throw std::runtime_error("no"); }
};

TEST(Pool, CopiesOfOneClassLieSideBySideAndReuseFreedSlots) {
  TestWorld w;
  detail::ComponentPool& pool = detail::poolOf<Counter>();
  const size_t liveBefore = pool.liveSlots();
  std::vector<Counter*> counters;
  std::vector<GameObject*> objects;
  for (int k = 0; k < 600; ++k) {  // more than one chunk holds
    GameObject& o = w.rt.createObject("o");
    o.add<Other>();  // made in between: must not land among the counters
    counters.push_back(&o.add<Counter>());
    objects.push_back(&o);
  }
  EXPECT_EQ(pool.liveSlots(), liveBefore + 600);
  size_t adjacent = 0;
  for (size_t k = 1; k < counters.size(); ++k)
    if (reinterpret_cast<char*>(counters[k]) - reinterpret_cast<char*>(counters[k - 1]) ==
        static_cast<std::ptrdiff_t>(pool.slotBytes()))
      ++adjacent;
  // Only a chunk boundary breaks the run.
  EXPECT_GE(adjacent, counters.size() - 1 - pool.chunkCount());

  w.frames(2);
  for (Counter* c : counters) EXPECT_EQ(c->ticks, 2);

  const size_t chunks = pool.chunkCount();
  Counter* gone = counters[7];
  const ObjectId goneId = gone->id();
  w.rt.destroy(*objects[7]);
  w.frames(1);
  EXPECT_EQ(Object::resolve(goneId), nullptr);
  EXPECT_EQ(pool.liveSlots(), liveBefore + 599);
  Counter& next = w.rt.createObject("again").add<Counter>();
  EXPECT_EQ(&next, gone);  // the freed slot, not a new one
  EXPECT_EQ(next.ticks, 0);
  EXPECT_NE(Object::resolve(next.id()), nullptr);
  w.frames(1);
  EXPECT_EQ(next.ticks, 1);
  EXPECT_EQ(counters[8]->ticks, 4);

  // A whole world torn down and built again fits in the chunks it had.
  for (size_t k = 0; k < objects.size(); ++k)
    if (k != 7) w.rt.destroy(*objects[k]);
  w.frames(1);
  for (int k = 0; k < 599; ++k) w.rt.createObject("o").add<Counter>();
  EXPECT_EQ(pool.chunkCount(), chunks);
}

TEST(Pool, ClassesOutsideThePoolsAndPlainNewsKeepTheirFitAndTheirHome) {
  TestWorld w;
  GameObject& o = w.rt.createObject("o");
  Big& big = o.add<Big>();
  big.bytes[sizeof(big.bytes) - 1] = 'x';
  Aligned& aligned = o.add<Aligned>();
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&aligned) % 64, 0u);
  w.frames(1);
  EXPECT_EQ(aligned.ticks, 1);
  w.rt.destroy(big);
  w.rt.destroy(aligned);
  w.frames(1);
  EXPECT_EQ(o.get<Big>(), nullptr);
  EXPECT_EQ(o.get<Aligned>(), nullptr);

  // Made outside a game object (a plain new): from a pool of its size, and back to it.
  detail::ComponentPool& sized = detail::poolOfSize(sizeof(Other));
  const size_t live = sized.liveSlots();
  {
    auto loose = std::make_unique<Other>();
    EXPECT_EQ(loose->value, 1.5);
    EXPECT_EQ(sized.liveSlots(), live + 1);
    auto wide = std::make_unique<Aligned>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.get()) % 64, 0u);
  }
  EXPECT_EQ(sized.liveSlots(), live);
}

TEST(Pool, AConstructorThatThrowsGivesItsSlotBack) {
  TestWorld w;
  GameObject& o = w.rt.createObject("o");
  detail::ComponentPool& pool = detail::poolOf<Fussy>();
  EXPECT_THROW(o.add<Fussy>(), std::runtime_error);
  EXPECT_EQ(pool.liveSlots(), 0u);
  EXPECT_EQ(o.components().size(), 1u);  // the transform alone
  w.frames(1);
}

#if defined(__SANITIZE_ADDRESS__)
// The memory stays with the pool, but a freed slot still reads as freed to the sanitizer.
TEST(PoolDeathTest, AComponentUsedAfterItsDestructionIsReported) {
  auto useAfterDestruction = [] {
    TestWorld w;
    GameObject& o = w.rt.createObject("o");
    Counter* c = &o.add<Counter>();
    w.rt.destroy(o);
    w.frames(1);
    volatile int ticks = c->ticks;
    (void)ticks;
  };
  EXPECT_DEATH(useAfterDestruction(), "use-after-poison");
}
#endif

}  // namespace
}  // namespace yolka::test

// Which voice gives way when every one is busy.

#include <gtest/gtest.h>

#include "engine/audio/VoicePool.h"

namespace yolka {
namespace {

// Not placed in space, so only the gain and the keep flag tell these voices apart.
VoiceParams flat(float gain, bool keep = false) {
  VoiceParams p;
  p.gain = gain;
  p.keep = keep;
  return p;
}
// Leaves the gain at its default, so distance alone decides. No listener is given to the pool, and
// x serves as the distance.
VoiceParams placed(float distance) {
  VoiceParams p;
  p.spatial = true;
  p.position = {distance, 0.0f, 0.0f};
  return p;
}

TEST(VoicePoolTest, StealingChoosesTheVoiceHeardLeast) {
  struct Case {
    const char* what;
    std::vector<VoiceParams> busy;  // started in this order, filling the pool
    VoiceParams incoming;
    int expect;  // slot taken, -1 refused
  } cases[] = {
      {"equal sounds: the oldest goes", {flat(1), flat(1), flat(1)}, flat(1), 0},
      {"the quietest goes", {flat(1), flat(0.2f), flat(0.6f)}, flat(1), 1},
      {"a muted voice goes first", {flat(1), flat(1), flat(0)}, flat(0.1f), 2},
      {"the farthest goes", {placed(2), placed(40), placed(5)}, placed(1), 1},
      {"quieter than all: refused", {flat(1), flat(1), flat(1)}, flat(0.5f), -1},
      {"music is never stolen by a passing sound",
       {flat(0.1f, true), flat(0.1f, true), flat(0.1f, true)},
       flat(1),
       -1},
      {"music takes a passing sound's voice first",
       {flat(0.1f, true), flat(1), flat(0.1f, true)},
       flat(1, true),
       1},
      {"music over music: the oldest", {flat(1, true), flat(1, true), flat(1, true)}, flat(1, true), 0},
  };
  // A new pool for each row keeps slot numbers and ages independent. With gains 1, 0.2 and 0.6 a
  // newcomer at 1 takes slot 1; at 0.5 against three voices at 1 it is refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VoicePool pool(3);
    bool stolen = false;
    std::vector<Voice> handles;
    for (const VoiceParams& p : c.busy) {
      const int k = pool.acquire(p, stolen);
      ASSERT_GE(k, 0);
      EXPECT_FALSE(stolen);
      handles.push_back(pool.handle(k));
    }
    EXPECT_EQ(pool.acquire(c.incoming, stolen), c.expect);
    EXPECT_EQ(stolen, c.expect >= 0);
    if (c.expect >= 0) {
      // The handles are in start order while expect is a slot, so this relies on an empty pool
      // handing out slots 0, 1, 2 in turn.
      EXPECT_EQ(pool.slotOf(handles[c.expect]), -1) << "the old handle reads as gone";
    }
  }
}

TEST(VoicePoolTest, HandlesGoStaleWhenReleased) {
  VoicePool pool(2);
  bool stolen = false;
  const Voice a = pool.handle(pool.acquire(flat(1), stolen));
  EXPECT_EQ(pool.slotOf(a), 0);
  pool.release(0);
  EXPECT_EQ(pool.slotOf(a), -1);
  // The index alone cannot tell the two sounds apart, so a handle must carry something more that
  // changes with each use of the slot.
  const Voice b = pool.handle(pool.acquire(flat(1), stolen));
  EXPECT_EQ(b.index, a.index) << "the slot is reused";
  EXPECT_EQ(pool.slotOf(a), -1) << "but the old handle does not come back to life";
  EXPECT_EQ(pool.slotOf(Voice{}), -1);
  // An index beyond the two slots must read as gone, not reach outside the pool.
  EXPECT_EQ(pool.slotOf(Voice{99, 1}), -1);
  EXPECT_EQ(pool.busyCount(), 1);
}

}  // namespace
}  // namespace yolka

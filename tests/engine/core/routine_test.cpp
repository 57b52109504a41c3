#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// Counts passes of a routine that waits in the chosen way.
class Waiter : public Component {
  YOLKA_COMPONENT(Waiter)
 public:
  enum class Mode { Scaled, Unscaled, Frame };
  int passes = 0;
  bool reachedFirstWait = false;

  RoutineId begin(Mode mode, float seconds) { return startRoutine(run(mode, seconds)); }

 private:
  Routine run(Mode mode, float seconds) {
    reachedFirstWait = true;
    while (true) {
      if (mode == Mode::Scaled) co_await wait(seconds);
      if (mode == Mode::Unscaled) co_await waitUnscaled(seconds);
      if (mode == Mode::Frame) co_await nextFrame();
      ++passes;
    }
  }
};

struct RoutineTest : ::testing::Test {
  TestWorld w;
  GameObject& object = w.rt.createObject("o");
  Waiter& waiter = object.add<Waiter>();
};

TEST_F(RoutineTest, StartsEagerlyAndWaitsScaledSeconds) {
  waiter.begin(Waiter::Mode::Scaled, 1.0f);
  EXPECT_TRUE(waiter.reachedFirstWait);
  EXPECT_EQ(waiter.passes, 0);
  w.frames(59);
  EXPECT_EQ(waiter.passes, 0);
  w.frames(1);  // sixty frames of 1/60 s are one second
  EXPECT_EQ(waiter.passes, 1);
  w.seconds(9.0);
  EXPECT_EQ(waiter.passes, 10);  // no drift over many periods
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
  Waiter& other = object.add<Waiter>();
  waiter.begin(Waiter::Mode::Scaled, 0.5f);
  other.begin(Waiter::Mode::Unscaled, 0.5f);
  w.rt.setTimeScale(0.0f);
  w.seconds(2.0);
  EXPECT_EQ(waiter.passes, 0);
  EXPECT_EQ(other.passes, 4);
  w.rt.setTimeScale(1.0f);
  w.seconds(0.5);
  EXPECT_EQ(waiter.passes, 1);

  w.rt.setTimeScale(2.0f);
  w.seconds(1.0);
  EXPECT_EQ(waiter.passes, 5);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  waiter.begin(Waiter::Mode::Frame, 0);
  w.frames(5);
  EXPECT_EQ(waiter.passes, 5);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndDisablingDoesNot) {
  waiter.begin(Waiter::Mode::Frame, 0);
  waiter.setEnabled(false);
  w.frames(3);
  EXPECT_EQ(waiter.passes, 3);  // a disabled component keeps its routines

  object.setActive(false);
  EXPECT_EQ(w.rt.routineCount(), 0u);
  object.setActive(true);
  w.frames(3);
  EXPECT_EQ(waiter.passes, 3);  // they do not come back with the object

  LogCapture log;
  object.setActive(false);
  EXPECT_FALSE(waiter.begin(Waiter::Mode::Frame, 0));
  EXPECT_TRUE(log.contains("routine not started"));
}

TEST_F(RoutineTest, StopRoutineAndDestroyEndThem) {
  const RoutineId id = waiter.begin(Waiter::Mode::Frame, 0);
  waiter.begin(Waiter::Mode::Frame, 0);
  w.frames(1);
  EXPECT_EQ(waiter.passes, 2);
  waiter.stopRoutine(id);
  w.frames(1);
  EXPECT_EQ(waiter.passes, 3);
  w.rt.destroy(object);
  w.frames(1);
  EXPECT_EQ(w.rt.routineCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutine) {
  struct Fragile : Component {
    YOLKA_LOCAL_COMPONENT(Fragile)
   public:
    Ref<GameObject> missing;
    int before = 0, after = 0;
    Routine run() {
      while (true) {
        co_await nextFrame();
        ++before;
        if (before == 2) (void)missing->name();  // throws: the reference is empty
        ++after;
      }
    }
    void reflect(Visitor& v) override { v.field("missing", missing); }
  };
  GameObject& o = w.rt.createObject("fragile");
  Fragile& f = o.add<Fragile>();
  f.missing.bindName("missing");
  waiter.begin(Waiter::Mode::Frame, 0);
  f.startRoutine(f.run());
  LogCapture log;
  w.frames(4);
  EXPECT_EQ(f.before, 2);
  EXPECT_EQ(f.after, 1);
  EXPECT_EQ(waiter.passes, 4);
  EXPECT_EQ(log.lines(), 1);
  // The line names the routine and ends with the fix.
  EXPECT_TRUE(
      log.contains("Fragile on /fragile, routine Fragile::run: missing reference missing; assign "
                   "Fragile.missing in the scene"))
      << log.text();
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
  struct Quitter : Component {
    YOLKA_LOCAL_COMPONENT(Quitter)
   public:
    int steps = 0;
    Routine run() {
      co_await nextFrame();
      ++steps;
      gameObject().setActive(false);  // stops this very routine once it suspends
      co_await nextFrame();
      ++steps;
    }
  };
  Quitter& q = w.rt.createObject("q").add<Quitter>();
  q.startRoutine(q.run());
  w.frames(3);
  EXPECT_EQ(q.steps, 1);
  EXPECT_EQ(w.rt.routineCount(), 0u);
}

}  // namespace
}  // namespace yolka::test

namespace yolka::test {
namespace {

// Writes its name each time its wait ends.
class Caller : public Component {
  YOLKA_COMPONENT(Caller)
 public:
  std::vector<std::string>* log = nullptr;
  RoutineId call(std::string name, float seconds) { return startRoutine(run(std::move(name), seconds)); }

 private:
  Routine run(std::string name, float seconds) {
    while (true) {
      co_await wait(seconds);
      log->push_back(name);
    }
  }
};

// Sleeping routines are kept by due time and by owner; what wakes in one frame still runs in start order.
TEST(RoutineOrder, DueTogetherRunInStartOrderAndStopsReachOnlyTheirOwner) {
  TestWorld w;
  std::vector<std::string> log;
  Caller& a = w.rt.createObject("a").add<Caller>();
  Caller& b = w.rt.createObject("b").add<Caller>();
  a.log = b.log = &log;
  // Frames of 1/60 s: each of these waits ends in the third frame after it began.
  a.call("a-long", 0.05f);  // started first, due last
  b.call("b-short", 0.04f);
  const RoutineId aShort = a.call("a-short", 0.04f);
  w.frames(2);
  EXPECT_TRUE(log.empty());
  w.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a-long", "b-short", "a-short"}));

  log.clear();
  a.stopRoutine(aShort);
  a.stopRoutine(RoutineId{999});  // not a's: nothing happens
  b.stopRoutine(RoutineId{1});    // a's first, asked of b: stays
  w.frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a-long", "b-short"}));
  EXPECT_EQ(w.rt.routineCount(), 2u);

  log.clear();
  b.stopAllRoutines();
  w.frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a-long"}));
  w.rt.destroy(a.gameObject());
  w.frames(1);
  EXPECT_EQ(w.rt.routineCount(), 0u);
}

}  // namespace
}  // namespace yolka::test

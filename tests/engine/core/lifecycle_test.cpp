/*
 * Drives a runtime frame by frame and checks which component hooks run, in what order and in which
 * frame. Recorder components write "label:hook" entries to one shared journal; a test reads it
 * whole to see how hooks interleave, or through entries() to get the labels for a single hook.
 * Tests usually run a frame to get past waking and start, clear the journal, and then make the
 * change they are about. Where order is not the point, small local components count calls or note
 * what they saw.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

using Strings = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is not part of the fixture, so without this a test would see entries left by the
  // one before it.
  void SetUp() override { journal().clear(); }
  TestWorld w;
};

// The label is set after add() returns. Inside a scene or template build that is before awake, but
// on an active object outside a build awake and onEnable have already run without it, so such
// tests clear the journal or do not read those entries.
template <class T>
T& addLabelled(GameObject& o, const char* label) {
  T& c = o.add<T>();
  c.label = label;
  return c;
}

TEST_F(Lifecycle, HooksRunByExecutionOrderThenCreationOrder) {
  // Creation order is scrambled against execution order: by creation alone the result would be
  // late1, mid1, early, mid2, late2. The two mid and two late recorders show that creation order
  // settles ties.
  w.rt.scenes().add(-1, "orders", [](Runtime& rt) {
    addLabelled<LateRecorder>(rt.createObject("a"), "late1");
    addLabelled<Recorder>(rt.createObject("b"), "mid1");
    addLabelled<EarlyRecorder>(rt.createObject("c"), "early");
    addLabelled<Recorder>(rt.createObject("d"), "mid2");
    addLabelled<LateRecorder>(rt.createObject("e"), "late2");
  });
  ASSERT_TRUE(w.rt.scenes().loadNow("orders"));
  const Strings order{"early", "mid1", "mid2", "late1", "late2"};
  EXPECT_EQ(entries("awake"), order);
  EXPECT_EQ(entries("onEnable"), order);
  EXPECT_EQ(journal()[0], "early:awake");
  EXPECT_EQ(journal()[1], "early:onEnable");  // awake and onEnable together, component by component

  journal().clear();
  w.frames(1);
  EXPECT_EQ(entries("start"), order);
  EXPECT_EQ(entries("update"), order);
  EXPECT_EQ(entries("lateUpdate"), order);
  // Within the frame: every start, then every update, then every lateUpdate.
  EXPECT_EQ(journal().front(), "early:start");
  EXPECT_EQ(journal().back(), "late2:lateUpdate");
}

TEST_F(Lifecycle, BuildSetsFieldsBeforeAwake) {
  struct Probe : Component {
    YOLKA_LOCAL_COMPONENT(Probe)
   public:
    int speed = 1;
    // Starts at -1 so that an awake that never ran differs from one that saw the default 1 or the
    // built 7.
    int seenInAwake = -1;
    void awake() override { seenInAwake = speed; }
  };
  // speed is set after add() returns, so awake can see 7 only if instantiate holds it back until
  // the build function is done.
  Template t{"thing", [](GameObject& root) { root.add<Probe>().speed = 7; }};
  GameObject& copy = w.rt.instantiate(t, {1, 2, 3});
  EXPECT_EQ(copy.get<Probe>()->seenInAwake, 7);
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));

  // Outside a build, adding to an active object wakes the component at once.
  Probe& direct = w.rt.createObject("direct").add<Probe>();
  EXPECT_EQ(direct.seenInAwake, 1);
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdateEvenForLateComers) {
  struct Spawner : Component {
    YOLKA_LOCAL_COMPONENT(Spawner)
   public:
    bool spawned = false;
    void update() override {
      if (spawned) return;
      spawned = true;
      runtime().instantiate(Template{"late", [](GameObject& root) { root.add<Recorder>().label = "late"; }});
    }
  };
  w.rt.createObject("spawner").add<Spawner>();
  w.frames(1);
  // Created during update: awake and onEnable now, start and update next frame.
  EXPECT_EQ(journal(), (Strings{"late:awake", "late:onEnable"}));
  w.frames(2);
  EXPECT_EQ(entries("start"), Strings{"late"});
  EXPECT_EQ(entries("update"), (Strings{"late", "late"}));
  // entries() loses the order between different hooks, so this looks in the whole journal for the
  // entry right after start.
  const auto first = std::find(journal().begin(), journal().end(), "late:start");
  EXPECT_EQ(*(first + 1), "late:update");
}

TEST_F(Lifecycle, ActivationAndEnablingDriveOnEnableAndOnDisable) {
  GameObject& parent = w.rt.createObject("parent");
  GameObject& child = w.rt.createObject("child", &parent.transform());
  Recorder& r = addLabelled<Recorder>(child, "r");
  w.frames(1);
  journal().clear();

  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  w.frames(2);
  EXPECT_EQ(journal(), Strings{"r:onDisable"});  // no updates while the parent is off

  journal().clear();
  parent.setActive(true);
  // The component is enabled again by its parent and switched off before a frame runs, so the
  // journal holds the pair and no update.
  r.setEnabled(false);
  w.frames(1);
  EXPECT_EQ(journal(), (Strings{"r:onEnable", "r:onDisable"}));
  journal().clear();
  r.setEnabled(true);
  w.frames(1);
  // Whether a fixed step falls within this one frame depends on the time built up so far, so its
  // entry is dropped before the exact comparison.
  std::erase(journal(), "r:fixedUpdate");
  EXPECT_EQ(journal(), (Strings{"r:onEnable", "r:update", "r:lateUpdate"}));  // start does not run twice
}

TEST_F(Lifecycle, AnInactiveTemplateBuildRunsNoHooksUntilActivated) {
  Template t{"tree", [](GameObject& root) { addLabelled<Recorder>(root, "tree"); }};
  GameObject& copy = w.rt.buildInactive(t);
  w.frames(1);
  EXPECT_TRUE(journal().empty());
  EXPECT_NE(copy.get<Recorder>(), nullptr);
  copy.setActive(true);
  // No frame runs between setActive and this check: activation itself calls awake and onEnable,
  // while start still waits for a frame.
  EXPECT_EQ(journal(), (Strings{"tree:awake", "tree:onEnable"}));
}

struct Killer : Component {
  YOLKA_COMPONENT(Killer)
 public:
  static constexpr int kExecutionOrder = -10;  // runs before its victims
  Ref<GameObject> victim;
  bool victimStillAnswered = false;
  void update() override {
    // Empty during the first frame, before the test sets a victim, and again once the victim is
    // gone, so destroy is asked for once.
    if (!victim) return;
    runtime().destroy(*victim);
    victimStillAnswered = victim && victim->name() == "victim";
  }
};

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredAndSkipsLaterHooks) {
  GameObject& killerObject = w.rt.createObject("killer");
  GameObject& victim = w.rt.createObject("victim");
  addLabelled<Recorder>(victim, "victim");
  GameObject& child = w.rt.createObject("child", &victim.transform());
  addLabelled<Recorder>(child, "child");
  // Added after both recorders, so by creation order they would update first; it is the execution
  // order of -10 that lets the kill come before their updates.
  Killer& killer = killerObject.add<Killer>();
  w.frames(1);
  journal().clear();

  killer.victim = victim;
  Ref<GameObject> childRef = child;
  w.frames(1);
  EXPECT_TRUE(killer.victimStillAnswered);
  // Marked during the killer's update: no more per-frame hooks for the subtree,
  // then onDisable and onDestroy for both at the end of the frame.
  EXPECT_EQ(entries("update"), Strings{});
  EXPECT_EQ(entries("lateUpdate"), Strings{});
  EXPECT_EQ(entries("onDisable"), (Strings{"victim", "child"}));
  EXPECT_EQ(entries("onDestroy"), (Strings{"victim", "child"}));
  EXPECT_FALSE(killer.victim);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(w.rt.findPath("/victim"), nullptr);

  journal().clear();
  w.frames(1);
  EXPECT_TRUE(journal().empty());  // nothing is called twice
}

TEST_F(Lifecycle, DestroyingAComponentAloneKeepsTheObject) {
  GameObject& o = w.rt.createObject("o");
  Recorder& r = addLabelled<Recorder>(o, "r");
  w.frames(1);
  journal().clear();
  w.rt.destroy(r);
  EXPECT_EQ(o.get<Recorder>(), nullptr);  // finds skip what is being destroyed
  w.frames(1);
  EXPECT_EQ(journal(), (Strings{"r:onDisable", "r:onDestroy"}));
  EXPECT_NE(w.rt.findPath("/o"), nullptr);

  LogCapture log;
  // A transform cannot be removed from its object, so the request is refused with a log line.
  w.rt.destroy(o.transform());
  EXPECT_TRUE(log.contains("cannot be destroyed alone"));
}

TEST_F(Lifecycle, DelayedDestroyCountsScaledTime) {
  GameObject& o = w.rt.createObject("o");
  w.rt.destroy(o, 1.0f);
  w.seconds(0.5);
  EXPECT_NE(w.rt.findPath("/o"), nullptr);
  w.rt.setTimeScale(0.0f);
  w.seconds(5.0);
  EXPECT_NE(w.rt.findPath("/o"), nullptr);
  w.rt.setTimeScale(1.0f);
  // 0.5 s before the pause plus 0.6 s now makes 1.1 s of scaled time, past the 1 s delay; the 5 s
  // at scale 0 add nothing.
  w.seconds(0.6);
  EXPECT_EQ(w.rt.findPath("/o"), nullptr);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
  struct Fixed : Component {
    YOLKA_LOCAL_COMPONENT(Fixed)
   public:
    int steps = 0;
    float seenDelta = 0;
    void fixedUpdate() override {
      ++steps;
      // Inside fixedUpdate deltaTime is the fixed step of 0.02 s, not the frame's length; one
      // second of such steps gives the 50 expected below.
      seenDelta = gameTime().deltaTime;
    }
  };
  Fixed& f = w.rt.createObject("f").add<Fixed>();
  w.frames(1);  // start happens after the first frame's fixed steps
  f.steps = 0;
  w.seconds(1.0);
  EXPECT_EQ(f.steps, 50);
  EXPECT_FLOAT_EQ(f.seenDelta, 0.02f);
  w.rt.setTimeScale(0.0f);
  w.seconds(1.0);
  EXPECT_EQ(f.steps, 50);
}

TEST_F(Lifecycle, AHugeTimeScaleRunsAtMostTheCapOfFixedStepsAFrame) {
  struct Fixed : Component {
    YOLKA_LOCAL_COMPONENT(Fixed)
   public:
    int steps = 0;
    void fixedUpdate() override { ++steps; }
  };
  Fixed& f = w.rt.createObject("f").add<Fixed>();
  w.frames(1);
  LogCapture log;
  for (float scale : {1e30f, 3.4e38f}) {
    w.rt.setTimeScale(scale);
    f.steps = 0;
    w.frames(3);
    // Each of the three frames reaches the cap exactly, even at 3.4e38, which is close to the
    // largest float.
    EXPECT_EQ(f.steps, 3 * w.rt.time().maximumFixedSteps) << scale;
  }
  EXPECT_EQ(log.lines(), 1) << log.text();  // said once, not every frame
  EXPECT_TRUE(log.contains("dropped")) << log.text();
  // Back at an ordinary scale, nothing of the dropped catch-up is left over.
  w.rt.setTimeScale(1.0f);
  f.steps = 0;
  // Any time still owed from the huge scales would show here as more than 50 steps.
  w.seconds(1.0);
  EXPECT_EQ(f.steps, 50);
}

TEST_F(Lifecycle, FindsByTagAndTypeWithAndWithoutInactiveObjects) {
  GameObject& a = w.rt.createObject("a");
  a.setTag("mob");
  addLabelled<Recorder>(a, "a");
  GameObject& b = w.rt.createObject("b");
  b.setTag("mob");
  addLabelled<Recorder>(b, "b");
  a.setActive(false);

  EXPECT_EQ(w.rt.findWithTag("mob"), &b);
  std::vector<GameObject*> mobs;
  w.rt.findAllWithTag("mob", mobs);
  EXPECT_EQ(mobs, std::vector<GameObject*>{&b});
  EXPECT_EQ(w.rt.findObjectOfType<Recorder>(), b.get<Recorder>());
  // With inactive objects included the answer is a, created before b; without them the search
  // passes over a and gives b.
  EXPECT_EQ(w.rt.findObjectOfType<Recorder>(true), a.get<Recorder>());
  std::vector<Recorder*> all;
  w.rt.findObjectsOfType(all, true);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(w.rt.findComponentByType("Recorder", false), b.get<Recorder>());
  EXPECT_EQ(w.rt.findWithTag("nobody"), nullptr);
}

// A hook that builds a prefab closes a build scope of its own inside the outer
// one's wake-up: the copy wakes at once, and the checks queued for the outer
// build still wait until every awake of its batch has run.
TEST_F(Lifecycle, AfterBuildChecksWaitForTheWholeBatchWhenAnAwakeBuilds) {
  struct Woken : Component {
    YOLKA_LOCAL_COMPONENT(Woken)
   public:
    bool woke = false;
    void awake() override { woke = true; }
  };
  struct Builder : Component {
    YOLKA_LOCAL_COMPONENT(Builder)
   public:
    bool copyWoke = false;
    void awake() override {
      Template t{"made", [](GameObject& root) { root.add<Woken>(); }};
      copyWoke = runtime().instantiate(t, {0, 0, 0}).get<Woken>()->woke;
    }
  };
  Builder* builder = nullptr;
  Woken* later = nullptr;
  bool laterWokeAtCheck = false;
  {
    Runtime::BuildScope scope(w.rt);
    builder = &w.rt.createObject("builder").add<Builder>();
    // Created after builder, so it is still asleep while builder's awake instantiates its prefab.
    // If closing that inner scope ran the outer scope's checks, laterWokeAtCheck would stay false.
    later = &w.rt.createObject("later").add<Woken>();
    w.rt.afterBuild([&] { laterWokeAtCheck = later->woke; });
  }
  EXPECT_TRUE(builder->copyWoke);
  EXPECT_TRUE(laterWokeAtCheck);
}

}  // namespace
}  // namespace yolka::test

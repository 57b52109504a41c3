/*
 * Steps an Animator in frames of 0.1 s and checks its parameters, states, transitions and events.
 * With no states listed, the animator accepts any name; with a list, it starts in the first state,
 * refuses unknown names and moves on by state length or by transitions. play() changes the state
 * at once, while parameter changes lead to a transition only in the next update. The last test
 * reaches the same methods and parameters through console commands.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace yolka {
namespace {

constexpr float kDt = 0.1f;

struct AnimatorTest : ::testing::Test {
  Runtime rt;
  Animator& make(std::vector<AnimState> states = {}, std::vector<AnimTransition> transitions = {}) {
    // Stays open until make() returns, when both lists are filled in. The tests rely on this: they
    // find the first listed state current, and bad transitions logged, before any frame is
    // stepped.
    Runtime::BuildScope build(rt);
    auto& a = rt.createObject("body").add<Animator>();
    a.states = std::move(states);
    a.transitions = std::move(transitions);
    return a;
  }
  void frames(int n) {
    for (int k = 0; k < n; ++k) rt.step(kDt);
  }
};

TEST_F(AnimatorTest, ParametersReadBackInTheKindLastWritten) {
  Animator& a = make();
  EXPECT_FALSE(a.getBool("opened"));
  EXPECT_EQ(a.getInteger("dance"), 0);  // absent reads as the default
  a.setBool("opened", true);
  a.setInteger("dance", 3);
  a.setInteger("walk", 0);
  EXPECT_TRUE(a.getBool("opened"));
  EXPECT_EQ(a.getInteger("dance"), 3);
  // Written as the integer 0, which reads as false.
  EXPECT_FALSE(a.getBool("walk"));
  a.setBool("opened", !a.getBool("opened"));
  EXPECT_FALSE(a.getBool("opened"));
  // opened, dance and walk: writing a name again replaces its value and adds no entry.
  EXPECT_EQ(a.parameters().size(), 3u);
}

TEST_F(AnimatorTest, FreeFormControllerPlaysAnyNamedState) {
  Animator& a = make();
  EXPECT_EQ(a.currentState(), "");
  EXPECT_TRUE(a.play("kick"));
  EXPECT_EQ(a.currentState(), "kick");
  frames(3);
  EXPECT_TRUE(a.play("kick"));  // a replay starts the state over
  EXPECT_EQ(a.stateTime(), 0.0f);
  // The replay counts as an entry of its own, although the state's name did not change.
  EXPECT_EQ(a.entries(), 2);
}

TEST_F(AnimatorTest, ListedStatesRefuseUnknownNamesAndEndIntoNext) {
  // The fields are name, length in seconds, loop and next state. idle gives only its name and
  // keeps the defaults.
  Animator& a = make({{"idle"}, {"kick", 0.35f, false, "idle"}, {"death", 0.5f, false}});
  EXPECT_EQ(a.currentState(), "idle");  // the first listed state at creation
  LogCapture log;
  EXPECT_FALSE(a.play("kik"));
  EXPECT_EQ(a.currentState(), "idle");
  EXPECT_TRUE(log.contains("no state named 'kik'"));

  a.play("kick");
  // 0.3 s is still short of kick's 0.35 s.
  frames(3);
  EXPECT_EQ(a.currentState(), "kick");
  frames(1);  // 0.4 s > 0.35 s
  EXPECT_EQ(a.currentState(), "idle");

  a.play("death");
  frames(20);
  EXPECT_EQ(a.currentState(), "death");  // no next: it holds its last frame
  EXPECT_GE(a.normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, TransitionsFollowParameters) {
  // A transition lists from, to, parameter, condition and threshold; an empty from matches any
  // current state.
  Animator& a = make({{"closed"}, {"open"}, {"walk0"}, {"walk1"}, {"walk2"}},
                     {{"closed", "open", "opened", AnimCondition::IsTrue},
                      {"open", "closed", "opened", AnimCondition::IsFalse},
                      {"", "walk2", "walk", AnimCondition::Equals, 2.0f},
                      {"walk2", "walk1", "walk", AnimCondition::Less, 2.0f}});
  a.setBool("opened", true);
  EXPECT_EQ(a.currentState(), "closed");  // applied in the animator's update
  frames(1);
  EXPECT_EQ(a.currentState(), "open");
  frames(5);
  // One entry for closed at creation and one for open.
  EXPECT_EQ(a.entries(), 2);  // a condition that stays true does not re-enter
  a.setBool("opened", false);
  frames(1);
  EXPECT_EQ(a.currentState(), "closed");
  a.setInteger("walk", 2);
  frames(1);
  EXPECT_EQ(a.currentState(), "walk2");  // from any state
  a.setInteger("walk", 1);
  frames(1);
  // walk = 1 no longer equals 2, so the any-state rule is out, and being less than 2 it satisfies
  // the rule from walk2.
  EXPECT_EQ(a.currentState(), "walk1");
}

TEST_F(AnimatorTest, TransitionToAnUnlistedStateIsReportedAndNeverFires) {
  // Captures from before make(), because the bad transition is reported at creation and not when
  // it would fire.
  LogCapture log;
  Animator& a = make({{"closed"}, {"open"}}, {{"closed", "opne", "opened", AnimCondition::IsTrue}});
  EXPECT_TRUE(log.contains("names the state 'opne'"));
  a.setBool("opened", true);
  frames(3);
  EXPECT_EQ(a.currentState(), "closed");
}

TEST_F(AnimatorTest, StateEventsFireOncePerPass) {
  AnimState chop{"rubka", 1.0f, true};
  chop.event = "hit";
  chop.eventTime = 0.5f;
  AnimState once{"use", 1.0f, false};
  once.event = "throw";
  once.eventTime = 0.25f;
  Animator& a = make({chop, once});
  std::vector<std::string> raised;
  a.eventRaised.connect([&](const std::string& e) { raised.push_back(e); });
  frames(24);  // 2.4 s of a 1 s loop: events at 0.5 and 1.5
  // The third pass has only reached 0.4 s, short of its event.
  EXPECT_EQ(raised.size(), 2u);
  raised.clear();
  a.play("use");
  frames(30);
  // The state lasts 1 s and does not loop, so holding its end for the other 2 s raises nothing
  // more.
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], "throw");
}

TEST_F(AnimatorTest, FrozenWithTheTimeScale) {
  Animator& a = make({{"idle"}, {"kick", 0.3f, false, "idle"}});
  a.play("kick");
  rt.setTimeScale(0.0f);
  // A full second of frames at scale 0 adds nothing to the state's 0.3 s.
  frames(10);
  EXPECT_EQ(a.currentState(), "kick");
  rt.setTimeScale(1.0f);
  // Four frames, not three: 3 x 0.1 s would land right on the 0.3 s length, where float rounding
  // decides.
  frames(4);
  EXPECT_EQ(a.currentState(), "idle");
}

}  // namespace
}  // namespace yolka

#include <sstream>

#include "app/Console.h"
#include "engine/prefs/PrefStore.h"

namespace yolka {
namespace {

TEST(AnimatorConsole, StateAndParametersAreReachableByName) {
  MemoryPrefStore prefs;
  Runtime rt;
  auto& a = rt.createObject("dancer").add<Animator>();
  // Creates the parameter as an integer, which is what makes the fractional value at the end an
  // error.
  a.setInteger("dance", 1);
  Console console(rt, prefs);
  std::ostringstream out, err;
  EXPECT_EQ(console.execute("call @Animator.play \"kick\"", out, err), Console::Status::Ok) << err.str();
  EXPECT_EQ(console.execute("set @Animator.parameters.dance 3", out, err), Console::Status::Ok) << err.str();
  EXPECT_EQ(a.getInteger("dance"), 3);
  // No frame has been stepped, so the play command took effect at once.
  EXPECT_EQ(console.execute("expect @Animator.currentState == \"kick\"", out, err), Console::Status::Ok)
      << err.str();
  // A fraction is refused for an integer parameter, not rounded.
  EXPECT_EQ(console.execute("set @Animator.parameters.dance 2.5", out, err), Console::Status::Error);
}

}  // namespace
}  // namespace yolka

#include <gtest/gtest.h>

#include "engine/core/Reflect.h"
#include "engine/core/Shared.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

class Boss : public Component, public Shared<Boss> {
  YOLKA_COMPONENT(Boss)
 public:
  int hits = 0;
};

class Needy : public Component {
  YOLKA_COMPONENT(Needy)
 public:
  Ref<Boss> boss;
  int updates = 0;
  int reached = 0;
  void update() override {
    ++updates;
    boss->hits++;  // throws when the handle is empty: ends this update only
    ++reached;
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("boss", boss);
  }
};

TEST(Handles, EmptyOnceTheTargetIsDestroyed) {
  TestWorld w;
  GameObject& o = w.rt.createObject("boss");
  Boss& b = o.add<Boss>();
  Ref<Boss> ref = b;
  Ref<GameObject> objectRef = o;
  Ref<Component> base = ref;  // converts to a base handle
  EXPECT_EQ(ref.get(), &b);
  EXPECT_EQ(base.get(), &b);

  w.rt.destroy(o);
  EXPECT_EQ(ref.get(), &b);  // still answers until the end of the frame
  w.frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(base);
  EXPECT_THROW((void)ref->hits, MissingReferenceError);

  // A new object in the same slot does not bring the old handle back.
  GameObject& again = w.rt.createObject("again");
  EXPECT_NE(again.id(), objectRef.id());
  EXPECT_FALSE(objectRef);
}

TEST(Handles, AMissingReferenceEndsOneHookWithOneNamedLogLine) {
  TestWorld w;
  GameObject& o = w.rt.createObject("needy");
  Needy& first = o.add<Needy>();
  Needy& second = o.add<Needy>();
  GameObject& bossObject = w.rt.createObject("boss");
  second.boss = bossObject.add<Boss>();

  LogCapture log;
  w.frames(3);
  EXPECT_EQ(first.updates, 3);
  EXPECT_EQ(first.reached, 0);
  EXPECT_EQ(second.reached, 3);  // the failing component does not stop the next one
  EXPECT_EQ(log.lines(), 3);
  EXPECT_TRUE(log.contains("Needy on /needy, update: missing reference boss")) << log.text();
}

TEST(Handles, SharedInstanceIsTheLastCreatedAndNeverDangles) {
  TestWorld w;
  EXPECT_EQ(Boss::tryInstance(), nullptr);
  EXPECT_THROW(Boss::instance(), MissingReferenceError);

  GameObject& a = w.rt.createObject("a");
  Boss& first = a.add<Boss>();
  GameObject& b = w.rt.createObject("b");
  Boss& second = b.add<Boss>();
  EXPECT_EQ(&Boss::instance(), &second);

  w.rt.destroy(a);  // not the instance: nothing changes
  w.frames(1);
  EXPECT_EQ(&Boss::instance(), &second);
  (void)first;

  w.rt.destroy(b);
  w.frames(1);
  EXPECT_EQ(Boss::tryInstance(), nullptr);
  try {
    Boss::instance();
    FAIL() << "instance() without a live Boss must throw";
  } catch (const MissingReferenceError& e) {
    EXPECT_STREQ(e.what(), "missing shared instance Boss");
  }
}

TEST(Handles, AssignmentKeepsTheFieldNameAndChecksTypes) {
  TestWorld w;
  GameObject& o = w.rt.createObject("o");
  Needy& n = o.add<Needy>();
  n.boss.bindName("boss");
  n.boss = Ref<Boss>();  // assignment moves the target, not the name
  EXPECT_STREQ(n.boss.name(), "boss");
  RefBase& base = n.boss;
  EXPECT_FALSE(base.assign(&o));  // a game object is not a Boss
  EXPECT_TRUE(base.assign(&o.add<Boss>()));
  EXPECT_TRUE(n.boss);
}

}  // namespace
}  // namespace yolka::test

// Trigger enter / leave through the physics step.

#include "tests/engine/physics/PhysicsFixture.h"

namespace yolka::test {
namespace {

using Lines = std::vector<std::string>;

// Each line in events reads "listener enter other" or "listener exit other", and only objects
// given to logTriggers write any. One meeting of two logged objects therefore gives two lines, and
// one with a single logged side gives one.
struct TriggerTest : PhysicsFixture {
  // A kinematic ball: it moves itself, so it meets static zones.
  SphereCollider& ball(const std::string& name, glm::vec3 pos) {
    SphereCollider& s = collider<SphereCollider>(name, pos);
    s.radius = 0.25f;
    s.gameObject().add<Rigidbody>().isKinematic = true;
    logTriggers(s.gameObject());
    return s;
  }
  // A cube with sides of 2 around the origin, so its faces lie at -1 and +1 on each axis. It has
  // no body of its own, which is why the other side must be a mover.
  BoxCollider& zone(const std::string& name = "Zone") {
    BoxCollider& z = box(name, {0, 0, 0}, glm::vec3(2.0f), true);
    logTriggers(z.gameObject());
    return z;
  }
};

// Records whether each event came inside a fixed step.
class StepWitness : public Component {
  YOLKA_COMPONENT(StepWitness)
 public:
  int outside = 0;
  int seen = 0;
  void onTriggerEnter(Collider&) override { note(); }
  void onTriggerExit(Collider&) override { note(); }
  void note() {
    ++seen;
    // The flag is read inside the handler, as it tells where the call came from only while the
    // call runs.
    if (!gameTime().inFixedStep) ++outside;
  }
};

TEST_F(TriggerTest, PassingThroughAZoneEntersAndLeavesOnBothSidesInTheFixedStep) {
  zone();
  SphereCollider& b = ball("Ball", {-3, 0, 0});
  auto& witness = b.gameObject().add<StepWitness>();
  // The ball goes from x = -3 to +3 in steps of 0.05. With radius 0.25 it reaches the face at -1
  // when its centre is near -1.25 (k = 35) and is clear of the other face past +1.25 (k = 85), so
  // the run covers the approach, the stay and the way out.
  for (int k = 0; k <= 120; ++k) {
    b.transform().setPosition({-3.0f + 0.05f * static_cast<float>(k), 0, 0});
    frames(1);
  }
  EXPECT_EQ(events, (Lines{"Zone enter Ball", "Ball enter Zone", "Zone exit Ball", "Ball exit Zone"}));
  EXPECT_EQ(witness.seen, 2);
  EXPECT_EQ(witness.outside, 0);
}

TEST_F(TriggerTest, ThingsThatNeverMoveNeverMeetButAMoverStandingStillDoes) {
  zone();
  // The crate spans 0.25 to 0.75 on x, well inside the zone, but neither of the two has a body, so
  // no event is due.
  logTriggers(box("Crate", {0.5f, 0, 0}, glm::vec3(0.5f)).gameObject());
  frames(10);
  EXPECT_TRUE(events.empty());

  CharacterController& cc = collider<CharacterController>("Player", {0, 0, 0});
  cc.radius = 0.3f;
  cc.height = 1.0f;
  frames(3);
  // The player was never given to logTriggers, so only the zone's side is written.
  EXPECT_EQ(events, (Lines{"Zone enter Player"}));
}

TEST_F(TriggerTest, EventsOfOneStepComeInCreationOrderLeavesFirst) {
  zone("ZoneA");
  // B1 and B2 lie on top of each other, yet neither is a trigger, so the only pairs are those with
  // the zone.
  SphereCollider& b1 = ball("B1", {0, 0, 0});
  ball("B2", {0, 0, 0});
  frames(3);
  EXPECT_EQ(events, (Lines{"ZoneA enter B1", "B1 enter ZoneA", "ZoneA enter B2", "B2 enter ZoneA"}));
  events.clear();
  b1.transform().setPosition({10, 0, 0});
  // Made with box() and not zone(), so ZoneB is not logged and its meeting with B1 gives one line
  // instead of two.
  box("ZoneB", {10, 0, 0}, glm::vec3(2.0f), true);
  frames(3);
  EXPECT_EQ(events, (Lines{"ZoneA exit B1", "B1 exit ZoneA", "B1 enter ZoneB"}));
}

// Switching either side off while inside gives one leave, to whoever still listens.
TEST_F(TriggerTest, SwitchingOffInsideLeavesOnce) {
  struct Case {
    const char* what;
    std::function<void(Runtime&, Collider& zone, Collider& ball)> act;
    // Who still hears the leave depends on what was switched off. Disabling or destroying a
    // collider leaves its object active, so both sides write; deactivating or destroying the whole
    // object silences that side and only the other one writes.
    Lines expected;
    bool comesBack;  // switching it back on enters again
    std::function<void(Collider& zone, Collider& ball)> undo;
  };
  const Case cases[] = {
      {"disable the ball's collider",
       [](Runtime&, Collider&, Collider& b) { b.setEnabled(false); },
       {"Zone exit Ball", "Ball exit Zone"},
       true,
       [](Collider&, Collider& b) { b.setEnabled(true); }},
      {"deactivate the ball",
       [](Runtime&, Collider&, Collider& b) { b.gameObject().setActive(false); },
       {"Zone exit Ball"},
       true,
       [](Collider&, Collider& b) { b.gameObject().setActive(true); }},
      {"destroy the ball",
       [](Runtime& local, Collider&, Collider& b) { local.destroy(b.gameObject()); },
       {"Zone exit Ball"},
       false,
       nullptr},
      {"destroy the ball's collider",
       [](Runtime& local, Collider&, Collider& b) { local.destroy(b); },
       {"Zone exit Ball", "Ball exit Zone"},
       false,
       nullptr},
      {"disable the zone",
       [](Runtime&, Collider& z, Collider&) { z.setEnabled(false); },
       {"Zone exit Ball", "Ball exit Zone"},
       true,
       [](Collider& z, Collider&) { z.setEnabled(true); }},
      {"deactivate the zone",
       [](Runtime&, Collider& z, Collider&) { z.gameObject().setActive(false); },
       {"Ball exit Zone"},
       true,
       [](Collider& z, Collider&) { z.gameObject().setActive(true); }},
      {"destroy the zone",
       [](Runtime& local, Collider& z, Collider&) { local.destroy(z.gameObject()); },
       {"Ball exit Zone"},
       false,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, since some cases destroy the zone or the ball.
    TestWorld w;
    Runtime& local = w.rt;
    Lines lines;
    // The return type is spelled out because the two returns give different collider types, which
    // a lambda could not deduce to one.
    auto make = [&](const char* name, bool trigger) -> Collider& {
      GameObject& o = local.createObject(name);
      o.add<TriggerLog>().lines = &lines;
      if (trigger) {
        auto& z = o.add<BoxCollider>();
        z.size = glm::vec3(2.0f);
        z.isTrigger = true;
        return z;
      }
      // Only the ball gets a body; it is the mover that lets the pair meet.
      o.add<Rigidbody>().isKinematic = true;
      return o.add<SphereCollider>();
    };
    Collider& zone = make("Zone", true);
    Collider& ball = make("Ball", false);
    w.frames(3);
    ASSERT_EQ(lines, (Lines{"Zone enter Ball", "Ball enter Zone"}));
    lines.clear();
    c.act(local, zone, ball);
    // More frames than one leave needs, so a second leave or a new enter would show up in lines.
    w.frames(10);
    EXPECT_EQ(lines, c.expected);
    EXPECT_EQ(local.module<PhysicsWorld>().overlapCount(), 0u);
    // undo is null for the cases that destroy something, so it may be called only when comesBack
    // is set.
    if (c.comesBack) {
      lines.clear();
      c.undo(zone, ball);
      w.frames(3);
      EXPECT_EQ(lines, (Lines{"Zone enter Ball", "Ball enter Zone"}));
    }
  }
}

// The creature's rule: a thrown thing's collider is switched off in the enter handler.
class SwitchOffVisitor : public Component {
  YOLKA_COMPONENT(SwitchOffVisitor)
 public:
  // Runs while the enter events of the step are still being handed out. The ball must still get
  // its own enter, and then both sides get their leave.
  void onTriggerEnter(Collider& other) override { other.setEnabled(false); }
};

TEST_F(TriggerTest, AColliderSwitchedOffInItsEnterLeavesOnceInTheSameStep) {
  zone().gameObject().add<SwitchOffVisitor>();
  ball("Ball", {0, 0, 0});
  int stepsWithEvents = 0;
  for (int k = 0; k < 10; ++k) {
    // Comparing the count before and after each frame shows how many frames brought events. All
    // four lines have to come in one frame: with the leave a frame later the count would be 2.
    const size_t before = events.size();
    frames(1);
    if (events.size() != before) ++stepsWithEvents;
  }
  EXPECT_EQ(events, (Lines{"Zone enter Ball", "Ball enter Zone", "Zone exit Ball", "Ball exit Zone"}));
  EXPECT_EQ(stepsWithEvents, 1);
}

TEST_F(TriggerTest, ThePartsOfOneCharacterDoNotMeetButMeetOthers) {
  GameObject& player = rt.createObject("Player");
  auto& cc = player.add<CharacterController>();
  cc.radius = 0.3f;
  cc.height = 1.8f;
  logTriggers(player);
  GameObject& body = rt.createObject("Body", &player.transform());
  auto& bodyZone = body.add<CapsuleCollider>();
  // The body's capsule overlaps the controller of its own parent and is a trigger, but the two
  // belong to one character, so no line pairs Player with Body. Both still meet the zone
  // separately.
  bodyZone.isTrigger = true;
  logTriggers(body);
  zone("Zone");
  frames(3);
  EXPECT_EQ(events, (Lines{"Player enter Zone", "Zone enter Player", "Body enter Zone", "Zone enter Body"}));
}

TEST_F(TriggerTest, AChildColliderOfABodyTellsTheBodysObjectToo) {
  zone();
  GameObject& body = rt.createObject("Body");
  body.add<Rigidbody>().isKinematic = true;
  logTriggers(body);
  GameObject& hand = rt.createObject("Hand", &body.transform());
  // Body has no collider of its own; the hand's sphere acts as part of its body. The zone is told
  // once and is given Hand, the collider's object, while Hand and then Body each hear of the zone.
  hand.add<SphereCollider>().radius = 0.2f;
  logTriggers(hand);
  frames(3);
  EXPECT_EQ(events, (Lines{"Zone enter Hand", "Hand enter Zone", "Body enter Zone"}));
}

// A crowd's layer ignores itself: two of it pass through each other unnoticed, and
// each still meets everything else; the rule taken back, they meet again.
TEST_F(TriggerTest, LayersThatIgnoreEachOtherDoNotMeetAsTriggers) {
  constexpr int kCrowd = 8;
  physics().ignoreLayerTriggers(kCrowd, kCrowd);
  EXPECT_TRUE(physics().layerTriggersIgnored(kCrowd, kCrowd));
  EXPECT_FALSE(physics().layerTriggersIgnored(kCrowd, 0));
  zone();
  SphereCollider& a = ball("A", {0, 0, 0});
  SphereCollider& b = ball("B", {0.1f, 0, 0});
  // As triggers 0.1 apart with radius 0.25 they overlap and would meet, so only the layer rule
  // keeps them from doing so.
  a.isTrigger = b.isTrigger = true;
  a.gameObject().setLayer(kCrowd);
  b.gameObject().setLayer(kCrowd);
  frames(3);
  EXPECT_EQ(events, (Lines{"Zone enter A", "A enter Zone", "Zone enter B", "B enter Zone"}));
  events.clear();
  // Neither ball moves after this. Lifting the rule is enough for the overlap that was there
  // already to count as an enter, and the zone, met before, is not entered again.
  physics().ignoreLayerTriggers(kCrowd, kCrowd, false);
  frames(3);
  EXPECT_EQ(events, (Lines{"A enter B", "B enter A"}));
  physics().ignoreLayerTriggers(kCrowd, 40);  // no such layer: a word, and nothing changes
  EXPECT_FALSE(physics().layerTriggersIgnored(kCrowd, kCrowd));
}

}  // namespace
}  // namespace yolka::test

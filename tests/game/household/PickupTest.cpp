// Pickups collected by standing in their zone, and the door a creature opens.

#include "game/household/addGrib.h"
#include "game/player/Door.h"
#include "tests/game/household/Household.h"

namespace yolka::test {
namespace {

struct Pickup : Household {
  GameObject* root = nullptr;
  addGrib* grib = nullptr;
  Image* timer = nullptr;
  GameObject* player1 = nullptr;
  Collider* body = nullptr;

  // Awake waits until the build scope closes, so the references assigned inside it are in place
  // before addGrib starts, and the frame after it lets the components start.
  Pickup() {
    {
      Runtime::BuildScope scope(rt);
      root = &rt.createObject("Grib");
      GameObject& zone = rt.createObject("Zone", &root->transform());
      zone.add<SphereCollider>().isTrigger = true;
      grib = &zone.add<addGrib>();
      grib->id = item::kFlour;
      grib->addCount = 2;
      grib->osnova = *root;
      grib->uiTimer = hidden("CollectTimer");
      timer = &rt.createObject("CollectFill").add<Image>();
      grib->img_timer = *timer;
      player1 = &rt.createObject("Target");
      player1->setTag("Player1");
      body = &player1->add<SphereCollider>();
    }
    frames(1);
  }
  // Sends the trigger event straight to the zone, so where the collider stands plays no part in
  // these tests.
  void enter() { rt.sendTrigger(grib->gameObject(), *body, true); }
  void leave() { rt.sendTrigger(grib->gameObject(), *body, false); }
};

TEST(Pickup, SixSecondsInTheZoneCollectsIt) {
  Pickup p;
  p.enter();
  EXPECT_TRUE(p.shownNamed("/CollectTimer"));
  p.seconds(5.9);
  EXPECT_GT(p.timer->fill(), 0.0f);
  EXPECT_NE(p.rt.findPath("/Grib"), nullptr);
  // 5.9 s and 0.15 s add up to 6.05 s, just past the six. The zone is a child of the root, so
  // p.grib is not read once the root is gone.
  p.seconds(0.15);
  EXPECT_EQ(p.rt.findPath("/Grib"), nullptr);
  EXPECT_EQ(p.inv->counts[item::kFlour], 2);
  EXPECT_TRUE(p.inv->imgs[item::kFlour]->gameObject().activeSelf());
}

TEST(Pickup, LeavingStartsTheTimerAgainFromFull) {
  Pickup p;
  p.enter();
  p.seconds(2.0);
  EXPECT_LT(p.timer->fill(), 0.7f);
  p.leave();
  EXPECT_EQ(p.timer->fill(), 1.0f);
  EXPECT_FALSE(p.shownNamed("/CollectTimer"));
  p.seconds(1.0);  // the step already waiting takes its share once
  // One step takes 0.05 of the fill, which is 0.3 s of the six seconds.
  EXPECT_FLOAT_EQ(p.timer->fill(), 0.95f);
  p.enter();
  // Entering again goes on from 0.95: 19 steps of 0.3 s make 5.7 s, between the 5.5 s checked here
  // and the 5.8 s below.
  p.seconds(5.5);
  EXPECT_NE(p.rt.findPath("/Grib"), nullptr);
  p.seconds(0.3);
  EXPECT_EQ(p.rt.findPath("/Grib"), nullptr);
  EXPECT_EQ(p.inv->counts[item::kFlour], 2);
}

TEST(Pickup, OthersWalkingThroughCollectNothing) {
  Pickup p;
  // The same collider under another tag; the zone answers to Player1.
  p.player1->setTag("Player");
  p.enter();
  p.seconds(7.0);
  EXPECT_NE(p.rt.findPath("/Grib"), nullptr);
  EXPECT_FALSE(p.grib->isTrig);
}

TEST(MobDoor, ACreatureOpensAShutDoorAndLeavesAnOpenOneOpen) {
  Household h;
  Door* door = nullptr;
  triggerMobDoor* zone = nullptr;
  Collider* mob = nullptr;
  {
    Runtime::BuildScope scope(h.rt);
    GameObject& d = h.rt.createObject("Door");
    d.add<Animator>();
    d.add<AudioSource>().clip = Sounds::get("door");
    door = &d.add<Door>();
    GameObject& z = h.rt.createObject("DoorZone");
    z.add<BoxCollider>().isTrigger = true;
    zone = &z.add<triggerMobDoor>();
    zone->doorScript = *door;
    GameObject& m = h.rt.createObject("Bumko");
    m.setTag("mob");
    mob = &m.add<SphereCollider>();
  }
  h.frames(1);
  h.rt.sendTrigger(zone->gameObject(), *mob, true);
  EXPECT_TRUE(door->openBool);
  // A zone that toggled the door would shut it on this second entry.
  h.rt.sendTrigger(zone->gameObject(), *mob, true);
  EXPECT_TRUE(door->openBool);
}

}  // namespace
}  // namespace yolka::test

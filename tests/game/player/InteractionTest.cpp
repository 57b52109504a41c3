// The interaction ray and the doors: reach, the nearest target, the sky, the
// use button; locked doors, their hint, their key and their pair.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "game/player/Door.h"
#include "game/player/InteractionRay.h"
#include "game/player/InventoryScript.h"
#include "game/player/Outline.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// Counts its uses.
class Lamp : public Interactive {
  YOLKA_COMPONENT(Lamp)
 public:
  int uses = 0;
  void Interact() override { ++uses; }
};

// An eye at the origin with the ray on it, and a use button. The button starts switched off, so a
// test that finds it on knows that the ray did it.
struct Interaction : ::testing::Test {
  TestWorld w;
  Runtime& rt = w.rt;
  GameObject* eye = nullptr;
  InteractionRay* ray = nullptr;
  GameObject* button = nullptr;

  void SetUp() override {
    eye = &rt.createObject("Eye");
    button = &rt.createObject("UseButton");
    button->setActive(false);
    ray = &eye->add<InteractionRay>();
    ray->interactionButton = *button;
  }

  // A 1 m cube whose near face is at distance z from the eye (which looks along +z).
  template <class K = Lamp>
  K& usable(const char* name, float z, const char* tag = "Interactive") {
    // The cube is centred half a metre beyond z, which puts its near face at z: for 1.5 the centre
    // is at 2.0 and the ray hits at 1.5.
    GameObject& o = rt.createObject(name);
    o.setTag(tag);
    o.transform().setPosition({0, 0, z + 0.5f});
    o.add<BoxCollider>();
    MeshBuilder b;
    b.box({0, 0, 0}, glm::vec3(1.0f), glm::vec4(1.0f));
    o.add<MeshFilter>().sharedMesh = b.build(name);
    // Create comes after the mesh is set because the outline is built from it. It is hidden again
    // so that a visible outline later can only mean a selection.
    o.add<Outline>().Create();
    o.get<Outline>()->setVisible(false);
    return o.add<K>();
  }
};

TEST_F(Interaction, ReachIsStrictAndTheSkyKeepsTheSelection) {
  Lamp& lamp = usable("Lamp", 1.5f);
  w.frames(1);
  ASSERT_EQ(ray->lastInteractive.get(), &lamp);
  EXPECT_TRUE(lamp.Outlined());
  EXPECT_TRUE(button->activeSelf());
  // The measured distance is used as the reach below, not the literal 1.5, so that the equality
  // case compares two identical floats.
  const float d = ray->hit.distance;
  EXPECT_NEAR(d, 1.5f, 1e-3f);

  ray->maxDistance = d;  // exactly at reach: neither selected nor unselected
  w.frames(1);
  EXPECT_EQ(ray->lastInteractive.get(), &lamp);
  ray->maxDistance = d - 0.01f;
  w.frames(1);
  EXPECT_EQ(ray->lastInteractive.get(), nullptr);
  EXPECT_FALSE(lamp.Outlined());
  EXPECT_FALSE(button->activeSelf());
  // The same reach that kept the lamp selected a moment ago now leaves it unselected: at equality
  // the outcome is whatever the frame before left.
  ray->maxDistance = d;
  w.frames(1);
  EXPECT_EQ(ray->lastInteractive.get(), nullptr) << "at exactly the reach nothing is selected either";

  // Selects the lamp again first, so that the look at the sky has a selection to keep.
  ray->maxDistance = 2.0f;
  w.frames(1);
  eye->transform().setEulerAngles({-90, 0, 0});  // up at the sky
  w.frames(1);
  EXPECT_FALSE(ray->hasHit);
  EXPECT_EQ(ray->lastInteractive.get(), &lamp);
  EXPECT_TRUE(button->activeSelf());
}

TEST_F(Interaction, TheNearestUsableIsChosenAndAnUntaggedOneUnselects) {
  // Both cubes lie on the ray's line, at 1.8 and 0.8. The second tag is accepted as well, in
  // exactly this spelling.
  usable("Far", 1.8f);
  Lamp& near = usable("Near", 0.8f, "friendIneractive");
  w.frames(1);
  EXPECT_EQ(ray->lastInteractive.get(), &near);
  // The near cube still stops the ray once untagged, so the far one behind it is not selected in
  // its place.
  near.gameObject().setTag("Untagged");
  w.frames(1);
  EXPECT_EQ(ray->lastInteractive.get(), nullptr);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(Interaction, UseCallsInteractThenClearsUntilTheNextFrame) {
  Lamp& lamp = usable("Lamp", 1.0f);
  w.frames(1);
  ray->OnInteractionButtonClick();
  EXPECT_EQ(lamp.uses, 1);
  EXPECT_EQ(ray->lastInteractive.get(), nullptr);
  EXPECT_FALSE(lamp.Outlined());
  w.frames(1);
  EXPECT_EQ(ray->lastInteractive.get(), &lamp) << "still in view: selected again";
}

TEST_F(Interaction, AUseWithNothingSelectedEndsWithoutAMessage) {
  w.frames(1);
  // Captured only from here on, so messages from the setup frame do not count.
  LogCapture log;
  rt.guard(*ray, "use", [&] { ray->OnInteractionButtonClick(); });
  EXPECT_EQ(log.text(), "");
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(Interaction, ATaggedObjectWithoutInteractiveEndsTheFrameWithoutACrash) {
  GameObject& o = rt.createObject("Bare");
  o.setTag("Interactive");
  o.transform().setPosition({0, 0, 1.5f});
  o.add<BoxCollider>();
  // The second frame shows that the ray runs again after the frame in which it met the bare
  // object.
  w.frames(2);
  EXPECT_EQ(ray->lastInteractive.get(), nullptr);
}

// ---------------------------------------------------------------- doors

struct Doors : Interaction {
  InventoryScript* inv = nullptr;
  GameObject* hint = nullptr;

  template <class D>
  D& door(const char* name, float z) {
    D& d = usable<D>(name, z);
    // The template keyword is required because the type of d depends on D; without it the angle
    // bracket would be read as less-than.
    auto& anim = d.gameObject().template add<Animator>();
    anim.setBool("opened", false);
    d.gameObject().template add<AudioSource>().clip = Sounds::get("door");
    return d;
  }

  void SetUp() override {
    Interaction::SetUp();
    // No test hands this inventory to a door, so a locked door has to find it by itself.
    inv = &rt.createObject("Inventory").add<InventoryScript>();
    hint = &rt.createObject("Hint");
    hint->setActive(false);
  }
};

TEST_F(Doors, ADoorToggles) {
  Door& d = door<Door>("Door", 1.0f);
  w.frames(1);
  d.Interact();
  EXPECT_TRUE(d.openBool);
  EXPECT_TRUE(d.animator()->getBool("opened"));
  EXPECT_TRUE(d.gameObject().get<AudioSource>()->isPlaying());
  d.openDoor();
  EXPECT_FALSE(d.openBool);
}

TEST_F(Doors, ALockedDoorShowsItsHintForTwoSecondsFromTheFirstRefusal) {
  DoorKey& a = door<DoorKey>("A", 1.0f);
  // A single leaf is its own pair here.
  a.door2 = a;
  a.podskazka = *hint;
  w.frames(1);
  a.Interact();
  EXPECT_TRUE(hint->activeSelf());
  w.seconds(1.0);
  a.Interact();  // a second refusal starts a second routine
  // The refusals come at 0 and 1.0 s, so their routines end at 2.0 and 3.0 s. At 2.05 s only the
  // first has ended; if the second refusal restarted the wait, the hint would still be up.
  w.seconds(1.05);
  EXPECT_FALSE(hint->activeSelf()) << "the first routine to finish hides it";
  EXPECT_FALSE(a.openBool);
}

TEST_F(Doors, TheKeyUnlocksBothLeavesTakesEveryKeyAndOpensNothing) {
  DoorKey& a = door<DoorKey>("A", 1.0f);
  DoorKey& b = door<DoorKey>("B", 5.0f);
  a.door2 = b;
  b.door2 = a;
  a.audKey = *a.gameObject().get<AudioSource>();
  // Three keys, so that taking them all can be told from taking one, which would leave 2.
  inv->counts[item::kKey] = 3;
  w.frames(1);
  inv->currentIndex = item::kKey;
  a.Interact();
  EXPECT_TRUE(a.key);
  EXPECT_TRUE(b.key);
  EXPECT_EQ(inv->counts[item::kKey], 0);
  EXPECT_EQ(inv->currentIndex, item::kEmptyHand);
  EXPECT_FALSE(a.openBool) << "unlocking does not open";
  a.Interact();
  EXPECT_TRUE(a.openBool);
  EXPECT_FALSE(b.openBool) << "the pair opens only on its own use";
}

TEST_F(Doors, OpenedAtStartMirrorsTheParameter) {
  Door& d = door<Door>("Door", 1.0f);
  // Set before the first frame, where the door first runs. Nobody uses the door here, and door()
  // left the animator's parameter false.
  d.openedStart = true;
  w.frames(1);
  EXPECT_TRUE(d.openBool);
}

}  // namespace
}  // namespace yolka::test

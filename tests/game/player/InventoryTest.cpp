// The hand inventory: what a slot tap shows, what a station or a throw takes,
// the kettle's icon, the tray, and slots the scene does not have.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "game/player/InventoryScript.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// A complete inventory with one slot for each item and a thrower beside it. The scene is wired by
// hand, since the script takes its images, texts, hand models and buttons as references.
struct Inventory : ::testing::Test {
  TestWorld w;
  Runtime& rt = w.rt;
  InventoryScript* inv = nullptr;
  RockDrop* thrower = nullptr;
  GameObject* throwButton = nullptr;
  GameObject* noWater = nullptr;
  GameObject* point = nullptr;

  void SetUp() override {
    GameObject& o = rt.createObject("Inventory");
    inv = &o.add<InventoryScript>();
    thrower = &o.add<RockDrop>();
    point = &rt.createObject("ThrowPoint");
    // The point is not rotated, so its forward axis is +z, the direction the throwing test
    // measures.
    point->transform().setPosition({0, 10, 0});
    thrower->point = *point;
    thrower->SpeedAim = 100.0f;
    throwButton = &rt.createObject("Throw");
    noWater = &rt.createObject("NoWater");
    auto& select = rt.createObject("Select").add<AudioSource>();
    select.clip = Sounds::get("click");
    // The lists run in parallel: entry k of each belongs to item k. Pushing to all of them in
    // every pass keeps them aligned, which is why items that cannot be thrown still get an empty
    // template.
    for (int k = 0; k < item::kCount; ++k) {
      GameObject& slot = rt.createObject("Slot" + std::to_string(k));
      inv->imgs.push_back(slot.add<Image>());
      inv->imgsColors.push_back(rt.createObject("Frame", &slot.transform()).add<Image>());
      inv->txts.push_back(rt.createObject("Count", &slot.transform()).add<Text>());
      inv->handObj.push_back(rt.createObject("Hand" + std::to_string(k)));
      inv->hitPrefabs.push_back(item::isThrowable(k) ? thrown() : Template{});
    }
    inv->hit = *thrower;
    inv->hitButton = *throwButton;
    inv->audInvSelect = select;
    inv->iconNoWater = *noWater;
    // One frame lets the script start before a test looks at the slots.
    w.frames(1);
  }

  static Template thrown() {
    return {"Thrown", [](GameObject& root) {
              root.setTag("kamen");
              root.add<BoxCollider>();
              root.add<Rigidbody>();
            }};
  }
  // These three helpers index without a range check, so k must lie between 0 and item::kCount - 1.
  bool shown(int k) { return inv->imgs[static_cast<size_t>(k)]->gameObject().activeSelf(); }
  bool inHand(int k) { return inv->handObj[static_cast<size_t>(k)]->activeSelf(); }
  glm::vec4 frame(int k) { return inv->imgsColors[static_cast<size_t>(k)]->color; }
};

TEST_F(Inventory, StartsEmptyHandedWithEmptySlotsHidden) {
  EXPECT_EQ(inv->currentIndex, item::kEmptyHand);
  for (int k = 0; k < item::kCount; ++k) EXPECT_FALSE(shown(k)) << k;
  inv->addInventory(item::kFlour, 2);
  // No frame runs in between: addInventory has to refresh the slot and its count itself.
  EXPECT_TRUE(shown(item::kFlour));
  EXPECT_EQ(inv->txts[item::kFlour]->text, "2");
}

TEST_F(Inventory, SelectingShowsTheModelTheRedFrameAndTheThrowButtonForThrowablesOnly) {
  struct Case {
    int index;
    bool throwable;
  };
  // Throwable and other items alternate, so the button must change at every step and a stale state
  // cannot pass. No counts are raised first: selecting works on an empty slot too.
  const Case cases[] = {{3, true}, {5, false}, {4, true}, {7, false}, {6, true}, {0, false}};
  for (const Case& c : cases) {
    inv->selectObjectHand(c.index);
    EXPECT_EQ(inv->currentIndex, c.index);
    EXPECT_EQ(throwButton->activeSelf(), c.throwable) << c.index;
    EXPECT_EQ(frame(c.index), InventoryScript::kFrameRed) << c.index;
    for (int k = 0; k < item::kCount; ++k) {
      EXPECT_EQ(inHand(k), k == c.index) << c.index << " / " << k;
      if (k != c.index) {
        EXPECT_EQ(frame(k), InventoryScript::kFrameWhite) << c.index << " / " << k;
      }
    }
  }
}

TEST_F(Inventory, AStationTakingTheLastItemLeavesTheHandEmptyAndTheThrowButtonAsItWas) {
  inv->addInventory(item::kPies, 1);
  inv->selectObjectHand(item::kPies);
  // The count is lowered directly, past addInventory, so the two calls below and the frame after
  // them must bring the slot, the frames and the hand into line.
  inv->counts[item::kPies] -= 1;  // as a station does
  inv->connectInventory();
  inv->clearInventory();
  w.frames(1);
  EXPECT_FALSE(shown(item::kPies));
  EXPECT_EQ(inv->currentIndex, item::kEmptyHand);
  for (int k = 0; k < item::kCount; ++k) {
    EXPECT_FALSE(inHand(k));
    EXPECT_EQ(frame(k), InventoryScript::kFrameWhite);
  }
  // Selecting the pies switched the button on, and emptying the hand does not switch it off.
  EXPECT_TRUE(throwButton->activeSelf());
}

TEST_F(Inventory, ThrowingTheLastPieLaunchesACopyAndEmptiesTheHand) {
  thrower->drop();  // empty hand: nothing
  w.frames(1);
  EXPECT_EQ(rt.findWithTag("kamen"), nullptr);

  inv->addInventory(item::kPies, 1);
  inv->selectObjectHand(item::kPies);
  thrower->drop();
  EXPECT_EQ(inv->counts[item::kPies], 0);
  EXPECT_EQ(inv->currentIndex, item::kEmptyHand);
  // A frame is 1/60 s, shorter than the default fixed step of 0.02 s. Two frames, about 0.033 s,
  // are sure to contain a step, after which the push shows in the velocity.
  w.frames(2);
  GameObject* copy = rt.findWithTag("kamen");
  ASSERT_NE(copy, nullptr);
  EXPECT_GT(copy->get<Rigidbody>()->velocity().z, 1.0f) << "pushed along the point's forward axis";

  inv->currentIndex = item::kPies;  // a hand left holding an empty slot throws nothing
  thrower->drop();
  // The count must stop at 0 and not fall to -1.
  EXPECT_EQ(inv->counts[item::kPies], 0);
}

TEST_F(Inventory, TheEmptyKettleIconFollowsTheWaterEveryFrame) {
  w.frames(1);
  EXPECT_TRUE(noWater->activeSelf());
  // Only the field is set, with no call to the script, so the script has to read it in its own
  // frame.
  inv->water = true;
  w.frames(1);
  EXPECT_FALSE(noWater->activeSelf());
}

TEST_F(Inventory, SlotsTheSceneDoesNotHaveAreRefusedWithoutACrash) {
  // One index lies past the end and one before the start. Asking for the count of a missing slot
  // gives 0 instead of reading outside the list.
  inv->selectObjectHand(42);
  inv->addInventory(-1, 5);
  EXPECT_EQ(inv->currentIndex, item::kEmptyHand);
  EXPECT_EQ(inv->count(42), 0);
}

TEST(Tray, ShowsTheFirstPiesAndClampsAnOverlongCount) {
  TestWorld w;
  auto& tray = w.rt.createObject("Tray").add<trayConnect>();
  for (int k = 0; k < 3; ++k) tray.pirozhki.push_back(w.rt.createObject("Pie" + std::to_string(k)));
  tray.connectPirog(0);
  for (auto& p : tray.pirozhki) EXPECT_FALSE(p->activeSelf());
  // With a count of 2 the pies at 0 and 1 show and the one at 2 stays hidden. The 9 below is cut
  // to the three pies there are.
  tray.connectPirog(2);
  EXPECT_TRUE(tray.pirozhki[1]->activeSelf());
  EXPECT_FALSE(tray.pirozhki[2]->activeSelf());
  tray.connectPirog(9);
  for (auto& p : tray.pirozhki) EXPECT_TRUE(p->activeSelf());
}

}  // namespace
}  // namespace yolka::test

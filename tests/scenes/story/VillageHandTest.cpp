// The things by the road in front of the house, picked up as a player would:
// walking onto each shows its slot with the count (no slot shows while nothing
// is carried), and tapping the slot puts that thing, and only it, in the hand.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Console.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Graphic.h"
#include "game/village/HowToPlay.h"
#include "tests/support/HeadlessScenes.h"

namespace yolka::test {
namespace {

// A pickup's path, the slot it fills, its model's name under Hand, and the count as the label
// writes it.
struct Carried {
  const char* pickup;
  int slot;
  const char* hand;
  const char* count;
};

TEST(VillageHand, EachThingByTheRoadShowsInItsSlotOnceTakenAndInTheHandOnceTapped) {
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  prefs.setInt(HowToPlay::kSeenKey, 1);  // a player who has read how to play
  {
    Runtime rt;
    openHeadlessScenes(rt);
    ASSERT_TRUE(rt.scenes().loadNow("village"));
    Console console{rt, prefs};
    driveFromConsole(console, rt);
    std::ostringstream out, err;
    auto run = [&](const std::string& script) {
      std::istringstream in(script);
      EXPECT_EQ(console.runScript(in, out, err), Console::Status::Ok) << out.str() << err.str();
    };
    auto shown = [&rt](const std::string& path) {
      GameObject* o = rt.findPath(path);
      EXPECT_NE(o, nullptr) << path;
      return o && o->activeInHierarchy();
    };
    run("frames 2\n");
    for (int k = 0; k < 8; ++k)
      EXPECT_FALSE(shown("/Player/HUD/Slots/Slot" + std::to_string(k)))
          << "slot " << k << " shows empty-handed";

    const Carried things[] = {
        {"/Items/Stones", 4, "Stone", "3"}, {"/Items/Pies", 3, "Pie", "2"}, {"/Items/Mugs", 6, "Mug", "2"}};
    for (const Carried& t : things) {
      SCOPED_TRACE(t.pickup);
      GameObject* pickup = rt.findPath(t.pickup);
      ASSERT_NE(pickup, nullptr);
      const glm::vec3 at = pickup->transform().position();
      const std::string slot = "/Player/HUD/Slots/Slot" + std::to_string(t.slot);
      run("set /Player@Transform.position " + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
          std::to_string(at.z) + "\nframes 5\n");
      EXPECT_EQ(rt.findPath(t.pickup), nullptr) << "not taken";
      EXPECT_TRUE(shown(slot));
      if (GameObject* count = rt.findPath(slot + "/Frame/Count/Label")) {
        ASSERT_NE(count->get<Text>(), nullptr);
        EXPECT_EQ(count->get<Text>()->text, t.count);
      } else {
        ADD_FAILURE() << "no count label";
      }
      run("press " + slot + "\nframes 1\n");
      for (const char* model : {"Log", "Firewood", "Flour", "Pie", "Stone", "Kettle", "Mug", "Key"})
        EXPECT_EQ(shown(std::string("/Player/Camera/Hand/") + model), std::string(model) == t.hand) << model;
      EXPECT_TRUE(shown("/Player/HUD/Throw")) << "it is thrown";
    }
  }
  Prefs::use(nullptr);
}

}  // namespace
}  // namespace yolka::test

// The characters' models and what they show: every character prefab builds its
// rig with glowing eyes and runs without an error line; a hit shows on Bumko
// (down on his back, stars, up again) and on Dovan (a spin); a death screams,
// then shows one death screen and the panel; the worn skin recolours Bumko's coat.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/ConsoleCommands.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "game/common/StoredKeys.h"
#include "game/story/CreaturePoses.h"
#include "scenes/Scenes.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Characters.h"
#include "tests/support/HeadlessScenes.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// One prefab and the rig paths it must have. The name goes to PrefabLibrary::make and also becomes
// the test's suffix, so it has to be unique and made of letters, digits or underscores, as gtest
// demands.
struct CharacterCase {
  const char* prefab;
  std::vector<const char*> parts;  // paths under the prefab's root that the poses move
};

class CharacterPrefab : public ::testing::TestWithParam<CharacterCase> {};

// Someone for the creatures to look for, as the player is in a scene.
void playerStandIn(Runtime& rt) {
  GameObject& player = rt.createObject("Player");
  player.setTag("cont");
  rt.createObject("Target", &player.transform()).setTag("Player1");
  // Moved after Target is parented to it, so the child comes along. The rig test builds its
  // creature at the origin, 40 units away.
  player.transform().setPosition({0.0f, 0.0f, -40.0f});
}

// Compares against the material that glow() returns, so one renderer using it anywhere under the
// root is enough; no particular eye is looked for.
bool glows(GameObject& root) {
  std::vector<MeshRenderer*> renderers;
  root.getAllInChildren<MeshRenderer>(renderers, true);
  for (MeshRenderer* r : renderers)
    for (const auto& m : r->sharedMaterials)
      if (m == kit::characters::glow()) return true;
  return false;
}

TEST_P(CharacterPrefab, BuildsItsRigWithGlowingEyesAndRunsWithoutAnErrorLine) {
  const CharacterCase c = GetParam();
  TestWorld w;
  installHeadlessModules(w.rt);
  playerStandIn(w.rt);
  LogCapture log;
  // Counted before the prefab is built, so an error line written during construction fails the
  // test just as one from the 30 frames does.
  const size_t errors = errorLineCount();
  GameObject& root = w.rt.instantiate(PrefabLibrary::make(c.prefab), {0.0f, 0.0f, 0.0f});
  // EXPECT rather than ASSERT, so a single run names every missing part.
  for (const char* p : c.parts) EXPECT_NE(root.transform().find(p), nullptr) << c.prefab << ": " << p;
  EXPECT_TRUE(glows(root)) << c.prefab;
  w.frames(30);
  EXPECT_EQ(errorLineCount(), errors) << log.text();
}

// The lambda turns each prefab name into the test name, for example
// Characters/CharacterPrefab.BuildsItsRigWithGlowingEyesAndRunsWithoutAnErrorLine/Bumko.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterPrefab,
    ::testing::Values(
        CharacterCase{"Bumko",
                      {"Model/Rig/Body/Head", "Model/Rig/Body/ArmL", "Model/Rig/Body/ArmR", "Model/Rig/LegL",
                       "Model/Rig/LegR", "Model/Rig/Body/Head/Stars", "Pirog/Look"}},
        CharacterCase{"Dovan", {"Look", "Look/Tail", "KakaPoint"}},
        CharacterCase{"Dancer", {"Model/Rig/Body/Head", "Model/Rig/Body/ArmL", "Model/Rig/LegR"}},
        CharacterCase{"Walker", {"Model/Rig/Body/Head", "Model/Rig/LegL"}},
        CharacterCase{"Neighbour", {"Model/Rig/Body/ArmR", "Model/Rig/LegL"}},
        CharacterCase{"Lurker", {"Figure/Look"}},
        CharacterCase{"Deer", {"Model/Rig/Body/Head", "Fence", "Presents"}}),
    [](const auto& p) { return std::string(p.param.prefab); });

// story-test as the headless runner builds it, driven through the console.
struct StoryCharacters : ::testing::Test {
  // Declared before rt and console, so it is built first and destroyed last; console is
  // constructed from references to both.
  MemoryPrefStore prefs;
  Runtime rt;
  Console console{rt, prefs};
  std::ostringstream out, err;

  // The store is installed before the scenes open, so preferences read through Prefs from then on
  // come from memory.
  void SetUp() override {
    Prefs::use(&prefs);
    openHeadlessScenes(rt);
  }
  // Tests call this first. A failed ASSERT here returns from load() only, not from the test that
  // called it.
  void load() {
    ASSERT_TRUE(rt.scenes().loadNow("story-test"));
    driveFromConsole(console, rt);
    run("frames 1");
  }
  // gtest runs this before the fixture's members are destroyed, so the global pointer is cleared
  // while prefs still exists.
  void TearDown() override { Prefs::use(nullptr); }

  // out and err keep growing through a test, so a failure prints what the earlier scripts wrote as
  // well.
  void run(const std::string& script) {
    std::istringstream in(script);
    EXPECT_EQ(console.runScript(in, out, err), Console::Status::Ok) << out.str() << err.str();
  }
};

// The checks fall 1.5, 4.5 and 5.5 s after the throw. With a four-second knock-down, the stone has
// to land within about half a second for isLay to be false at 4.5 s, while he is still getting up.
TEST_F(StoryCharacters, AStoneThrownAtBumkoLaysHimOnHisBackWithStarsUntilHeGetsUp) {
  load();
  run("call @InventoryScript.addInventory 4 3\n"
      "set /Bumko@Transform.position 0,0,-35\n"
      "frames 1\n"
      "press /Player/HUD/Slots/Slot4\n"
      "frames 1\n"
      "expect /Bumko@BumkoPose.pose != \"lie\"\n"
      "expect /Bumko/Model/Rig/Body/Head/Stars.active == false\n"
      "press /Player/HUD/Throw\n"
      "wait 1.5\n"
      "expect @AI.isLay == true\n"
      "expect /Bumko@BumkoPose.pose == \"lie\"\n"
      "expect /Bumko@BumkoPose.lieWeight == 1\n"
      "expect /Bumko/Model/Rig/Body/Head/Stars.active == true\n"
      // the knock-down lasts four seconds; then he climbs back up and the stars go
      "wait 3\n"
      "expect @AI.isLay == false\n"
      "expect /Bumko@BumkoPose.pose == \"getup\"\n"
      "expect /Bumko/Model/Rig/Body/Head/Stars.active == false\n"
      "wait 1\n"
      "expect /Bumko@BumkoPose.lieWeight == 0\n");
}

// The trigger command stands in for the throw, so no aim or flight is involved. The spin has to
// outlast two frames and be over 1.2 s later.
TEST_F(StoryCharacters, AMugThrownAtDovanSpinsHim) {
  load();
  run("expect /Dovan@FloatBob.spinning == false\n"
      "trigger enter /Dovan /Props/Mug\n"
      "frames 2\n"
      "expect /Dovan@FloatBob.spinning == true\n"
      "wait 1.2\n"
      "expect /Dovan@FloatBob.spinning == false\n");
}

TEST_F(StoryCharacters, ADeathScreamsShowsOneDeathScreenThenTheDeathPanel) {
  load();
  GameObject* deaths = rt.findPath("/HUD/Deaths");
  ASSERT_NE(deaths, nullptr);
  // Counts the direct children whose own flag is on, whatever the state of Deaths itself. Which
  // screen was picked doesn't matter, only how many.
  auto shownScreens = [&] {
    int n = 0;
    for (Transform* c : deaths->transform().children()) n += c->gameObject().activeSelf() ? 1 : 0;
    return n;
  };
  run("call @AI.deathPlayer\n"
      "frames 2\n"
      "expect /HUD/Screamer.active == true\n"
      "expect /HUD/Screamer@ScreamerFace.shown > 0\n"
      "expect /HUD/DeathPanel.active == false\n");
  const AudioSource* scream = rt.findPath("/HUD/Screamer")->get<AudioSource>();
  ASSERT_NE(scream, nullptr);
  EXPECT_TRUE(scream->isPlaying());
  // The scream comes alone; the death screen must wait until the screamer has gone.
  EXPECT_EQ(shownScreens(), 0);
  run("wait 1.1\nexpect /HUD/Screamer.active == false\nexpect /HUD/DeathPanel.active == false\n");
  EXPECT_EQ(shownScreens(), 1);
  run("wait 2\nexpect /HUD/DeathPanel.active == true\n");
  // The panel joins the death screen and doesn't replace it, so the count stays at one.
  EXPECT_EQ(shownScreens(), 1);
}

// The skin number put in the store and the index of the coat expected from it. The two differ only
// where the fallback to coat 0 applies.
struct SkinCase {
  int skin;
  int worn;
};
class BumkoCoat : public ::testing::TestWithParam<SkinCase> {};

TEST_P(BumkoCoat, TheWornSkinColoursTheCoatAndAnUnknownOneKeepsTheFirst) {
  const SkinCase c = GetParam();
  TestWorld w;
  installHeadlessModules(w.rt);
  // Stored before the prefab is instantiated, so the choice is already there when the skin is
  // first applied.
  w.prefs.setInt(keys::kSkin, c.skin);
  playerStandIn(w.rt);
  LogCapture log;
  GameObject& root = w.rt.instantiate(PrefabLibrary::make("Bumko"));
  w.frames(1);
  const BumkoSkin* skin = root.get<BumkoSkin>();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->worn, c.worn);
  // Without this an empty fur list would let the colour loop pass with nothing checked.
  ASSERT_FALSE(skin->fur.empty());
  for (const auto& r : skin->fur) EXPECT_EQ(r->sharedMaterials[0]->color, skin->colours[size_t(c.worn)]);
  // Works both ways: stored 9 with worn 0 must log the message, stored 2 with worn 2 must not.
  EXPECT_EQ(log.contains("no coat for skin"), c.skin != c.worn);
}

// 9 lies past the coats and -1 below them; both fall back to 0. Stored 0 gives the same coat, but
// without the message.
INSTANTIATE_TEST_SUITE_P(Skins, BumkoCoat,
                         ::testing::Values(SkinCase{0, 0}, SkinCase{2, 2}, SkinCase{3, 3}, SkinCase{9, 0},
                                           SkinCase{-1, 0}));

}  // namespace
}  // namespace yolka::test

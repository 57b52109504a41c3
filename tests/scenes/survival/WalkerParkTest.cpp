// The walker game (scene 4) headless with seed 1.

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "game/common/StoredKeys.h"
#include "game/player/InputState.h"
#include "tests/scenes/survival/SurvivalRun.h"

namespace yolka::test {
namespace {

struct WalkerRun : SurvivalRun {
  WalkerRun() : SurvivalRun("walkers") {}

  double clock() { return number("@TimerMiss.minutes") * 60.0 + number("@TimerMiss.second"); }
  GameObject* nearestWalker() {
    GameObject* best = nullptr;
    float bestD = 1e9f;
    for (GameObject* w : named("Druzhok")) {
      const float d = glm::distance(w->transform().position(), player().transform().position());
      if (d < bestD && w->get<Collider>()->enabled()) {
        bestD = d;
        best = w;
      }
    }
    return best;
  }
};

// Walking into a walker catches it: 1 point, 5 s more on the clock, 5 coins.
TEST(WalkerPark, WalkingIntoAWalkerScoresAndBuysFiveSeconds) {
  WalkerRun park;
  park.run("frames 2\n");
  // The controller walks him where there is one; a stand-in is carried at walking pace.
  InputState* input = park.player().get<InputState>();
  int frames = 0;
  double before = park.clock();
  while (park.number("@spawnDruzhok.schet") == 0 && frames < 40 * 60) {
    before = park.clock();
    GameObject* w = park.nearestWalker();
    ASSERT_NE(w, nullptr);
    park.face(w->transform().position());
    if (input) {
      input->move = {0.0f, 1.0f};
    } else {
      Transform& t = park.player().transform();
      glm::vec3 d = w->transform().position() - t.position();
      d.y = 0.0f;
      if (glm::length(d) > 0.01f) t.setPosition(t.position() + glm::normalize(d) * (4.0f / 60.0f));
    }
    park.frames(1);
    ++frames;
  }
  if (input) input->move = {0.0f, 0.0f};
  ASSERT_LT(frames, 40 * 60) << "never caught a walker";
  const double after = park.clock();
  EXPECT_GE(after - before, 4.0);  // +5, less a countdown tick in the same frame
  EXPECT_LE(after - before, 5.0);
  park.run(
      "expect @spawnDruzhok.schet == 1\nexpect /SurvHUD/Caught/Value/Label.text == \"1\"\n"
      "expect @MoneyController.money == 5\nexpect /SurvHUD/Pirozhok.active == true\n"
      "wait 3.1\nexpect /SurvHUD/Pirozhok.active == false\n");
  EXPECT_EQ(park.errors, 0) << park.errorText;
}

// The thin ice ends the game once; the panel shows the score and the stored best.
TEST(WalkerPark, TheThinIceEndsTheGameWithTheStoredRecord) {
  WalkerRun park;
  park.prefs.setInt(keys::kSurv1, 3);
  park.run("frames 2\nset @spawnDruzhok.schet 2\n");
  park.player().transform().setPosition(park.rt.findPath("/Pond")->transform().position());
  park.run(
      "frames 3\nexpect /Player.active == false\nexpect /SurvHUD/DeathPanel.active == true\n"
      "expect /SurvHUD/DeathPanel/Score/Value/Label.text == \"2\"\n"
      "expect /SurvHUD/DeathPanel/Record/Value/Label.text == \"3\"\n");
  EXPECT_EQ(park.prefs.getInt(keys::kSurv1, 0), 3);
  park.run(
      "press /SurvHUD/DeathPanel/Restart\nframes 2\nexpect /Player.active == true\n"
      "expect @spawnDruzhok.schet == 0\n");
  EXPECT_EQ(park.rt.scenes().active().buildIndex, 4);
  EXPECT_EQ(park.errors, 0) << park.errorText;
}

// At 0:00 the time-up volume appears round the player and ends the game.
TEST(WalkerPark, TheCountdownRunningOutEndsTheGame) {
  WalkerRun park;
  park.run(
      "frames 2\nset @TimerMiss.minutes 0\nset @TimerMiss.second 3\nwait 2.5\n"
      "expect /SurvHUD/DeathPanel.active == false\nwait 1\nexpect /SurvHUD/DeathPanel.active == true\n");
  EXPECT_EQ(park.errors, 0) << park.errorText;
}

}  // namespace
}  // namespace yolka::test

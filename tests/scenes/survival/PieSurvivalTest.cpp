// Pie survival (scene 3) headless with seed 1.

#include <filesystem>
#include <fstream>

#include <glm/geometric.hpp>

#include "engine/nav/NavMeshAgent.h"
#include "game/common/StoredKeys.h"
#include "game/story/Ghost.h"
#include "tests/scenes/survival/SurvivalRun.h"
#include "tests/support/RunYolka.h"

namespace yolka::test {
namespace {

struct PieRun : SurvivalRun {
  PieRun() : SurvivalRun("pies") {}

  std::vector<GameObject*> creatures() const {
    std::vector<GameObject*> all = named("Bumko"), dovans = named("Dovan");
    all.insert(all.end(), dovans.begin(), dovans.end());
    return all;
  }
  // The creatures wait while the player gathers pies: staging, not play.
  void hold(bool still) {
    for (GameObject* b : named("Bumko")) b->get<NavMeshAgent>()->isStopped = still;
    for (GameObject* d : named("Dovan")) d->get<Ghost>()->ghostSpeed = still ? 0.0f : 3.5f;
  }
  void stand(glm::vec3 at) { player().transform().setPosition(at); }
};

TEST(PieSurvival, TheCapRisesByThreeInThirtyFiveSeconds) {
  PieRun pies;
  const double start = pies.number("@swanSurvival.maxCount");
  pies.run("wait 35\n");
  EXPECT_EQ(pies.number("@swanSurvival.maxCount"), start + 3);
  EXPECT_EQ(pies.errors, 0) << pies.errorText;
}

// Pies gathered by standing in their rings and thrown with the throw button
// kill a Bumko; a touch then ends the run, and its best score outlives a
// restart of the scene.
TEST(PieSurvival, PiesKillABumkoAndTheBestScoreOutlivesARestart) {
  PieRun pies;
  pies.run("frames 2\nset @swanSurvival.maxCount 0\n");  // no newcomers while we stage
  pies.hold(true);
  EXPECT_FALSE(pies.flag("/SurvHUD/Throw.active"));
  // The hand, placed under the turned player, throws where he looks.
  const glm::vec3 look = pies.player().transform().forward();
  EXPECT_GT(glm::dot(pies.rt.findPath("/Player/Camera/PieHand")->transform().forward(), look), 0.99f);
  for (int k = 1; k <= 3; ++k) {
    const std::vector<GameObject*> lying = pies.named("Pirog");
    ASSERT_FALSE(lying.empty());
    pies.stand(lying.front()->transform().position());
    pies.run("wait 6.3\n");
    pies.hold(true);
    EXPECT_EQ(pies.number("@deathSurvManager.pirogCount"), k);
  }
  pies.run("expect /SurvHUD/Throw.active == true\nexpect /SurvHUD/Pies/Value/Label.text == \"3\"\n");

  GameObject* bumko = pies.named("Bumko").front();
  const glm::vec3 at = bumko->transform().position();
  // Five metres from him on the side of the open middle of the field.
  glm::vec3 inward = -at;
  inward.y = 0.0f;
  const glm::vec3 away = at + glm::normalize(inward) * 5.0f;
  pies.stand(away);
  pies.face(at);
  const Ref<GameObject> target = *bumko;
  pies.run(
      "frames 2\npress /SurvHUD/Throw\nwait 0.6\npress /SurvHUD/Throw\nwait 0.6\npress /SurvHUD/Throw\n"
      "wait 0.8\n");
  pies.run(
      "expect @swanSurvival.schet == 1\nexpect /SurvHUD/Kills/Value/Label.text == \"1\"\n"
      "expect @deathSurvManager.schet == 1\nexpect @MoneyController.money == 5\n"
      "expect @deathSurvManager.pirogCount == 0\nexpect /SurvHUD/Throw.active == false\n");
  EXPECT_EQ(pies.prefs.getInt(keys::kMoney, 0), 5);
  pies.run("wait 5\n");
  EXPECT_FALSE(target);  // the fallen Bumko is gone

  // The others come for the player standing still.
  pies.hold(false);
  pies.run("set @swanSurvival.maxCount 3\n");
  int frames = 0;
  while (!pies.flag("/SurvHUD/DeathPanel.active") && frames < 90 * 60) {
    pies.frames(30);
    frames += 30;
  }
  ASSERT_LT(frames, 90 * 60) << "nothing caught the player";
  pies.run(
      "expect /Player.active == false\nexpect /SurvHUD/DeathPanel/Score/Value/Label.text == \"1\"\n"
      "expect /SurvHUD/DeathPanel/Record/Value/Label.text == \"1\"\n");
  EXPECT_EQ(pies.prefs.getInt(keys::kSurv, 0), 1);

  // Again: the scene reloads itself by its index and shows the stored best.
  pies.run("press /SurvHUD/DeathPanel/Restart\nframes 2\nexpect @deathSurvManager.schet == 0\n");
  EXPECT_EQ(pies.rt.scenes().active().buildIndex, 3);
  pies.stand(pies.named("Bumko").front()->transform().position());
  pies.run(
      "wait 4\nexpect /SurvHUD/DeathPanel.active == true\n"
      "expect /SurvHUD/DeathPanel/Score/Value/Label.text == \"0\"\n"
      "expect /SurvHUD/DeathPanel/Record/Value/Label.text == \"1\"\n");
  EXPECT_EQ(pies.prefs.getInt(keys::kSurv, 0), 1);
  EXPECT_EQ(pies.errors, 0) << pies.errorText;
}

// Ten minutes of a player standing still on level ground, at ten frames a
// second to keep CI quick: the caps hold every frame, the player dies, and no
// error is written.
TEST(PieSurvival, TenMinutesStandingStillKeepTheCapsAndEndInDeath) {
  PieRun pies;
  bool overCap = false;
  for (int frame = 0; frame < 6001; ++frame) {  // and a frame past the 60th rise at 600 s
    pies.rt.step(0.1f);
    const double cap = pies.number("@swanSurvival.maxCount");
    const double capP = pies.number("@swanSurvival.maxCountP");
    if (double(pies.creatures().size()) > cap || double(pies.named("Pirog").size()) > capP ||
        pies.number("@swanSurvival.count") > cap || pies.number("@swanSurvival.countP") > capP) {
      overCap = true;
      ADD_FAILURE() << "over a cap at frame " << frame;
      break;
    }
  }
  EXPECT_FALSE(overCap);
  EXPECT_EQ(pies.number("@swanSurvival.maxCount"), 2 + 60);
  EXPECT_TRUE(pies.flag("/SurvHUD/DeathPanel.active"));
  EXPECT_FALSE(pies.flag("/Player.active"));
  EXPECT_EQ(pies.errors, 0) << pies.errorText;
}

// The same first line through the executable, as CI's QA scripts run it.
TEST(PieSurvivalExecutable, SceneThreeWithSeedOneRaisesTheCapByThreeIn35Seconds) {
  const RunResult r =
      runYolka("--headless --scene 3 --seed 1 --prefs :memory: --script -",
               "expect @swanSurvival.maxCount == 2\nwait 35\nexpect @swanSurvival.maxCount == 5\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace yolka::test

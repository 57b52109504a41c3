// The walker game stripped to its rules: the player, a countdown, the spawner
// with a stand-in walker that carries the real component, the manager and a
// death volume. Contacts are handed over with Runtime::sendTrigger.

#include <sstream>

#include "engine/physics/CharacterController.h"
#include "game/story/TimerMiss.h"
#include "game/survival/AI_Druzhok.h"
#include "game/survival/SurvBumkoManager.h"
#include "game/survival/spawnDruzhok.h"
#include "tests/game/survival/PieField.h"

namespace yolka::test {
namespace {

// Plays the walker rules in a small built world, with no scene loaded. Each test makes a Park,
// which wires the player, countdown, spawner, manager and death volume together and runs two
// frames so that walkers exist. The test then hands contacts over through enter or lets time pass,
// and reads the counters, texts, stored values and active flags that result. Walkers are built
// from the template here and found again by its name, "Druzhok", so the two must stay the same.
inline Template walkerTemplate() {
  return {"Druzhok", [](GameObject& root) {
            auto& agent = root.add<NavMeshAgent>();
            root.add<BoxCollider>().isTrigger = true;
            root.add<CharacterController>();
            AudioSource& own = audio(root);
            root.add<randomVoiceLizard>().aud = own;
            GameObject& caught = root.runtime().createObject("Caught", &root.transform());
            caught.setActive(false);
            auto& walker = root.add<AI_Druzhok>();
            walker.nav = agent;
            walker.anim = root.add<Animator>();
            walker.deathObj = caught;
          }};
}

struct Park : TestWorld {
  GameObject* playerRoot = nullptr;
  GameObject* body = nullptr;     // "Player"
  GameObject* player1 = nullptr;  // "Player1"
  TimerMiss* timer = nullptr;
  spawnDruzhok* spawner = nullptr;
  Text* txt = nullptr;
  GameObject* pirozhok = nullptr;
  MoneyController* money = nullptr;
  SurvBumkoManager* manager = nullptr;
  GameObject* deathUI = nullptr;
  Text* txtCurr = nullptr;
  Text* txtRecord = nullptr;
  GameObject* volume = nullptr;
  // Kept in creation order, because the tests use a walker's waypoint_index as an index into this
  // list.
  std::vector<GameObject*> waypoints;

  explicit Park(int walkers = 2, int points = 3) {
    // A fixed seed makes the random choices repeat from run to run.
    rt.random().setSeed(1);
    {
      // All references below are filled in while this scope is open, and it closes before the
      // first frame runs.
      Runtime::BuildScope scope(rt);
      playerRoot = &object("Player", {0.0f, 0.0f, -200.0f});
      playerRoot->setTag("cont");
      body = &object("Body", {0.0f, 0.0f, -200.0f}, playerRoot);
      // The two child tags have separate jobs: "Player1" catches walkers, while "Player" is the
      // body that the death volume answers to.
      body->setTag("Player");
      body->add<CapsuleCollider>();
      player1 = &object("Target", {0.0f, 1.0f, -200.0f}, playerRoot);
      player1->setTag("Player1");
      player1->add<SphereCollider>();

      GameObject& clock = object("Countdown");
      timer = &clock.add<TimerMiss>();
      // The timed waits in a single test add up to about 5 s at most, so a one-minute countdown
      // does not run out during a test.
      timer->minutes = 1.0f;
      timer->minutes_txt = object("Min").add<Text>();
      timer->second_txt = object("Sec").add<Text>();
      GameObject& finish = object("Finish");
      finish.setActive(false);
      timer->finishKT = finish;

      GameObject& m = object("Money");
      money = &m.add<MoneyController>();
      money->txtMoney = object("Coins").add<Text>();

      for (int k = 0; k < points; ++k) {
        GameObject& w = object("Waypoint" + std::to_string(k), {30.0f * k, 0.0f, 40.0f});
        w.setTag("waypoint");
        waypoints.push_back(&w);
      }
      pirozhok = &object("Pirozhok");
      pirozhok->setActive(false);
      GameObject& s = object("Spawner");
      spawner = &s.add<spawnDruzhok>();
      spawner->druzhok = walkerTemplate();
      spawner->timer = *timer;
      spawner->maxCount = walkers;
      spawner->txt = txt = &object("Score").add<Text>();
      spawner->pirozhok = *pirozhok;

      deathUI = &object("DeathPanel");
      deathUI->setActive(false);
      GameObject& end = object("End");
      manager = &end.add<SurvBumkoManager>();
      manager->deathUI = *deathUI;
      manager->controller = *playerRoot;
      manager->txt_curr = txtCurr = &object("Curr").add<Text>();
      manager->txt_record = txtRecord = &object("Record").add<Text>();
      volume = &object("DeathVolume", {0.0f, 0.0f, 100.0f});
      volume->add<BoxCollider>().isTrigger = true;
      volume->add<deathTrigger>();
    }
    frames(2);  // the spawner's start, then the walkers' own
  }

  GameObject& object(std::string name, glm::vec3 pos = glm::vec3(0.0f), GameObject* parent = nullptr) {
    GameObject& g = rt.createObject(std::move(name), parent ? &parent->transform() : nullptr);
    g.transform().setPosition(pos);
    return g;
  }
  std::vector<GameObject*> walkers() const {
    std::vector<GameObject*> out;
    // An object marked for destruction can still be in the list, so it is skipped to count the
    // living walkers only.
    for (auto& g : rt.objects())
      if (!g->destroying() && g->name() == "Druzhok") out.push_back(g.get());
    return out;
  }
  // The other object must carry a collider, since it is dereferenced here; Body has a capsule and
  // Target a sphere.
  void enter(GameObject& target, GameObject& other) { rt.sendTrigger(target, *other.get<Collider>(), true); }
};

TEST(Walkers, ACatchScoresAddsFiveSecondsPaysAndStopsTheWalkerForGood) {
  Park p;
  GameObject& w = *p.walkers().front();
  AI_Druzhok& walker = *w.get<AI_Druzhok>();
  // Read just before the contacts. No frame runs until the comparison below, so the countdown
  // cannot move in between and the difference is the bonus alone.
  const float before = p.timer->second;
  p.enter(w, *p.body);  // only the tag "Player1" catches
  EXPECT_EQ(p.spawner->schet, 0);
  p.enter(w, *p.player1);
  EXPECT_TRUE(walker.nav->isStopped);
  EXPECT_EQ(walker.anim->currentState(), "death");
  EXPECT_FALSE(w.get<BoxCollider>()->enabled());
  EXPECT_FALSE(w.get<CharacterController>()->enabled());
  EXPECT_FALSE(w.get<randomVoiceLizard>()->enabled());
  EXPECT_FALSE(w.get<AudioSource>()->enabled());
  EXPECT_TRUE(walker.deathObj->activeSelf());
  EXPECT_EQ(p.spawner->schet, 1);
  EXPECT_EQ(p.txt->text, "1");
  EXPECT_FLOAT_EQ(p.timer->second, before + 5.0f);
  EXPECT_TRUE(p.pirozhok->activeSelf());
  // The count falls from 2 to 1 at the catch itself, while the caught walker's object is still
  // there.
  EXPECT_EQ(p.spawner->count, 1);
  EXPECT_EQ(p.money->money, 5);
  EXPECT_EQ(p.prefs.getInt(keys::kMoney, 0), 5);

  p.frames(2);
  const float dist = walker.distCurrWayp;
  // If the walker still measured its target, moving that target this far would change distCurrWayp
  // within the next two frames.
  p.waypoints[size_t(walker.waypoint_index)]->transform().setPosition({500.0f, 0.0f, 500.0f});
  p.frames(2);
  EXPECT_EQ(walker.distCurrWayp, dist);  // a stopped walker no longer heads anywhere
  // The Ref turns false once the object is destroyed. The plain references w and walker must not
  // be used after the wait below.
  const Ref<GameObject> gone = w;
  p.seconds(3.0);
  EXPECT_FALSE(gone);
  EXPECT_FALSE(p.pirozhok->activeSelf());
  p.seconds(2.0);  // replaced within 5 s
  EXPECT_EQ(p.walkers().size(), 2u);
  EXPECT_EQ(p.spawner->count, 2);
}

TEST(Walkers, ThePiePictureGoesThreeSecondsAfterTheFirstOfTwoCatches) {
  Park p;
  p.enter(*p.walkers()[0], *p.player1);
  p.seconds(1.0);
  // The list is read afresh, so index 1 is the second walker only because the one caught a second
  // ago has not been removed yet.
  p.enter(*p.walkers()[1], *p.player1);
  // This brings the time to 2.9 s after the first catch, and the next wait to 3.1 s. Had the
  // second catch restarted the three seconds, the picture would stay up until 4.0 s and the last
  // check would fail.
  p.seconds(1.9);
  EXPECT_TRUE(p.pirozhok->activeSelf());
  p.seconds(0.2);
  EXPECT_FALSE(p.pirozhok->activeSelf());
  EXPECT_EQ(p.spawner->schet, 2);
  EXPECT_EQ(p.money->money, 10);
}

TEST(Walkers, NewTargetsNeverTakeWaypointLast) {
  Park p(1, 3);
  // With every waypoint at one spot, the walker is near all of them whichever it heads for, so it
  // can keep choosing new targets without walking.
  for (GameObject* w : p.waypoints) w->transform().setPosition({0.0f, 0.0f, 0.0f});
  GameObject& w = *p.walkers().front();
  w.get<NavMeshAgent>()->setEnabled(false);  // stands still among the waypoints
  w.transform().setPosition({1.0f, 0.0f, 0.0f});
  AI_Druzhok& walker = *w.get<AI_Druzhok>();
  std::set<int> picked;
  for (int k = 0; k < 200; ++k) {
    p.frames(1);
    picked.insert(walker.waypoint_index);
  }
  // Index 0 must be missing although it is as near as the others, and both remaining indices must
  // turn up within the 200 frames.
  EXPECT_EQ(picked, (std::set<int>{1, 2}));
}

TEST(Walkers, WithOnlyWaypointLastTheWalkerKeepsItsTargetAndSaysSoOnce) {
  // Capturing starts before Park is built, because the constructor already runs the walker's first
  // frames and the message may come there.
  LogCapture log;
  Park p(1, 1);  // the walker starts at the one waypoint
  p.seconds(1.0);
  EXPECT_EQ(p.walkers().front()->get<AI_Druzhok>()->waypoint_index, 0);
  int said = 0;
  std::istringstream lines(log.text());
  // Each line holding the text adds one, so this counts lines.
  for (std::string line; std::getline(lines, line);) said += line.find("waypoint_last") != std::string::npos;
  EXPECT_EQ(said, 1) << log.text();
}

// An empty stored means that the key is absent before the game ends. A storedAfter of -1 means
// that it is still absent afterwards, as -1 is the default passed to getInt.
struct EndCase {
  std::optional<int> stored;
  int catches;
  int storedAfter;
  const char* shown;
};
class WalkerEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(WalkerEnd, TheDeathVolumeEndsTheGameAndKeepsTheBestScore) {
  const EndCase c = GetParam();
  Park p;
  // Written after Park has run its first frames, so the manager has to read the record when the
  // game ends and not when it starts.
  if (c.stored) p.prefs.setInt(keys::kSurv1, *c.stored);
  // The score is set directly, which spares the test nine or so staged catches and keeps the cases
  // independent of the spawner.
  p.spawner->schet = c.catches;
  p.enter(*p.volume, *p.player1);  // only the body tagged "Player" ends it
  EXPECT_FALSE(p.deathUI->activeSelf());
  p.enter(*p.volume, *p.body);
  EXPECT_FALSE(p.playerRoot->activeSelf());
  EXPECT_TRUE(p.deathUI->activeSelf());
  EXPECT_EQ(p.manager->schet, c.catches);
  EXPECT_EQ(p.txtCurr->text, std::to_string(c.catches));
  EXPECT_EQ(p.txtRecord->text, c.shown);
  EXPECT_EQ(p.prefs.getInt(keys::kSurv1, -1), c.storedAfter);
  EXPECT_EQ(p.prefs.getInt(keys::kSurv, -1), -1);  // the pie game's record is another key
}

// An equal score leaves 3 in place, 4 replaces 2, and 1 leaves 9 both stored and shown. With no
// record and no catches, nothing is written and the panel shows "0".
INSTANTIATE_TEST_SUITE_P(Cases, WalkerEnd,
                         ::testing::Values(EndCase{3, 3, 3, "3"}, EndCase{2, 4, 4, "4"},
                                           EndCase{9, 1, 9, "9"}, EndCase{std::nullopt, 0, -1, "0"}));

}  // namespace
}  // namespace yolka::test

// Quest counters and the checks that read them, the objective marker, the
// pickup spawner and the small zones of the map.

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/household/QuestChecks.h"
#include "game/household/QuestCounters.h"
#include "game/household/TriggerZones.h"
#include "game/household/Waypoint.h"
#include "game/household/spawnGrib.h"
#include "tests/game/household/Household.h"

namespace yolka::test {
namespace {

// Counts lines that hold the text, not occurrences: two matches in one line add 1. A last line
// without a newline still counts, because end falls back to the text's size, and an empty log
// gives 0. For "a\nb" start goes 0, 2, 4 and the loop ends.
int linesWithText(const LogCapture& log, std::string_view what) {
  int n = 0;
  size_t start = 0;
  const std::string& t = log.text();
  while (start < t.size()) {
    size_t end = t.find('\n', start);
    if (end == std::string::npos) end = t.size();
    n += std::string_view(t).substr(start, end - start).find(what) != std::string_view::npos;
    start = end + 1;
  }
  return n;
}

struct Map : TestWorld {
  GameObject& object(const std::string& name, bool active = true) {
    GameObject& o = rt.createObject(name);
    o.setActive(active);
    return o;
  }
  // The tag doubles as the object's name. The sphere collider is what enter() and leave() send,
  // and they dereference it unchecked, so a visitor has to come from here or carry one of its own.
  GameObject& body(const char* tag) {
    GameObject& o = object(tag);
    o.setTag(tag);
    o.add<SphereCollider>();
    return o;
  }
  // Makes a counter with the text and sound it uses on a count, on an object named after its type.
  // countUI, GALKA and el_finish stay unset; a test that drives such a counter to completion wires
  // them itself.
  template <class C>
  C& counter(int target) {
    GameObject& o = object(std::string(C::staticTypeName()));
    C& c = o.add<C>();
    c.target_count = target;
    c.txt_schet = object("Count").add<Text>();
    auto& a = o.add<AudioSource>();
    a.clip = Sounds::get("pickup");
    c.aud = a;
    return c;
  }
  void enter(Component& zone, GameObject& who) {
    rt.sendTrigger(zone.gameObject(), *who.get<SphereCollider>(), true);
  }
  void leave(Component& zone, GameObject& who) {
    rt.sendTrigger(zone.gameObject(), *who.get<SphereCollider>(), false);
  }
};

// Runs one script against three counter types that share these fields without needing a common
// base. The Map is local to the call, so instance() at the end is compared with a counter from a
// fresh world.
template <class C>
void checkedCounterCompletesOnTheExactCount() {
  SCOPED_TRACE(C::staticTypeName());
  Map m;
  C& c = m.counter<C>(3);
  GameObject& count = m.object("CountUI");
  GameObject& tick = m.object("Galka", false);
  c.countUI = count;
  c.GALKA = tick;
  c.addGrib();
  c.addGrib();
  EXPECT_FALSE(c.complete);
  EXPECT_TRUE(count.activeSelf());
  c.addGrib();
  EXPECT_TRUE(c.complete);
  EXPECT_FALSE(count.activeSelf());
  EXPECT_TRUE(tick.activeSelf());
  // Hidden by hand, so that a second completion would give itself away by showing the tick again.
  tick.setActive(false);
  c.addGrib();  // counts on, with no second completion
  EXPECT_EQ(c.schet, 4);
  EXPECT_EQ(c.txt_schet->text, "4");
  EXPECT_FALSE(tick.activeSelf());
  EXPECT_TRUE(c.aud->isPlaying());
  EXPECT_EQ(&C::instance(), &c);
}

TEST(QuestCounter, CompletesOnceOnTheExactTargetAndCountsOn) {
  checkedCounterCompletesOnTheExactCount<SchechikGribov>();
  checkedCounterCompletesOnTheExactCount<SchetchiKey>();
  checkedCounterCompletesOnTheExactCount<SchetParrot>();

  // These two have no countUI or GALKA set here: the garland shows its completion through
  // el_finish, and the rides through the flag alone.
  Map m;
  auto& garland = m.counter<ELECTRICAL>(2);
  GameObject& lit = m.object("Lit", false);
  garland.el_finish = lit;
  garland.addGrib();
  EXPECT_FALSE(lit.activeSelf());
  garland.addGrib();
  EXPECT_TRUE(lit.activeSelf());
  auto& rides = m.counter<Attraction>(1);
  rides.addGrib();
  EXPECT_TRUE(rides.complete);
}

// The deer's scene with the objects it shows or hides. The counters get no countUI or GALKA, so
// tests set complete directly instead of counting up with addGrib().
struct Deer : Map {
  SchetParrot* parrots = nullptr;
  SchechikGribov* mushrooms = nullptr;
  OlenManager* deer = nullptr;
  // These have no initial value; the constructor assigns all of them before a test can read one.
  GameObject *task1, *task2, *presents, *task3, *keyUI, *fence, *finish, *player1;

  // Without the key counter the scene lacks a SchetchiKey, which lets a test check that the rest
  // of the quest still works.
  explicit Deer(bool withKeyCounter = false) {
    Runtime::BuildScope scope(rt);
    parrots = &counter<SchetParrot>(1);
    mushrooms = &counter<SchechikGribov>(1);
    if (withKeyCounter) counter<SchetchiKey>(1);
    deer = &object("Deer").add<OlenManager>();
    // The chain runs from right to left: the fixture's pointer is set first, and the deer's field
    // is then set from it.
    deer->zadanie1Comolete = task1 = &object("Task1", false);
    deer->zadanie2Comolete = task2 = &object("Task2", false);
    deer->podarky = presents = &object("Presents", false);
    deer->zadanie3 = task3 = &object("Task3", false);
    deer->keyUI = keyUI = &object("KeyUI", false);
    deer->ograda = fence = &object("Fence");
    deer->kt_Finish = finish = &object("Finish", false);
    player1 = &body("Player1");
  }
};

TEST(DeerQuest, EachFinishedTaskShowsItsPartOnEntry) {
  Deer d;
  // The numbers run against the order of the counters: mushrooms show the second task and the
  // presents, parrots the first task.
  d.mushrooms->complete = true;
  d.enter(*d.deer, *d.player1);
  EXPECT_FALSE(d.task1->activeSelf());
  EXPECT_TRUE(d.task2->activeSelf());
  EXPECT_TRUE(d.presents->activeSelf());
  EXPECT_FALSE(d.task3->activeSelf());
  EXPECT_TRUE(d.fence->activeSelf());

  d.parrots->complete = true;
  // A finished counter shows nothing by itself; the deer reads the flags when the player enters,
  // so a new entry is needed.
  d.enter(*d.deer, *d.player1);
  EXPECT_TRUE(d.task1->activeSelf());
  EXPECT_TRUE(d.task3->activeSelf());
  EXPECT_TRUE(d.keyUI->activeSelf());
  EXPECT_FALSE(d.fence->activeSelf());
  EXPECT_FALSE(d.finish->activeSelf());  // no key counter in this scene
}

TEST(DeerQuest, TheKeyCounterDoneShowsTheFinishAndOpensTheKeyDoor) {
  Deer d(true);
  DoorManager* gate = nullptr;
  GameObject *shut = nullptr, *open = nullptr, *hintZone = nullptr, *hint = nullptr;
  {
    Runtime::BuildScope scope(d.rt);
    gate = &d.object("Gate").add<DoorManager>();
    gate->door1 = shut = &d.object("Shut");
    gate->doorOpen = open = &d.object("Open", false);
    gate->HINTtrigger = hintZone = &d.object("HintZone");
    gate->HINT = hint = &d.object("Hint");
  }
  // First entry with the right tag but the key counter unfinished: the door has to stay shut.
  d.enter(*gate, *d.player1);
  EXPECT_TRUE(shut->activeSelf());
  // Reaches the counter built by Deer(true); with the default argument there would be none in the
  // scene.
  SchetchiKey::instance().complete = true;
  d.enter(*d.deer, *d.player1);
  EXPECT_TRUE(d.finish->activeSelf());
  // Now the keys are done but the tag is wrong. With the entry before, this shows that the door
  // needs both conditions.
  d.enter(*gate, d.body("Player"));
  EXPECT_TRUE(shut->activeSelf());
  d.enter(*gate, *d.player1);
  EXPECT_FALSE(shut->activeSelf());
  EXPECT_TRUE(open->activeSelf());
  EXPECT_FALSE(hintZone->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
}

TEST(DeerQuest, WithoutItsCountersTheDeerDoesNothingButLog) {
  Map m;
  OlenManager* deer = nullptr;
  GameCompleteChek* check = nullptr;
  {
    Runtime::BuildScope scope(m.rt);
    deer = &m.object("Deer").add<OlenManager>();
    check = &m.object("Check").add<GameCompleteChek>();
    check->finish = m.object("Finish", false);
  }
  // Capturing begins after the scope has closed, so the counts below cover the entry and the
  // thirty frames.
  LogCapture log;
  m.enter(*deer, m.body("Player1"));
  m.frames(30);
  EXPECT_EQ(linesWithText(log, "SchetParrot"), 1) << log.text();  // one line per entry
  // One line over thirty frames: the check reports the lack once and does not repeat it on each
  // frame.
  EXPECT_EQ(linesWithText(log, "GameCompleteChek"), 1) << log.text();
}

TEST(GameComplete, ShowsTheFinishOnceMushroomsAndAttractionAreDone) {
  Map m;
  GameObject* finish = nullptr;
  SchechikGribov* mushrooms = nullptr;
  Attraction* rides = nullptr;
  {
    Runtime::BuildScope scope(m.rt);
    mushrooms = &m.counter<SchechikGribov>(1);
    // Completing this counter hides countUI and shows GALKA, so both are wired before addGrib() is
    // called.
    mushrooms->countUI = m.object("CountUI");
    mushrooms->GALKA = m.object("Galka", false);
    rides = &m.counter<Attraction>(2);
    finish = &m.object("Finish", false);
    m.object("Check").add<GameCompleteChek>().finish = *finish;
  }
  mushrooms->addGrib();
  // One ride of two, so the mushrooms are done and the rides are not; the frames that follow give
  // the check time to show the finish wrongly.
  rides->addGrib();
  m.frames(2);
  EXPECT_FALSE(finish->activeSelf());
  rides->addGrib();
  m.frames(1);
  EXPECT_TRUE(finish->activeSelf());
}

// ---------------------------------------------------------------- marker

struct Marker : Map {
  GameObject* marker = nullptr;
  Waypoint* way = nullptr;
  GameObject* player = nullptr;
  GameObject* goal = nullptr;
  Camera* cam = nullptr;

  // Builds a canvas with the marker on it, a Distance text below the marker, and a goal 50 units
  // ahead of the player and the camera. distanceText and iconImg are not assigned here although
  // the tests read them; Waypoint fills them from the marker's own objects. The closing frame
  // brings text, position and alpha up to date before a test looks.
  Marker() {
    {
      Runtime::BuildScope scope(rt);
      GameObject& hud = object("HUD");
      hud.add<RectTransform>();
      hud.add<Canvas>();
      marker = &rt.createObject("Marker", &hud.transform());
      marker->add<RectTransform>();
      marker->add<Image>();
      marker->add<CanvasGroup>();
      GameObject& text = rt.createObject("Distance", &marker->transform());
      text.add<RectTransform>();
      text.add<Text>();
      player = &object("Player");
      goal = &object("Goal");
      goal->transform().setPosition({0.0f, 0.0f, 50.0f});
      GameObject& eye = object("Camera");
      cam = &eye.add<Camera>();
      way = &marker->add<Waypoint>();
      way->player = player->transform();
      way->target = goal->transform();
      way->cam = *cam;
      way->closeEnoughDist = 3.0f;
    }
    frames(1);
  }
  float alpha() const { return marker->get<CanvasGroup>()->alpha; }
};

TEST(ObjectiveMarker, VisibleUpTo130MetresAndTransparentBeyond) {
  Marker m;
  EXPECT_EQ(m.way->distanceText->text, "50.0M");
  // The limit is inclusive: exactly 130 is still opaque, and 130.01 is already transparent, with
  // no gradual fade between.
  m.goal->transform().setPosition({0.0f, 0.0f, 130.0f});
  m.frames(1);
  EXPECT_EQ(m.alpha(), 1.0f);
  m.goal->transform().setPosition({0.0f, 0.0f, 130.01f});
  m.frames(1);
  EXPECT_EQ(m.alpha(), 0.0f);
  m.way->search = false;
  // At 10 units a searching marker would be opaque, so an alpha that stays 0 shows that distance
  // no longer drives it.
  m.goal->transform().setPosition({0.0f, 0.0f, 10.0f});
  m.frames(1);
  EXPECT_EQ(m.alpha(), 0.0f);  // not faded while not searching
}

TEST(ObjectiveMarker, SitsOverTheTargetAndHidesWhenItIsBehind) {
  Marker m;
  auto* rect = m.marker->get<RectTransform>();
  const glm::vec2 canvas = rect->canvas()->size();
  EXPECT_NEAR(rect->anchoredPosition.x, canvas.x / 2, 1.0f);  // straight ahead: mid-screen
  EXPECT_NEAR(rect->anchoredPosition.y, canvas.y / 2, 1.0f);
  m.goal->transform().setPosition({10.0f, 0.0f, 50.0f});
  m.frames(1);
  EXPECT_GT(rect->anchoredPosition.x, canvas.x / 2 + 10.0f);  // to the right
  EXPECT_TRUE(m.way->iconImg->enabled());

  // Behind the camera the icon and text are disabled, yet the distance is still written: 20 units
  // back reads 20.0M.
  m.goal->transform().setPosition({0.0f, 0.0f, -20.0f});
  m.frames(1);
  EXPECT_FALSE(m.way->iconImg->enabled());
  EXPECT_FALSE(m.way->distanceText->enabled());
  EXPECT_EQ(m.way->distanceText->text, "20.0M");
}

TEST(ObjectiveMarker, HidesWhileThePlayerIsHiddenByADeath) {
  Marker m;
  // Checks that the icon is on beforehand, so that finding it off below means a change and not a
  // marker that had never shown.
  ASSERT_TRUE(m.way->iconImg->enabled());
  m.player->setActive(false);
  m.goal->transform().setPosition({0.0f, 0.0f, 1.0f});  // close enough, but no one is there to arrive
  m.frames(2);
  // Waypoint sits on the marker, so this has to hold before m.way is read; an arrival would have
  // removed both.
  ASSERT_NE(m.rt.findPath("/HUD/Marker"), nullptr);
  EXPECT_FALSE(m.way->iconImg->enabled());
  EXPECT_FALSE(m.way->distanceText->enabled());
}

TEST(ObjectiveMarker, GoesWhenThePlayerArrivesOrTheTargetIsGone) {
  {
    Marker m;
    // Just inside the closeEnoughDist of 3.0, which counts as arriving and removes the marker.
    m.goal->transform().setPosition({0.0f, 0.0f, 2.9f});
    m.frames(2);
    EXPECT_EQ(m.rt.findPath("/HUD/Marker"), nullptr);
  }
  // destr decides what losing the target does: the marker stays with false and is removed with
  // true.
  for (bool destr : {false, true}) {
    Marker m;
    m.way->destr = destr;
    m.rt.destroy(*m.goal);
    m.frames(2);
    EXPECT_EQ(m.rt.findPath("/HUD/Marker") == nullptr, destr);
  }
}

// ---------------------------------------------------------------- spawner and zones

TEST(PickupSpawner, OneUnrotatedCopyAtEveryWaypoint) {
  Map m;
  {
    Runtime::BuildScope scope(m.rt);
    for (float x : {1.0f, 5.0f, 9.0f}) {
      GameObject& w = m.object("Point");
      w.setTag("waypoint");
      w.transform().setPosition({x, 0.0f, 2.0f});
      // Turned on purpose: a spawner that copied the waypoint's rotation would fail the identity
      // check below.
      w.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    }
    // drova is a name with a function that fills the new object. The empty function leaves a bare
    // object, found again by its name.
    m.object("Spawner").add<spawnGrib>().drova = {"Grib", [](GameObject&) {}};
  }
  m.frames(1);
  std::vector<GameObject*> copies;
  for (auto& o : m.rt.objects())
    if (o->name() == "Grib") copies.push_back(o.get());
  ASSERT_EQ(copies.size(), 3u);
  // Indexing relies on objects() listing in creation order and on the spawner going through the
  // waypoints in theirs, so the middle copy belongs to x = 5.
  EXPECT_EQ(copies[1]->transform().position(), glm::vec3(5.0f, 0.0f, 2.0f));
  // glm::quat takes w first, so 1, 0, 0, 0 is the identity rotation.
  EXPECT_EQ(copies[1]->transform().rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(m.rt.findObjectOfType<spawnGrib>()->waypoint.size(), 3u);
}

TEST(Zones, ShowAndHideByTheirOwnTag) {
  Map m;
  GameObject& p = m.body("Player");
  GameObject& p1 = m.body("Player1");
  GameObject& a = m.object("A", false);
  GameObject& b = m.object("B", false);

  auto& hint = m.object("HintZone").add<HintTrigger>();
  hint.obj = a;
  // The wrong tag goes in first, while the object is still hidden; afterwards a zone that ignored
  // tags could not be told apart.
  m.enter(hint, p);
  EXPECT_FALSE(a.activeSelf());
  m.enter(hint, p1);
  EXPECT_TRUE(a.activeSelf());
  m.leave(hint, p1);
  EXPECT_FALSE(a.activeSelf());

  auto& near = m.object("Near").add<otcr11>();
  near.obj = b;
  m.enter(near, p1);
  EXPECT_FALSE(b.activeSelf());
  m.enter(near, p);
  EXPECT_TRUE(b.activeSelf());
  m.leave(near, p);
  EXPECT_FALSE(b.activeSelf());

  // Both objects were left hidden by the zones above, so this single entry has to show the two of
  // them.
  auto& open = m.object("Open").add<otcr>();
  open.obj = {a, b};
  m.enter(open, p);
  EXPECT_TRUE(a.activeSelf() && b.activeSelf());

  auto& button = m.object("TableZone").add<lepkaTriggerButton>();
  GameObject& butt = m.object("Butt", false);
  button.butt = butt;
  m.enter(button, p1);
  EXPECT_TRUE(butt.activeSelf());
  m.leave(button, p1);
  EXPECT_FALSE(butt.activeSelf());
}

TEST(Zones, FirstVisitOnlyShowsItsObjectsOnce) {
  Map m;
  GameObject& p1 = m.body("Player1");
  GameObject& a = m.object("A", false);
  auto& once = m.object("Once").add<otcrPlayer>();
  once.otcr = {a};
  m.enter(once, m.body("Player"));
  // The wrong visitor does not use up the first visit: ACTIVE is still set for Player1.
  EXPECT_TRUE(once.ACTIVE);
  m.enter(once, p1);
  EXPECT_TRUE(a.activeSelf());
  // Hidden by hand, so that a second showing would be noticed.
  a.setActive(false);
  m.enter(once, p1);
  EXPECT_FALSE(a.activeSelf());
}

}  // namespace
}  // namespace yolka::test

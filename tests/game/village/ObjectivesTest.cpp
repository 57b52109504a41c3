// The objective line reads its steps from text: steps latch in order, an alert
// takes the line and the marker while it holds, the marker and the line always
// name the same entry, hints show once a scene and only the first few times on
// a store, and a malformed line is logged and left out without losing the rest.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/household/Waypoint.h"
#include "game/village/Objectives.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// A flag the entries can read, as a station's reflected field.
class Flag : public Component {
  YOLKA_COMPONENT(Flag)
 public:
  bool on = false;
  float amount = 5.0f;
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("on", on);
    v.field("amount", amount);
  }
};

struct Guide : TestWorld {
  GameObject* player = nullptr;
  GameObject* a = nullptr;      // a pickup 20 m ahead
  GameObject* b = nullptr;      // a station 40 m ahead, with the flag
  GameObject* beast = nullptr;  // what an alert points at
  GameObject* hint = nullptr;
  Flag* flag = nullptr;
  Waypoint* way = nullptr;
  Objectives* goals = nullptr;

  explicit Guide(const char* text) {
    Runtime::BuildScope scope(rt);
    GameObject& hud = rt.createObject("HUD");
    hud.add<RectTransform>();
    hud.add<Canvas>();
    GameObject& marker = rt.createObject("Marker", &hud.transform());
    marker.add<RectTransform>();
    marker.add<Image>();
    marker.add<CanvasGroup>();
    GameObject& distance = rt.createObject("Distance", &marker.transform());
    distance.add<RectTransform>();
    distance.add<Text>();
    player = &rt.createObject("Player");
    GameObject& eye = rt.createObject("Camera");
    way = &marker.add<Waypoint>();
    way->player = player->transform();
    way->cam = eye.add<Camera>();
    a = &rt.createObject("A");
    a->transform().setPosition({0.0f, 0.0f, 20.0f});
    b = &rt.createObject("B");
    b->transform().setPosition({0.0f, 0.0f, 40.0f});
    flag = &b->add<Flag>();
    beast = &rt.createObject("Beast");
    beast->transform().setPosition({100.0f, 0.0f, 0.0f});
    GameObject& line = rt.createObject("Line", &hud.transform());
    line.add<RectTransform>();
    hint = &rt.createObject("Hint", &hud.transform());
    hint->add<RectTransform>();
    hint->setActive(false);
    goals = &rt.createObject("Guide").add<Objectives>();
    goals->marker = *way;
    goals->player = player->transform();
    goals->panel = line;
    goals->line = line.add<Text>();
    goals->hintBox = *hint;
    goals->hintText = hint->add<Text>();
    goals->parse(text, "test.objectives");
  }
  std::string key() const { return goals->currentKey(); }
  Transform* target() const { return way->target.get(); }
  void walkTo(glm::vec3 p) {
    player->transform().setPosition(p);
    frames(1);
  }
};

constexpr const char* kNight =
    "# a comment, then a blank line\n"
    "\n"
    "alert run /Beast when near /Beast 10\n"
    "step take /A until gone /A\n"
    "step work /B until is /B@Flag.on\n"
    "step last - until below /B@Flag.amount 1\n";

TEST(Objectives, StepsLatchInOrderAndTheMarkerPointsWhereTheLineSays) {
  Guide g(kNight);
  g.frames(1);
  EXPECT_EQ(g.key(), "take");
  EXPECT_EQ(g.target(), &g.a->transform());
  EXPECT_TRUE(g.goals->panel->activeSelf());
  // Work on the station before the pickup is gone: the line keeps to the order.
  g.flag->on = true;
  g.frames(1);
  EXPECT_EQ(g.key(), "take");
  g.flag->on = false;
  g.a->setActive(false);
  g.frames(1);
  EXPECT_EQ(g.key(), "work");
  EXPECT_EQ(g.target(), &g.b->transform());
  // The pickup coming back does not undo a step once done.
  g.a->setActive(true);
  g.flag->on = true;
  g.frames(1);
  EXPECT_EQ(g.key(), "last");
  EXPECT_EQ(g.target(), nullptr);  // "-": a step with no place
  g.flag->amount = 0.5f;
  g.frames(1);
  EXPECT_EQ(g.key(), "");
  EXPECT_FALSE(g.goals->panel->activeSelf());  // nothing left to say
}

TEST(Objectives, AnAlertTakesTheLineAndTheMarkerWhileItHolds) {
  Guide g(kNight);
  g.frames(1);
  g.walkTo({95.0f, 0.0f, 0.0f});
  EXPECT_EQ(g.key(), "run");
  EXPECT_EQ(g.target(), &g.beast->transform());
  g.walkTo({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(g.key(), "take");
  EXPECT_EQ(g.target(), &g.a->transform());
  // A gone target cannot be pointed at, so its alert gives way.
  g.walkTo({95.0f, 0.0f, 0.0f});
  g.beast->setActive(false);
  g.frames(1);
  EXPECT_EQ(g.key(), "take");
}

TEST(Objectives, AHintShowsOnceAScenePausesWithTheGameAndStopsAfterItsTimes) {
  const char* text = "hint close 2 when near /A 5\n";
  MemoryPrefStore store;  // one store over three scenes
  for (int scene = 0; scene < 3; ++scene) {
    Guide g(text);
    Prefs::use(&store);
    g.frames(1);
    EXPECT_FALSE(g.hint->activeSelf());
    g.rt.setTimeScale(0.0f);  // a pause or the how-to card: the hint waits
    g.walkTo({0.0f, 0.0f, 18.0f});
    EXPECT_FALSE(g.hint->activeSelf());
    g.rt.setTimeScale(1.0f);
    g.frames(1);
    EXPECT_EQ(g.hint->activeSelf(), scene < 2) << "scene " << scene;
    EXPECT_EQ(g.goals->hintText->text, scene < 2 ? "close" : "");
    g.seconds(Objectives::kHintSeconds + 0.1);
    EXPECT_FALSE(g.hint->activeSelf());
    // Away and back again in the same scene: no second showing.
    g.walkTo({0.0f, 0.0f, 0.0f});
    g.walkTo({0.0f, 0.0f, 18.0f});
    EXPECT_FALSE(g.hint->activeSelf());
    Prefs::use(&g.prefs);
  }
  EXPECT_EQ(store.getInt(hintCountKey("close")), 2);
}

TEST(Objectives, AMalformedLineIsLoggedWithItsNumberAndTheRestStillLoads) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"walk a /A until gone /A", "is not step, alert or hint"},
      {"step", "no text key"},
      {"step a", "no target"},
      {"step a /A gone /A", "expected 'until'"},
      {"step a /A until", "a condition is missing"},
      {"step a /A until sing /A", "is not a condition"},
      {"step a /A until near /A far", "needs other arguments"},
      {"step a /A until has dragon", "needs other arguments"},
      {"step a /A until gone /A or gone /B", "expected 'and'"},
      {"hint a many when gone /A", "how many times"},
      {"hint a 0 when gone /A", "how many times"},
      {"step a /A until gone \"/A", "unterminated"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Guide g((std::string(c.line) + "\nstep good /B until gone /B\n").c_str());
    EXPECT_TRUE(log.contains("test.objectives:1")) << c.line << "\n" << log.text();
    EXPECT_TRUE(log.contains(c.says)) << c.line << "\n" << log.text();
    ASSERT_EQ(g.goals->entries().size(), 1u) << c.line;
    EXPECT_EQ(g.goals->entries()[0].key, "good");
  }
}

TEST(Objectives, PathsThatNameNothingAreLoggedOnceAndReadAsMissing) {
  LogCapture log;
  Guide g(
      "step first /Nowhere until gone /Nowhere\n"
      "step second /A until is /B@Flag.nothing\n");
  g.frames(3);
  // A missing object is gone: the first step is passed; an unknown field never holds.
  EXPECT_EQ(g.key(), "second");
  EXPECT_TRUE(log.contains("/Nowhere names nothing")) << log.text();
  EXPECT_TRUE(log.contains("/B@Flag.nothing is not a bool or number field")) << log.text();
  EXPECT_FALSE(log.contains("error")) << log.text();
}

}  // namespace
}  // namespace yolka::test

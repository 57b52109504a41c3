// The objective marker follows the night's stops in order: reached, hidden or
// destroyed stops are passed, a far one holds the marker, the end clears it.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/household/Waypoint.h"
#include "game/village/ObjectiveTrail.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

struct Trail : TestWorld {
  GameObject* player = nullptr;
  std::vector<GameObject*> stops;
  Waypoint* way = nullptr;
  ObjectiveTrail* trail = nullptr;

  Trail() {
    Runtime::BuildScope scope(rt);
    GameObject& hud = rt.createObject("HUD");
    hud.add<RectTransform>();
    hud.add<Canvas>();
    GameObject& marker = rt.createObject("Marker", &hud.transform());
    marker.add<RectTransform>();
    marker.add<Image>();
    marker.add<CanvasGroup>();
    GameObject& text = rt.createObject("Distance", &marker.transform());
    text.add<RectTransform>();
    text.add<Text>();
    player = &rt.createObject("Player");
    GameObject& eye = rt.createObject("Camera");
    way = &marker.add<Waypoint>();
    way->player = player->transform();
    way->cam = eye.add<Camera>();
    for (int k = 0; k < 3; ++k) {
      GameObject& s = rt.createObject("Stop" + std::to_string(k));
      s.transform().setPosition({0.0f, 0.0f, 20.0f * float(k + 1)});
      stops.push_back(&s);
    }
    trail = &rt.createObject("Trail").add<ObjectiveTrail>();
    trail->marker = *way;
    trail->player = player->transform();
    for (GameObject* s : stops) trail->stops.push_back(*s);
  }
  Transform* target() const { return way->target.get(); }
};

TEST(ObjectiveTrail, LeadsFromStopToStopAndClearsAtTheEnd) {
  Trail t;
  t.frames(1);
  EXPECT_EQ(t.target(), &t.stops[0]->transform());
  // Far from the first stop, the marker stays on it.
  t.player->transform().setPosition({0.0f, 0.0f, 10.0f});
  t.frames(1);
  EXPECT_EQ(t.trail->current(), 0);
  // Within reach: on to the next.
  t.player->transform().setPosition({0.0f, 0.0f, 18.0f});
  t.frames(1);
  EXPECT_EQ(t.target(), &t.stops[1]->transform());
  // A hidden stop (picked up) is passed without going there, and so is a destroyed one.
  t.stops[1]->setActive(false);
  t.rt.destroy(*t.stops[2]);
  t.frames(2);
  EXPECT_EQ(t.trail->current(), 3);
  EXPECT_EQ(t.target(), nullptr);
  // Going back to a passed stop does not bring the marker back.
  t.player->transform().setPosition({0.0f, 0.0f, 20.0f});
  t.frames(1);
  EXPECT_EQ(t.target(), nullptr);
}

}  // namespace
}  // namespace yolka::test

// Footsteps follow the floor: boards inside a floor's box (turned with its
// object), snow everywhere else and on a floor that is switched off.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/player/Footsteps.h"
#include "tests/game/player/PlayerRig.h"

namespace yolka::test {
namespace {

struct Footsteps : PlayerRig {
  FootstepSurface* surface = nullptr;
  FloorSurface* bridge = nullptr;

  void SetUp() override {
    PlayerRig::SetUp();
    // A house floor 10 x 8 at the origin's east, and a bridge 4 wide, 18 long, turned to run along x.
    GameObject& house = rt.createObject("House");
    house.transform().setPosition({20.0f, 0.0f, 0.0f});
    auto& boards = house.add<FloorSurface>();
    boards.center = {0.0f, 1.5f, 0.0f};
    boards.size = {10.0f, 3.0f, 8.0f};
    GameObject& deck = rt.createObject("Bridge");
    deck.transform().setPosition({-30.0f, 0.0f, 0.0f});
    deck.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    bridge = &deck.add<FloorSurface>();
    bridge->center = {0.0f, 1.0f, 0.0f};
    bridge->size = {4.0f, 2.0f, 18.0f};
    surface = &root->add<FootstepSurface>();
    surface->controller = *fpc;
    surface->woodSteps = {Sounds::get("step_wood_1"), Sounds::get("step_wood_2")};
    w.frames(1);
  }
  void standAt(glm::vec3 p) {
    root->transform().setPosition(p);
    w.frames(1);
  }
};

TEST_F(Footsteps, BoardsInsideAFloorsTurnedBoxAndSnowOutsideIt) {
  struct Case {
    glm::vec3 at;
    Surface expected;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, Surface::Snow},    // out in the open
      {{20.0f, 0.0f, 0.0f}, Surface::Wood},   // in the house
      {{24.9f, 0.0f, 3.9f}, Surface::Wood},   // its far corner
      {{25.2f, 0.0f, 0.0f}, Surface::Snow},   // just outside its wall
      {{20.0f, 3.2f, 0.0f}, Surface::Snow},   // over its roof
      {{-38.0f, 0.3f, 0.0f}, Surface::Wood},  // at the bridge's end, along x once turned
      {{-30.0f, 0.3f, 8.0f}, Surface::Snow},  // beside it, where it would be unturned
  };
  for (const Case& c : cases) {
    standAt(c.at);
    EXPECT_EQ(surface->underfoot(), c.expected) << c.at.x << "," << c.at.y << "," << c.at.z;
    EXPECT_EQ(fpc->stepsAudio.front()->name(), c.expected == Surface::Wood ? "step_wood_1" : "step_snow_1");
  }
}

TEST_F(Footsteps, AFloorSwitchedOffIsSnowAgain) {
  standAt({-30.0f, 0.3f, 0.0f});
  EXPECT_EQ(surface->underfoot(), Surface::Wood);
  bridge->setEnabled(false);
  w.frames(1);
  EXPECT_EQ(surface->underfoot(), Surface::Snow);
  EXPECT_EQ(fpc->stepsAudio.size(), 1u);
}

}  // namespace
}  // namespace yolka::test

/*
 * Checks that Slozhnost shows the level stored under "sl" in its drop-down and writes back only
 * levels 0 to 4. The fixture builds one object holding both components, and a test runs a frame
 * after open() before it reads the value or makes a choice.
 */
#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "game/story/Slozhnost.h"
#include "support/TestWorld.h"

namespace yolka {
namespace {

// The menu's drop-down, bound the way the scene binds it. Seven options, so the
// two past the last level can be chosen too.
struct DifficultyTest : ::testing::Test {
  test::TestWorld w;
  Dropdown* dropDown = nullptr;

  void open() {
    Runtime::BuildScope build(w.rt);
    auto& o = w.rt.createObject("difficulty");
    auto& d = o.add<Dropdown>();
    d.options = {"0", "1", "2", "3", "4", "5", "6"};
    auto& s = o.add<Slozhnost>();
    s.dropDown = d;
    // The lambda keeps a reference to s, so the component has to live as long as the drop-down can
    // fire; both sit on the same object.
    d.onValueChanged.connect([&s](int v) { s.InputMenu(v); });
    dropDown = &d;
  }
};

TEST_F(DifficultyTest, OpensAtTheStoredLevel) {
  struct Case {
    int stored;  // -1: absent
    int shown;
  };
  // With nothing stored the menu shows 2 and also writes 2, so the key exists afterwards.
  for (Case c : {Case{-1, 2}, Case{0, 0}, Case{4, 4}}) {
    w.prefs.deleteAll();
    if (c.stored >= 0) w.prefs.setInt("sl", c.stored);
    open();
    w.frames(1);
    EXPECT_EQ(dropDown->value(), c.shown) << "stored " << c.stored;
    EXPECT_EQ(w.prefs.getInt("sl", -1), c.shown);
  }
}

TEST_F(DifficultyTest, WritesLevelsZeroToFourOnly) {
  open();
  w.frames(1);
  struct Case {
    int chosen;
    int stored;
  };
  // The order matters, since a refused choice must leave the previous level: 5 after 4 keeps 4,
  // and 6 after 0 keeps 0.
  for (Case c : {Case{4, 4}, Case{5, 4}, Case{0, 0}, Case{6, 0}, Case{3, 3}}) {
    dropDown->setValue(c.chosen);
    EXPECT_EQ(w.prefs.getInt("sl", -1), c.stored) << "chose " << c.chosen;
  }
  // The options give no index below zero, so the handler is called directly; the 3 from the last
  // case must survive.
  w.rt.findObjectOfType<Slozhnost>()->InputMenu(-1);
  EXPECT_EQ(w.prefs.getInt("sl"), 3);
}

}  // namespace
}  // namespace yolka

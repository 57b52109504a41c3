// The soak bot calls bound operations with arguments they take: an index into a
// component's list stays inside it, so a refusal in a soak is the game's fault,
// never the bot's.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/ConsoleCommands.h"
#include "app/Soak.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"

namespace yolka {
namespace {

// Like a row of quality labels: a level without a label is refused.
class Levels : public Component {
  YOLKA_LOCAL_COMPONENT(Levels)
 public:
  std::vector<int> labels{0, 0, 0};
  std::vector<int> chosen;
  void choose(int i) {
    if (i < 0 || i >= static_cast<int>(labels.size()))
      throw std::out_of_range("no label " + std::to_string(i));
    chosen.push_back(i);
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.op("choose", this, &Levels::choose, IntRange{0, static_cast<int>(labels.size())});
  }
};

TEST(Soak, IndexArgumentsStayInsideTheListTheyIndex) {
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  struct Restore {
    ~Restore() { Prefs::use(nullptr); }
  } restore;
  Runtime rt;
  installHeadlessModules(rt);
  Levels& levels = rt.createObject("levels").add<Levels>();
  const SoakReport report = runSoak(rt, 1.0f / 60.0f, 4.0, 7);
  EXPECT_EQ(report.errors, 0) << report.firstError;
  ASSERT_GT(levels.chosen.size(), 10u);  // the bot did call it, with integers
  for (int i : levels.chosen) EXPECT_LT(i, 3);
}

}  // namespace
}  // namespace yolka

// Elements of reflected lists are the list's own: reading and writing one by path
// reaches the element itself, for a list of booleans (which holds no bool to point
// at) as for any other.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FieldPath.h"
#include "engine/core/Reflect.h"
#include "tests/support/TestWorld.h"

namespace yolka {
namespace {

class Ticks : public Component {
  YOLKA_LOCAL_COMPONENT(Ticks)
 public:
  std::vector<bool> bought{true, false, false, true};
  std::vector<int> counts{1, 2, 3};
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("bought", bought);
    v.field("counts", counts);
  }
};

TEST(ReflectTest, OneElementOfAListIsReadAndWrittenInPlace) {
  test::TestWorld w;
  Ticks& t = w.rt.createObject("shop").add<Ticks>();
  struct Case {
    const char* path;
    Value value;
  };
  const Case cases[] = {
      {"/shop@Ticks.bought.1", Value::boolean(true)},
      {"/shop@Ticks.bought.3", Value::boolean(false)},
      {"/shop@Ticks.counts.2", Value::integer(30)},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto slot = resolveField(w.rt, c.path, error);
    ASSERT_TRUE(slot) << c.path << ": " << error;
    ASSERT_TRUE(slot->assign(c.value, error)) << c.path << ": " << error;
  }
  EXPECT_EQ(t.bought, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(t.counts, (std::vector<int>{1, 2, 30}));

  // A slot found once keeps reading the element as it changes.
  std::string error;
  const auto slot = resolveField(w.rt, "/shop@Ticks.bought.2", error);
  ASSERT_TRUE(slot) << error;
  t.bought[2] = true;
  const Value now = slot->kind == FieldSlot::Kind::Property ? slot->property.get() : slot->field.get();
  EXPECT_EQ(now.format(), "true");
  EXPECT_FALSE(slot->assign(Value::string("yes"), error));  // not a boolean: the element stays
  EXPECT_TRUE(t.bought[2]);
}

}  // namespace
}  // namespace yolka

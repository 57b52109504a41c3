// get<T> by base class, by interface and by exact class, through the cast table
// that remembers each class; and the cached world pose following every change above it.

#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

class Shape : public Component {
 public:
  virtual int corners() const = 0;
};
// Not a component: a class mixed into some components after their component base.
class Paintable {
 public:
  virtual ~Paintable() = default;
  int coats = 0;
};
class Square : public Shape {
  YOLKA_COMPONENT(Square)
 public:
  int corners() const override { return 4; }
};
// Paintable sits at an offset inside these; a cast that dropped it would hand out a wrong pointer.
class Triangle : public Shape, public Paintable {
  YOLKA_COMPONENT(Triangle)
 public:
  int corners() const override { return 3; }
};
class Label : public Component, public Paintable {
  YOLKA_COMPONENT(Label)
};

TEST(Lookup, GetFindsByBaseInterfaceAndExactClassAcrossRepeatedCalls) {
  TestWorld w;
  GameObject& a = w.rt.createObject("a");
  GameObject& b = w.rt.createObject("b");
  Label& label = a.add<Label>();
  Triangle& tri = a.add<Triangle>();
  Square& sq = b.add<Square>();
  for (int round = 0; round < 3; ++round) {  // the first round teaches the table, the next ones read it
    EXPECT_EQ(a.get<Shape>(), &tri);
    EXPECT_EQ(a.get<Paintable>(), static_cast<Paintable*>(&label));
    EXPECT_EQ(a.get<Triangle>(), &tri);
    EXPECT_EQ(a.get<Square>(), nullptr);
    EXPECT_EQ(b.get<Shape>(), &sq);
    EXPECT_EQ(b.get<Paintable>(), nullptr);
    EXPECT_EQ(b.get<Transform>(), &b.transform());
    std::vector<Paintable*> all;
    a.getAll<Paintable>(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], static_cast<Paintable*>(&tri));
    all[1]->coats = round;
    EXPECT_EQ(tri.coats, round);
    EXPECT_EQ(w.rt.findObjectOfType<Square>(), &sq);
  }
  w.rt.destroy(label);
  EXPECT_EQ(a.get<Paintable>(), static_cast<Paintable*>(&tri));  // one being destroyed is skipped at once
}

TEST(Lookup, CachedWorldPoseFollowsEveryChangeAbove) {
  TestWorld w;
  Transform& root = w.rt.createObject("root").transform();
  Transform& mid = w.rt.createObject("mid", &root).transform();
  Transform& leaf = w.rt.createObject("leaf", &mid).transform();
  Transform& other = w.rt.createObject("other").transform();
  mid.setLocalPosition({1, 0, 0});
  leaf.setLocalPosition({0, 0, 1});
  auto near = [](glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); };
  struct Step {
    const char* what;
    std::function<void()> change;
    glm::vec3 position, forward, scale;
  };
  const Step steps[] = {
      {"as built", [] {}, {1, 0, 1}, {0, 0, 1}, {1, 1, 1}},
      {"root turned",
       [&] {
         root.setLocalEulerAngles({0, 90, 0});
       },
       {1, 0, -1},
       {1, 0, 0},
       {1, 1, 1}},
      {"root scaled",
       [&] {
         root.setLocalScale({2, 2, 2});
       },
       {2, 0, -2},
       {1, 0, 0},
       {2, 2, 2}},
      {"mid moved",
       [&] {
         mid.setLocalPosition({0, 1, 0});
       },
       {2, 2, 0},
       {1, 0, 0},
       {2, 2, 2}},
      {"leaf under other, pose kept", [&] { leaf.setParent(&other); }, {2, 2, 0}, {1, 0, 0}, {2, 2, 2}},
      {"other moved",
       [&] {
         other.setLocalPosition({0, 0, 5});
       },
       {2, 2, 5},
       {1, 0, 0},
       {2, 2, 2}},
      {"leaf back to the root, local pose",
       [&] { leaf.setParent(&root, false); },
       {0, 4, -4},
       {0, 0, -1},
       {4, 4, 4}},
  };
  for (const Step& s : steps) {
    s.change();
    (void)leaf.position();  // read between changes, so a stale cache would show
    EXPECT_TRUE(near(leaf.position(), s.position)) << s.what;
    EXPECT_TRUE(near(leaf.forward(), s.forward)) << s.what;
    EXPECT_TRUE(near(leaf.lossyScale(), s.scale)) << s.what;
  }
}

}  // namespace
}  // namespace yolka::test

// Layout files (scenes/layouts/*.scene): any text is read line by line; a bad line
// is one error and the load goes on. A few small prefabs stand in for the game's
// library, with every kind of field and reference a layout sets or links.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "scenes/LayoutLoader.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {

class Post : public Component {
  YOLKA_COMPONENT(Post)
 public:
  int hp = 3;
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("hp", hp);
  }
};

class Keeper : public Component {
  YOLKA_COMPONENT(Keeper)
 public:
  float speed = 1.0f;
  bool open = false;
  std::string title;
  glm::vec3 offset{0.0f};
  glm::quat turn{1, 0, 0, 0};
  Ref<Post> post;
  Ref<GameObject> follow;
  std::vector<Ref<GameObject>> waypoints;
  std::vector<float> weights{1.0f, 2.0f};
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("speed", speed);
    v.field("open", open);
    v.field("title", title);
    v.field("offset", offset);
    v.field("turn", turn);
    v.field("post", post);
    v.field("follow", follow);
    v.field("waypoints", waypoints);
    v.field("weights", weights);
  }
};

Template keeper() {
  return {"Keeper", [](GameObject& root) {
            root.add<Keeper>();
            placePrefab(root, "Post", "Post", {0, 1, 0});
          }};
}
Template post() {
  return {"Post", [](GameObject& root) { root.add<Post>(); }};
}
Template nested() {
  return {"Nested", [](GameObject& root) { placePrefab(root, "Keeper", "Inner"); }};
}
YOLKA_PREFAB(Keeper, keeper);
YOLKA_PREFAB(Post, post);
YOLKA_PREFAB(Nested, nested);

}  // namespace
}  // namespace yolka

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace yolka;
  if (size > 16384) return 0;  // a layout is a few hundred lines
  setLogSink([](LogLevel, std::string_view) {});
  {
    Runtime rt;
    runLayout(rt, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.scene");
    rt.step(1.0f / 60.0f);
  }
  setLogSink({});
  return 0;
}

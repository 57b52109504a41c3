// Console lines, as typed into the game's console or a script: tokenizer, value
// parser, target and field walk, and every built-in command against a small world.
// Any line may be refused; none may crash or hang.

#include <cstdint>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/Console.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"

namespace yolka {
namespace {

struct Gauge {
  float fill = 1.0f;
  void reflect(Visitor& v) { v.field("fill", fill); }
};

class Target : public Component {
  YOLKA_COMPONENT(Target)
 public:
  int hp = 3;
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("hp", hp);
  }
};

class Panel : public Component {
  YOLKA_COMPONENT(Panel)
 public:
  float speed = 2.5f;
  double clock = 0.0;
  bool open = false;
  std::string title = "Ёлка";
  glm::vec2 size{1.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 colour{1.0f};
  glm::quat turn{1, 0, 0, 0};
  Gauge gauge;
  Ref<Target> target;
  Ref<GameObject> follow;
  std::vector<int> counts{4, 5, 6};
  std::vector<Gauge> gauges{{}, {}};
  int added = 0;

  void add(int n) { added += n; }
  void say(std::string, float, bool) {}
  void hit() { target->hp -= 1; }  // throws once the target is gone
  void spawn() { runtime().createObject("Spawned", &transform()); }
  void vanish() { runtime().destroy(gameObject()); }
  void update() override { clock += gameTime().deltaTime; }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("speed", speed);
    v.field("clock", clock);
    v.field("open", open);
    v.field("title", title);
    v.field("size", size);
    v.field("offset", offset);
    v.field("colour", colour);
    v.field("turn", turn);
    v.field("gauge", gauge);
    v.field("target", target);
    v.field("follow", follow);
    v.field("counts", counts);
    v.field("gauges", gauges);
    v.op("add", this, &Panel::add);
    v.op("say", this, &Panel::say);
    v.op("hit", this, &Panel::hit);
    v.op("spawn", this, &Panel::spawn);
    v.op("vanish", this, &Panel::vanish);
  }
};

void build(Runtime& rt) {
  GameObject& ui = rt.createObject("UI");
  GameObject& p = rt.createObject("Panel", &ui.transform());
  p.setTag("hud");
  Panel& panel = p.add<Panel>();
  GameObject& t = rt.createObject("Target");
  panel.target = t.add<Target>();
  panel.follow = t;
}

}  // namespace
}  // namespace yolka

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace yolka;
  setLogSink([](LogLevel, std::string_view) {});
  MemoryPrefStore prefs;
  {
    Runtime rt;
    rt.scenes().add(0, "world", build);
    rt.scenes().loadNow(0);
    Console console(rt, prefs);
    // Few frames per wait, so a long wait is as quick as a short one.
    console.setStepper(
        [&rt](int n) {
          for (int k = 0; k < n && k < 3; ++k) rt.step(1.0f / 60.0f);
        },
        1.0f / 60.0f);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::ostringstream out, err;
    for (int lines = 0; !text.empty() && lines < 64; ++lines) {
      const size_t end = text.find('\n');
      console.execute(text.substr(0, end), out, err);
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
      out.str("");
      err.str("");
    }
  }
  setLogSink({});
  return 0;
}

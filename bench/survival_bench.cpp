// The pie game's cost as its creatures grow in number, stepped as the headless
// runner steps (null devices, memory preferences, seed 1), on the thread's CPU
// clock, so other busy processes on the machine count for little.
//
// PieCreatures/N: the director's cap held at N, the player walking a circle in
// the field's middle with all of them after him (none can catch him); once they
// have all come, each frame's cost over the same scene with none, per creature
// (us/creature). Flat from 10 to 60 is what a crowd should cost.
//
// PieGameAgainstVillage: the pie game left alone for ten minutes (the cap grows
// by one every 10 s, nobody kills anything), the median frame of minutes 8-10,
// against the village's settled frame, in one run (ratio).
//
//   build/release/bench/survival_bench --benchmark_repetitions=5

#include <time.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/ConsoleCommands.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefStore.h"
#include "game/survival/swanSurvival.h"
#include "scenes/Scenes.h"

namespace yolka {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

double threadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// One frame, timed; the cap held where the case wants it (negative: left to the game).
// A player to chase walks round the field's middle, dead or alive, so that every
// creature keeps running whatever their number (left alone, a few stand where he fell).
double timedStep(Runtime& rt, int cap, GameObject* walker = nullptr) {
  const double t0 = threadSeconds();
  if (cap >= 0)
    if (swanSurvival* director = swanSurvival::tryInstance()) director->maxCount = cap;
  if (walker) {
    const float a = static_cast<float>(rt.time().time) * 0.15f;  // 2 m/s on a 13 m circle
    walker->transform().setPosition({13.0f * std::sin(a), 0.0f, 13.0f * std::cos(a)});
  }
  rt.step(kFrame);
  return threadSeconds() - t0;
}

struct Headless {
  MemoryPrefStore prefs;
  Headless() {
    setLogSink([](LogLevel, std::string_view) {});
    Prefs::use(&prefs);
  }
  ~Headless() {
    Prefs::use(nullptr);
    setLogSink({});
  }
};

void open(Runtime& rt) {
  rt.random().setSeed(1);
  installHeadlessModules(rt);
  registerScenes(rt.scenes());
}

void PieCreatures(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Headless headless;
  Runtime rt;
  open(rt);
  if (!rt.scenes().loadNow("pies") || !swanSurvival::tryInstance()) {
    state.SkipWithError("the pie game does not load");
    return;
  }
  std::vector<double> base, frames;
  base.reserve(600);
  frames.reserve(static_cast<size_t>(state.max_iterations));
  // The scene with no creatures: the pies, the player, the field.
  GameObject* player = rt.findPath("/Player");
  // Nobody catches him: his target keeps no collider, so the player, his view
  // and his controls cost the same with none or sixty after him.
  if (GameObject* target = rt.findWithTag("Player1")) {
    std::vector<Collider*> cs;
    target->getAllInChildren(cs, true);
    for (Collider* c : cs) c->setEnabled(false);
  }
  for (int k = 0; k < 600; ++k) timedStep(rt, 0, player);
  for (int k = 0; k < 600; ++k) base.push_back(timedStep(rt, 0, player));
  // They come within one spawner tick (5 s), then cross the field to the player.
  for (int k = 0; k < 1800; ++k) timedStep(rt, n, player);
  for (auto _ : state) frames.push_back(timedStep(rt, n, player));
  const double b = median(base), f = median(frames);
  state.counters["base_us"] = b * 1e6;
  state.counters["frame_us"] = f * 1e6;
  state.counters["creatures"] = swanSurvival::instance().count;
  state.counters["us/creature"] = (f - b) * 1e6 / std::max(n, 1);
}

void PieGameAgainstVillage(benchmark::State& state) {
  for (auto _ : state) {
    Headless headless;
    Runtime rt;
    open(rt);
    if (!rt.scenes().loadNow("pies")) {
      state.SkipWithError("the pie game does not load");
      return;
    }
    std::vector<double> pies, village;
    pies.reserve(7200);
    village.reserve(7200);
    for (int k = 0; k < 10 * 3600; ++k) {
      const double t = timedStep(rt, -1);
      if (k >= 8 * 3600) pies.push_back(t);
    }
    const int creatures = swanSurvival::instance().count;
    if (!rt.scenes().loadNow("village")) {
      state.SkipWithError("the village does not load");
      return;
    }
    for (int k = 0; k < 600; ++k) timedStep(rt, -1);
    for (int k = 0; k < 7200; ++k) village.push_back(timedStep(rt, -1));
    const double p = median(pies), v = median(village);
    state.SetIterationTime(p);
    state.counters["pies_minutes8to10_us"] = p * 1e6;
    state.counters["village_us"] = v * 1e6;
    state.counters["ratio"] = p / v;
    state.counters["creatures"] = creatures;
  }
}

}  // namespace
}  // namespace yolka

BENCHMARK(yolka::PieCreatures)
    ->Arg(10)
    ->Arg(20)
    ->Arg(30)
    ->Arg(40)
    ->Arg(50)
    ->Arg(60)
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(yolka::PieGameAgainstVillage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

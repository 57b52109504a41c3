// One fixed story night's headless frame (the yard of bench/fixtures/StoryYard),
// the same objects in every version of the engine, so two builds can be run
// side by side: "idle" before the night starts, "night" once startGame ran.
// Stepped as the headless runner steps (null devices, memory preferences, seed 1).
//
//   build/release/bench/story_yard_bench --benchmark_repetitions=7

#include <string>

#include <benchmark/benchmark.h>

#include "app/ConsoleCommands.h"
#include "bench/AllocationCounter.h"
#include "bench/fixtures/StoryYard.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Graphics.h"
#include "game/story/GameController.h"

namespace yolka {
namespace {

void StoryYard(benchmark::State& state, bool started) {
  setLogSink([](LogLevel, std::string_view) {});
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  {
    Runtime rt;
    rt.random().setSeed(1);
    installHeadlessModules(rt);
    rt.scenes().add(-1, "story-yard", storyyard::buildStoryYard);
    if (!rt.scenes().loadNow("story-yard")) {
      state.SkipWithError("the yard does not build");
    } else {
      if (started)
        if (GameController* gc = rt.findObjectOfType<GameController>()) gc->startGame();
      // Past start-up and the first waits (ten seconds).
      for (int k = 0; k < 600; ++k) rt.step(1.0f / 60.0f);
      const std::size_t before = bench::gAllocations;
      for (auto _ : state) rt.step(1.0f / 60.0f);
      state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::gAllocations - before) /
                                                          static_cast<double>(state.iterations()));
      state.counters["drawCalls"] = Graphics::of(rt).lastFrame().drawCalls;
      state.counters["objects"] = static_cast<double>(rt.objects().size());
    }
  }
  Prefs::use(nullptr);
  setLogSink({});
}

// A fixed number of frames, so a night that ends (or a death) falls at the same frame in every build.
BENCHMARK_CAPTURE(StoryYard, idle, false)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK_CAPTURE(StoryYard, night, true)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
}  // namespace yolka

BENCHMARK_MAIN();

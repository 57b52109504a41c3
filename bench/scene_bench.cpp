// Each registered scene's whole headless frame, as the headless runner steps it
// (null render device, memory preferences, seed 1), with the heap allocations a
// settled frame makes (the goal is none). Scenes are read from the registry, so
// a scene added later gets its case without an edit here. The survival games are
// played by the allocation test's hand, from the same settled point, so their
// frames include the spawning and removal they are played with.
//
//   build/release/bench/scene_bench --benchmark_filter=SceneFrame/story-test

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Console.h"
#include "app/ConsoleCommands.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Graphics.h"
#include "scenes/Scenes.h"
#include "tests/support/HeadlessScenes.h"
#include "tests/support/PlayingHand.h"

namespace yolka {
namespace {

void SceneFrame(benchmark::State& state, const std::string& scene) {
  setLogSink([](LogLevel, std::string_view) {});
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  {
    Runtime rt;
    test::openHeadlessScenes(rt);
    if (!rt.scenes().loadNow(scene)) {
      state.SkipWithError("the scene does not load");
    } else {
      // Past start-up, the first waits and the pools filling up (ten seconds; longer where played).
      const test::PlayWindow play = test::playWindowOf(scene);
      int frame = 0;
      auto step = [&] {
        if (play.hand) play.hand(rt, frame);
        ++frame;
        rt.step(1.0f / 60.0f);
      };
      while (frame < play.settle) step();
      const std::size_t before = bench::gAllocations;
      for (auto _ : state) step();
      state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::gAllocations - before) /
                                                          static_cast<double>(state.iterations()));
      const FrameStats& s = Graphics::of(rt).lastFrame();
      state.counters["drawCalls"] = s.drawCalls;
      state.counters["triangles"] = static_cast<double>(s.triangles);
      state.counters["objects"] = static_cast<double>(rt.objects().size());
    }
  }
  Prefs::use(nullptr);
  setLogSink({});
}

// A scene from nothing to its first frame, as a run that starts in it: the runtime, the
// layout, the navigation mesh (read back from beside the layout when it is current), one frame.
void SceneLoad(benchmark::State& state, const std::string& scene) {
  setLogSink([](LogLevel, std::string_view) {});
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  std::unique_ptr<Runtime> last;
  for (auto _ : state) {
    state.PauseTiming();  // the last one's tear-down is not this load's
    last.reset();
    state.ResumeTiming();
    last = std::make_unique<Runtime>();
    Runtime& rt = *last;
    test::openHeadlessScenes(rt);
    if (!rt.scenes().loadNow(scene)) {
      state.SkipWithError("the scene does not load");
      break;
    }
    rt.step(1.0f / 60.0f);
  }
  last.reset();
  Prefs::use(nullptr);
  setLogSink({});
}

// The sandbox's frame with its forest replanted at N firs (the same seed for every N): the
// cost of one terrain tree is the slope between two counts.
void SandboxTrees(benchmark::State& state) {
  setLogSink([](LogLevel, std::string_view) {});
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  {
    Runtime rt;
    test::openHeadlessScenes(rt);
    Console console(rt, prefs);
    std::ostringstream out, err;
    if (!rt.scenes().loadNow("sandbox") ||
        console.execute("set /Terrain@Forest.treeCount " + std::to_string(state.range(0)), out, err) !=
            Console::Status::Ok) {
      state.SkipWithError("the sandbox or its tree count setting is missing");
    } else {
      for (int k = 0; k < 600; ++k) rt.step(1.0f / 60.0f);
      for (auto _ : state) rt.step(1.0f / 60.0f);
      const FrameStats& s = Graphics::of(rt).lastFrame();
      state.counters["trees"] = static_cast<double>(state.range(0));
      state.counters["drawCalls"] = s.drawCalls;
      state.counters["triangles"] = static_cast<double>(s.triangles);
    }
  }
  Prefs::use(nullptr);
  setLogSink({});
}

std::vector<std::string> sceneNames() {
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  std::vector<std::string> names;
  {
    Runtime rt;
    registerScenes(rt.scenes());
    for (const auto& e : rt.scenes().entries()) names.push_back(e.name);
  }
  Prefs::use(nullptr);
  return names;
}

}  // namespace
}  // namespace yolka

int main(int argc, char** argv) {
  for (const std::string& name : yolka::sceneNames())
    benchmark::RegisterBenchmark(("SceneFrame/" + name).c_str(), yolka::SceneFrame, name)
        ->Unit(benchmark::kMicrosecond);
  for (const std::string& name : yolka::sceneNames())
    benchmark::RegisterBenchmark(("SceneLoad/" + name).c_str(), yolka::SceneLoad, name)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
  benchmark::RegisterBenchmark("SandboxTrees", yolka::SandboxTrees)
      ->Arg(2000)
      ->Arg(20000)
      ->Arg(40000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

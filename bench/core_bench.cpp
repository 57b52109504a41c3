// One frame of the runtime with 1,000 idle components and 1,000 routines
// waiting, and the heap allocations that frame makes (the goal is none); the
// runtime's cost per object from 1k to 100k objects; tearing a world down; a
// spawner's cycle of making and destroying copies of one template.

#include <memory>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"

namespace yolka {
namespace {

class Idle : public Component {
  YOLKA_COMPONENT(Idle)
 public:
  int frames = 0;
  void update() override { ++frames; }
};

class Sleeper : public Component {
  YOLKA_COMPONENT(Sleeper)
 public:
  void start() override { startRoutine(sleep()); }

 private:
  Routine sleep() {
    while (true) co_await wait(3600.0f);
  }
};

class Blinker : public Component {
  YOLKA_COMPONENT(Blinker)
 public:
  int blinks = 0;
  void start() override { startRoutine(blink()); }

 private:
  Routine blink() {
    while (true) {
      co_await wait(0.1f);
      ++blinks;
    }
  }
};

void BM_IdleFrame(benchmark::State& state) {
  Runtime rt;
  for (int k = 0; k < 1000; ++k) rt.createObject("idle").add<Idle>();
  for (int k = 0; k < 1000; ++k) rt.createObject("sleeper").add<Sleeper>();
  for (int k = 0; k < 10; ++k) rt.step(1.0f / 60.0f);  // starts, first waits
  const std::size_t before = bench::gAllocations;
  for (auto _ : state) rt.step(1.0f / 60.0f);
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::gAllocations - before) /
                                                      static_cast<double>(state.iterations()));
  state.counters["routines"] = static_cast<double>(rt.routineCount());
}
BENCHMARK(BM_IdleFrame);

// Routines that wake often: resuming and waiting again must not allocate either.
void BM_WakingRoutines(benchmark::State& state) {
  Runtime rt;
  for (int k = 0; k < 1000; ++k) rt.createObject("blinker").add<Blinker>();
  for (int k = 0; k < 10; ++k) rt.step(1.0f / 60.0f);
  const std::size_t before = bench::gAllocations;
  for (auto _ : state) rt.step(1.0f / 60.0f);
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::gAllocations - before) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WakingRoutines);

// The runtime's cost per object as the world grows: every object has a component
// that updates and a routine asleep for an hour. The goal is a flat "perObject" (seconds)
// from 1k to 100k objects (within 1.5x).
void RuntimeScaling(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Runtime rt;
  for (int k = 0; k < n; ++k) {
    GameObject& o = rt.createObject("thing");
    o.add<Idle>();
    o.add<Sleeper>();
  }
  for (int k = 0; k < 10; ++k) rt.step(1.0f / 60.0f);
  const std::size_t before = bench::gAllocations;
  for (auto _ : state) rt.step(1.0f / 60.0f);
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::gAllocations - before) /
                                                      static_cast<double>(state.iterations()));
  state.counters["perObject"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RuntimeScaling)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Tearing a world down: each object's routines are stopped through its own list,
// not by a search of every routine.
void RuntimeTeardown(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = std::make_unique<Runtime>();
    for (int k = 0; k < n; ++k) rt->createObject("sleeper").add<Sleeper>();
    rt->step(1.0f / 60.0f);
    state.ResumeTiming();
    rt.reset();
  }
  state.counters["perObject"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RuntimeTeardown)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A spawner's cycle, once warm: a copy of a small template (a root with a blinking
// component and a child with two children of its own) made, run for a frame and
// destroyed, with the heap allocations one cycle makes (the goal is none).
void SpawnCycle(benchmark::State& state) {
  Runtime rt;
  const Template t{"Copy", [](GameObject& root) {
                     root.add<Blinker>();
                     Runtime& r = root.runtime();
                     GameObject& body = r.createObject("Body", &root.transform());
                     r.createObject("Head", &body.transform()).add<Idle>();
                     r.createObject("Tail", &body.transform());
                   }};
  auto cycle = [&] {
    GameObject& o = rt.instantiate(t);
    rt.step(1.0f / 60.0f);
    rt.destroy(o);
    rt.step(1.0f / 60.0f);
  };
  for (int k = 0; k < 50; ++k) cycle();
  const long before = bench::gAllocations;
  for (auto _ : state) cycle();
  state.counters["allocs/cycle"] = benchmark::Counter(static_cast<double>(bench::gAllocations - before) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(SpawnCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace yolka

BENCHMARK_MAIN();

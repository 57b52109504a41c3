// One frame of audio bookkeeping with every voice busy: 32 moving 3D sources
// synced to the back-end, and the heap allocations that frame makes (the goal
// is none). The loopback variant also mixes the frame's sound through OpenAL.

#include <cmath>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Runtime.h"

namespace yolka {
namespace {

void busyFrames(benchmark::State& state, std::unique_ptr<AudioBackend> backend) {
  if (!backend) {
    state.SkipWithError("back-end not available");
    return;
  }
  Runtime rt;
  rt.emplaceModule<AudioSystem>(rt, std::move(backend));
  auto clip = AudioClip::tone("hum", 110.0f, 2.0f);
  std::vector<AudioSource*> sources;
  for (int k = 0; k < AudioBackend::kVoices; ++k) {
    auto& s = rt.createObject("emitter").add<AudioSource>();
    s.clip = clip;
    s.loop = true;
    s.spatialBlend = 1.0f;
    s.play();
    sources.push_back(&s);
  }
  for (int k = 0; k < 10; ++k) rt.step(1.0f / 60.0f);
  float t = 0.0f;
  const std::size_t before = bench::gAllocations;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    for (size_t k = 0; k < sources.size(); ++k) {
      sources[k]->transform().setPosition({std::sin(t + float(k)) * 10.0f, 0.0f, std::cos(t) * 10.0f});
      sources[k]->pitch = 1.0f + 0.1f * std::sin(t);
    }
    rt.step(1.0f / 60.0f);
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::gAllocations - before) /
                                                      static_cast<double>(state.iterations()));
}

void BM_AudioFrameNull(benchmark::State& state) {
  busyFrames(state, std::make_unique<NullAudioBackend>());
}
BENCHMARK(BM_AudioFrameNull);

void BM_AudioFrameLoopback(benchmark::State& state) {
  busyFrames(state, OpenAlBackend::openLoopback(44100));
}
BENCHMARK(BM_AudioFrameLoopback);

}  // namespace
}  // namespace yolka

BENCHMARK_MAIN();

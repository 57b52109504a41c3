// Rendering cost on the CPU side, measured on the null device: a sandbox frame
// (reported with its draw calls, instances and triangles) and a tree batch.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/null/NullDevice.h"
#include "scenes/Scenes.h"

namespace {

using namespace yolka;

void SandboxFrame(benchmark::State& state) {
  setLogSink([](LogLevel, std::string_view) {});
  Runtime rt;
  auto owned = std::make_unique<NullDevice>();
  NullDevice& device = *owned;
  Graphics& graphics = rt.emplaceModule<Graphics>(rt, std::move(owned));
  registerScenes(rt.scenes());
  rt.scenes().loadNow("sandbox");
  for (int i = 0; i < 30; ++i) rt.step(1.0f / 60.0f);  // past start-up and the snowfall's first second
  for (auto _ : state) rt.step(1.0f / 60.0f);
  const FrameStats& s = graphics.lastFrame();
  state.counters["drawCalls"] = double(device.drawCalls());
  state.counters["instancedDraws"] = double(s.instancedDrawCalls);
  state.counters["instances"] = double(s.instances);
  state.counters["triangles"] = double(device.triangles());
  state.counters["particles"] = double(s.particles);
  setLogSink({});
}
BENCHMARK(SandboxFrame)->Unit(benchmark::kMicrosecond);

// 2,500 matrices through the instanced path for one camera, as a tree batch is drawn.
void TreeBatch2500(benchmark::State& state) {
  Runtime rt;
  rt.emplaceModule<Graphics>(rt, std::make_unique<NullDevice>());
  Graphics& g = Graphics::of(rt);
  rt.createObject("Cam").add<Camera>();
  MeshBuilder b;
  b.box({0, 0, 0}, {1, 1, 1}, glm::vec4(1.0f));
  auto mesh = b.build("Cube");
  Material mat;
  std::vector<glm::mat4> m(2500);
  for (int i = 0; i < 2500; ++i)
    m[i] = glm::translate(glm::mat4(1.0f), glm::vec3(float(i % 50), 0.0f, float(i / 50)));
  int conn = g.cameraPreCull.connect(
      [&](Camera& c) { Graphics::drawMeshBatch(*mesh, 0, mat, m, ShadowCastingMode::Off, false, 0, &c); });
  for (auto _ : state) rt.step(1.0f / 60.0f);
  g.cameraPreCull.disconnect(conn);
}
BENCHMARK(TreeBatch2500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The winter world's hot paths: the tree renderer's refresh against a bare loop
// over the same records, the snowfall's follow step against the roof mask, and
// the draws one tree batch turns into.

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/null/NullDevice.h"
#include "game/environment/NewYearEnvironment.h"
#include "game/environment/UniformTreeDistanceLOD.h"

namespace {

using namespace yolka;

struct Quiet {
  Quiet() {
    setLogSink([](LogLevel, std::string_view) {});
  }
  ~Quiet() { setLogSink({}); }
};

// A terrain of 1 km square with n trees of a two-level template, a camera in its middle, the renderer on it.
struct Forest {
  Quiet quiet;
  Runtime rt;
  NullDevice* device = nullptr;
  Camera* camera = nullptr;
  UniformTreeDistanceLOD* lod = nullptr;

  explicit Forest(int n, bool spread = true) {
    auto d = std::make_unique<NullDevice>();
    device = d.get();
    rt.emplaceModule<Graphics>(rt, std::move(d));
    MeshBuilder nb, fb;
    nb.cone({0, 0, 0}, 1.5f, 4.0f, 8, glm::vec4(1.0f), glm::vec4(1.0f));
    fb.cone({0, 0, 0}, 1.5f, 4.0f, 4, glm::vec4(1.0f), glm::vec4(1.0f));
    auto nearMesh = nb.build("Near"), farMesh = fb.build("Far");
    auto mat = std::make_shared<Material>("Standard", "Fir");
    Template fir{"Fir", [=](GameObject& root) {
                   Runtime& r = root.runtime();
                   GameObject& a = r.createObject("LOD0", &root.transform());
                   a.add<MeshFilter>().sharedMesh = nearMesh;
                   a.add<MeshRenderer>().setSharedMaterial(mat);
                   GameObject& b = r.createObject("LOD1", &root.transform());
                   b.add<MeshFilter>().sharedMesh = farMesh;
                   b.add<MeshRenderer>().setSharedMaterial(mat);
                   LODGroup& g = root.add<LODGroup>();
                   g.lods.push_back({0.1f, {Ref<Renderer>(a.get<MeshRenderer>())}});
                   g.lods.push_back({0.01f, {Ref<Renderer>(b.get<MeshRenderer>())}});
                 }};
    GameObject& t = rt.createObject("Terrain");
    t.transform().setPosition({-500, 0, -500});
    Terrain& terrain = t.add<Terrain>();
    auto data = std::make_shared<TerrainData>();
    data->setSize({1000, 50, 1000});
    data->setTreePrototypes({TreePrototype{fir}});
    Random r(7);
    std::vector<TreeInstance> trees(static_cast<size_t>(n));
    for (TreeInstance& ti : trees) {
      ti.position =
          spread ? glm::vec3(r.range(0.0f, 1.0f), 0.0f, r.range(0.0f, 1.0f)) : glm::vec3(0.5f, 0, 0.52f);
      ti.rotation = r.range(0.0f, 6.28f);
      ti.heightScale = ti.widthScale = r.range(0.8f, 1.4f);
    }
    data->setTreeInstances(std::move(trees));
    terrain.terrainData = data;
    terrain.treeDistance = 400.0f;
    camera = &rt.createObject("Eye").add<Camera>();
    camera->farClipPlane = 1000.0f;
    Runtime::BuildScope scope(rt);
    lod = &rt.createObject("Trees").add<UniformTreeDistanceLOD>();
    lod->terrain = &terrain;
  }
};

void TreeRefresh100k(benchmark::State& state) {
  Forest f(100000);
  f.lod->Refresh(*f.camera);
  for (auto _ : state) {
    f.lod->Refresh(*f.camera);
    benchmark::ClobberMemory();
  }
  state.counters["visible"] = double(f.lod->NearTrees + f.lod->FarTrees);
  state.counters["near"] = double(f.lod->NearTrees);
}
BENCHMARK(TreeRefresh100k)->Unit(benchmark::kMicrosecond);

// The floor for the refresh: each record read once, each visible matrix written once.
void TreeBareLoop100k(benchmark::State& state) {
  Forest f(100000);
  const std::vector<UniformTreeDistanceLOD::Record> records = f.lod->records();
  const glm::vec3 eye = f.camera->transform().position();
  const float L = std::min(f.lod->EffectiveDrawDistance(), f.camera->farClipPlane + 30.0f), L2 = L * L;
  std::vector<glm::mat4> out;
  out.reserve(records.size());
  for (auto _ : state) {
    out.clear();
    for (const auto& r : records) {
      const float dx = eye.x - r.position.x, dz = eye.z - r.position.z;
      if (dx * dx + dz * dz <= L2) out.push_back(r.matrix);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["visible"] = double(out.size());
}
BENCHMARK(TreeBareLoop100k)->Unit(benchmark::kMicrosecond);

// 30 buildings in a 6 x 5 grid and the snowfall's 1,125 flakes around a camera among them.
struct SnowVillage {
  Quiet quiet;
  Runtime rt;
  ParticleSystem* snow = nullptr;
  NewYearEnvironment* director = nullptr;
  std::vector<Particle> flakes;

  SnowVillage() {
    rt.emplaceModule<Graphics>(rt, std::make_unique<NullDevice>());
    for (int i = 0; i < 30; ++i) {
      GameObject& b = rt.createObject(i % 3 == 0 ? "old house" : i % 3 == 1 ? "hatka_sf" : "Village toilet");
      b.transform().setPosition({float(i % 6) * 14.0f - 35.0f, 2.5f, float(i / 6) * 14.0f - 28.0f});
      b.add<BoxCollider>().size = {7, 5, 6};
    }
    GameObject& s = rt.createObject("Snowfall");
    snow = &s.add<ParticleSystem>();
    s.add<ParticleSystemRenderer>();
    Runtime::BuildScope scope(rt);
    director = &rt.createObject("Winter").add<NewYearEnvironment>();
    director->snowfall = snow;
  }
  // One frame, so the director has started and built its roof mask.
  void ready() { rt.step(1.0f / 60.0f); }
  // Flakes spread over a box around (x, z); some far, some indoors.
  void scatter(float x, float z) {
    Random r(3);
    flakes.resize(NewYearEnvironment::kMaxSnowParticles);
    for (Particle& p : flakes) {
      p.position = {x + r.range(-26.0f, 26.0f), r.range(-2.0f, 12.0f), z + r.range(-26.0f, 26.0f)};
      p.remainingLifetime = r.range(1.0f, 8.0f);
    }
  }
};

// The steady step: flakes around a camera that stays put (only strays and indoor flakes move).
void RoofMaskFollowStep(benchmark::State& state) {
  SnowVillage v;
  v.ready();
  v.scatter(0, 0);
  v.snow->setParticles(v.flakes);
  v.director->RecycleDistantSnow({0, 1.7f, 0}, {0, 0, 0});
  const size_t before = bench::gAllocations;
  for (auto _ : state) v.director->RecycleDistantSnow({0, 1.7f, 0}, {0, 0, 0});
  state.counters["allocsPerStep"] = double(bench::gAllocations - before) / double(state.iterations());
  state.counters["buildings"] = double(v.director->roofMask().BuildingCount());
}
BENCHMARK(RoofMaskFollowStep)->Unit(benchmark::kMicrosecond);

// The worst step: the camera jumps 40 units each step, so nearly every flake is respawned.
void RoofMaskFollowStepAllRespawn(benchmark::State& state) {
  SnowVillage v;
  v.ready();
  v.scatter(0, 0);
  v.snow->setParticles(v.flakes);
  bool east = false;
  const size_t before = bench::gAllocations;
  for (auto _ : state) {
    east = !east;
    v.director->RecycleDistantSnow({east ? 20.0f : -20.0f, 1.7f, 0}, {0, 0, 0});
  }
  state.counters["allocsPerStep"] = double(bench::gAllocations - before) / double(state.iterations());
  state.counters["buildings"] = double(v.director->roofMask().BuildingCount());
}
BENCHMARK(RoofMaskFollowStepAllRespawn)->Unit(benchmark::kMicrosecond);

// Draws for one batch of n trees, counted from the null device: exactly ceil(n / 1023).
void DrawsPerBatch(benchmark::State& state) {
  const int n = int(state.range(0));
  Forest f(n, false);
  int draws = 0;
  for (auto _ : state) {
    f.rt.step(1.0f / 60.0f);
    draws = 0;
    for (const auto& d : f.device->draws()) draws += d.source == DrawSource::Submitted;
  }
  const int expected = (n + 1022) / 1023;
  state.counters["draws"] = double(draws);
  state.counters["expected"] = double(expected);
  if (draws != expected) state.SkipWithError("draws per batch differ from ceil(n / 1023)");
}
BENCHMARK(DrawsPerBatch)
    ->Arg(1)
    ->Arg(1023)
    ->Arg(1024)
    ->Arg(2047)
    ->Arg(2500)
    ->Arg(20000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

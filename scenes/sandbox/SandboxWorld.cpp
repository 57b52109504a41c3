// The sandbox's world: a snowy valley at night with a few houses, a fir
// forest drawn by the terrain through instanced draws, snowfall that follows
// the camera, a lantern outlined as usable objects are, and a free camera.

#include <cmath>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "scenes/sandbox/SandboxParts.h"

namespace yolka {

// A first-person fly camera. The desktop front end writes the inputs each
// frame: moveInput (x strafe, y rise, z forward, each -1..1), lookInput
// (mouse motion in pixels), fastInput (run).
class FreeCamera : public Component {
  YOLKA_COMPONENT(FreeCamera)
 public:
  float speed = 6.0f;
  float fastMultiplier = 3.0f;
  float lookSensitivity = 0.12f;  // degrees per pixel
  // Only half of this is used: update keeps the camera at least eyeHeight * 0.5 above the terrain,
  // so 1.7 lets it sink to 0.85.
  float eyeHeight = 1.7f;
  // In degrees. update rebuilds the rotation from yaw and pitch on each call, so a turn made
  // directly on the transform is lost; change these two instead.
  float yaw = 0.0f;
  float pitch = 8.0f;
  glm::vec3 moveInput{0.0f};
  glm::vec2 lookInput{0.0f};
  bool fastInput = false;

  void update() override {
    // Unscaled time lets the camera keep flying while game time is slowed or paused.
    const float dt = gameTime().unscaledDeltaTime;
    yaw += lookInput.x * lookSensitivity;
    pitch = std::clamp(pitch + lookInput.y * lookSensitivity, -85.0f, 85.0f);
    // Mouse motion is used once and then cleared, or the view would go on turning after the mouse
    // stops. moveInput is left alone because it is a held state.
    lookInput = glm::vec2(0.0f);
    // The rotation is set before forward and right are read, so this frame's move follows the new
    // view.
    transform().setEulerAngles({pitch, yaw, 0.0f});
    glm::vec3 forward = transform().forward(), right = transform().right();
    glm::vec3 move = right * moveInput.x + forward * moveInput.z + glm::vec3(0, 1, 0) * moveInput.y;
    // Only longer moves are shortened: strafe 1 with forward 1 has length 1.41 and becomes 1,
    // while a lone 0.5 stays 0.5. The test also keeps a zero move away from normalize.
    if (glm::dot(move, move) > 1.0f) move = glm::normalize(move);
    glm::vec3 p = transform().position() + move * speed * (fastInput ? fastMultiplier : 1.0f) * dt;
    // Never under the snow.
    if (Terrain* t = Terrain::activeTerrain()) p.y = std::max(p.y, t->sampleHeight(p) + eyeHeight * 0.5f);
    transform().setPosition(p);
  }

  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("speed", speed);
    v.field("fastMultiplier", fastMultiplier);
    v.field("lookSensitivity", lookSensitivity);
    v.field("yaw", yaw);
    v.field("pitch", pitch);
    v.field("moveInput", moveInput);
    v.field("lookInput", lookInput);
    v.field("fastInput", fastInput);
  }
};

// Keeps the snowfall emitter above the main camera.
class SnowAboveCamera : public Component {
  YOLKA_COMPONENT(SnowAboveCamera)
 public:
  float height = 4.0f;
  // The position is replaced on each call, so the emitter can't be placed by hand while there is a
  // main camera; without one it stays where it was.
  void lateUpdate() override {
    if (Camera* c = Camera::main()) transform().setPosition(c->transform().position() + glm::vec3(0, height, 0));
  }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("height", height);
  }
};

namespace sandbox {
namespace {

// The height, 32, is also the divisor that turns world heights into heightmap values. groundHeight
// peaks at 0.4 + 4 + 22 = 26.4, so the values stay within 0..1; raise this if the hills grow past
// it.
constexpr glm::vec3 kTerrainSize{240.0f, 32.0f, 240.0f};
// Minus half the size in x and z, which puts world (0, 0) at the middle of the terrain.
// groundHeight and plantTrees measure their distances from that point.
constexpr glm::vec3 kTerrainOrigin{-120.0f, 0.0f, -120.0f};
constexpr float kVillageRadius = 34.0f;

// Gives a repeatable value in 0..1 for a grid point. The arithmetic is unsigned so that overflow,
// and the conversion of negative coordinates, wrap in a defined way.
float hash2(int x, int z) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h ^ (h >> 16)) / 4294967295.0f;
}
float valueNoise(float x, float z) {
  // floor, not a plain cast, keeps cells even below zero: x = -0.25 gives cell -1 and tx = 0.75,
  // where a cast would give cell 0 and a negative fraction.
  int xi = int(std::floor(x)), zi = int(std::floor(z));
  float tx = x - float(xi), tz = z - float(zi);
  // The smoothstep curve has zero slope at 0 and 1, so neighbouring cells meet without a crease.
  // The blend of four corners stays within 0..1.
  tx = tx * tx * (3 - 2 * tx);
  tz = tz * tz * (3 - 2 * tz);
  float a = hash2(xi, zi), b = hash2(xi + 1, zi), c = hash2(xi, zi + 1), d = hash2(xi + 1, zi + 1);
  return (a * (1 - tx) + b * tx) * (1 - tz) + (c * (1 - tx) + d * tx) * tz;
}

// Flat in the village, rolling hills around it, higher towards the edges.
float groundHeight(float wx, float wz) {
  float r = std::sqrt(wx * wx + wz * wz);
  // 0 up to radius 34 and 1 from radius 84 on. At r = 59 it is 0.5, so with n = 0.5 the hill part
  // below is 0.5 * (4 + 11) = 7.5.
  float rise = std::clamp((r - kVillageRadius) / 50.0f, 0.0f, 1.0f);
  rise = rise * rise * (3 - 2 * rise);
  float n = valueNoise(wx * 0.025f, wz * 0.025f) * 0.6f + valueNoise(wx * 0.07f, wz * 0.07f) * 0.3f +
            valueNoise(wx * 0.2f, wz * 0.2f) * 0.1f;
  // Not scaled by rise, so the village floor also varies, between 0 and 0.4. Houses stand at y 0
  // and may have that much of their base covered.
  float gentle = valueNoise(wx * 0.05f + 9.0f, wz * 0.05f) * 0.4f;
  return gentle + rise * (4.0f + n * 22.0f);
}

const glm::vec4 kSnow{0.95f, 0.97f, 1.0f, 1.0f};

std::shared_ptr<Material> standard(const char* name, glm::vec4 color, bool instancing = false) {
  auto m = std::make_shared<Material>("Standard", name);
  m->color = color;
  m->enableInstancing = instancing;
  return m;
}

// Materials pair with submeshes by position, so their order must match the submesh numbers used
// when the mesh was built.
GameObject& addMesh(Runtime& rt, const char* name, Transform* parent, std::shared_ptr<Mesh> mesh,
                    std::vector<std::shared_ptr<Material>> materials) {
  GameObject& o = rt.createObject(name, parent);
  o.add<MeshFilter>().sharedMesh = std::move(mesh);
  o.add<MeshRenderer>().sharedMaterials = std::move(materials);
  return o;
}

// One smoothed normal per vertex: vertices at the same position share the normalized sum of their normals.
std::vector<glm::vec3> smoothedNormals(const Mesh& mesh) {
  struct Key {
    float x, y, z;
    bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      // +0.0 and -0.0 compare equal, so they must hash alike.
      auto bits = [](float f) { return std::hash<float>{}(f == 0.0f ? 0.0f : f); };
      return bits(k.x) * 73856093u ^ bits(k.y) * 19349663u ^ bits(k.z) * 83492791u;
    }
  };
  std::unordered_map<Key, glm::vec3, KeyHash> sums;
  const auto& p = mesh.vertices();
  const auto& n = mesh.normals();
  for (size_t i = 0; i < p.size(); ++i) sums[{p[i].x, p[i].y, p[i].z}] += n[i];
  std::vector<glm::vec3> out(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    glm::vec3 s = sums[{p[i].x, p[i].y, p[i].z}];
    float len = glm::length(s);
    // Three normals along the axes sum to (1, 1, 1) and give about 0.577 on each axis. Opposite
    // normals can cancel out; those vertices get a zero vector instead of a division by zero.
    out[i] = len > 1e-5f ? s / len : glm::vec3(0.0f);
  }
  return out;
}

// Does nothing if the target has no mesh yet or either outline material fails to load, so call it
// after the MeshFilter is filled. The outline is a child object and moves with the target.
void addOutline(Runtime& rt, GameObject& target) {
  const Mesh* source = target.get<MeshFilter>() ? target.get<MeshFilter>()->sharedMesh.get() : nullptr;
  auto mask = Resources::loadMaterial("Materials/OutlineMask");
  auto fill = Resources::loadMaterial("Materials/OutlineFill");
  if (!source || !mask || !fill) return;
  // A separate mesh, because the smoothed normals go into a UV channel that the shared source mesh
  // should not gain.
  auto mesh = std::make_shared<Mesh>("Outline (Procedural)");
  mesh->setVertices(source->vertices());
  mesh->setTriangles(source->triangles(), 0);
  mesh->recalculateBounds();
  mesh->recalculateNormals();
  mesh->recalculateTangents();
  // Computed from the source's normals, not the ones just recalculated. The vertices were copied
  // in order, so entry i still belongs to vertex i.
  auto smooth = smoothedNormals(*source);
  mesh->setUVs(3, std::span<const glm::vec3>(smooth));
  addMesh(rt, "Outline", &target.transform(), mesh, {mask, fill});
}

std::shared_ptr<TerrainData> makeTerrainData() {
  auto data = std::make_shared<TerrainData>();
  data->name = "SandboxTerrain";
  data->setHeightmapResolution(129);
  data->setSize(kTerrainSize);
  // Read back after setting, so that the array size and both loops follow the value the data
  // really holds.
  const int res = data->heightmapResolution();
  std::vector<float> h(size_t(res) * res);
  for (int z = 0; z < res; ++z)
    for (int x = 0; x < res; ++x) {
      // Dividing by res - 1 puts the last sample exactly on the far edge: with 129 samples, x = 0
      // is -120, x = 64 is 0 and x = 128 is 120, a step of 1.875.
      float wx = kTerrainOrigin.x + kTerrainSize.x * float(x) / float(res - 1);
      float wz = kTerrainOrigin.z + kTerrainSize.z * float(z) / float(res - 1);
      h[size_t(z) * res + x] = groundHeight(wx, wz) / kTerrainSize.y;
    }
  data->setHeights(h);
  auto snow = std::make_shared<TerrainLayer>();
  snow->name = "Snow";
  snow->diffuseColor = kSnow;
  data->terrainLayers = {snow};
  return data;
}

// A fir with three snow-capped tiers; its far level is a single cone.
Template firTemplate() {
  auto bark = standard("Bark", {0.28f, 0.18f, 0.11f, 1.0f}, true);
  auto needles = standard("FirNeedles", glm::vec4(1.0f), true);
  const glm::vec4 green{0.12f, 0.28f, 0.18f, 1.0f};
  MeshBuilder near;
  // Submesh 0 is the trunk and submesh 1 the needles in both levels, as both are drawn with {bark,
  // needles}.
  near.submesh(0).cylinder({0, 0, 0}, 0.18f, 1.4f, 6, glm::vec4(1.0f));
  near.submesh(1);
  struct Tier {
    float y, radius, height;
  };
  for (Tier t : {Tier{0.9f, 1.7f, 2.4f}, Tier{2.1f, 1.3f, 2.1f}, Tier{3.2f, 0.9f, 1.9f}}) {
    // The snow cone keeps the slope because radius and height both shrink to 0.65, and its base
    // rises by the remaining 0.35. For the first tier it starts at 0.9 + 0.84 + 0.06 = 1.8 and
    // ends at 3.36, just over the green tip at 3.3.
    near.cone({0, t.y, 0}, t.radius, t.height, 8, green, green);
    // Snow lying on the upper branches: the same slope, a hand's width above, green skirt left below.
    near.cone({0, t.y + t.height * 0.35f + 0.06f, 0}, t.radius * 0.65f, t.height * 0.65f, 8, kSnow * 0.92f, kSnow);
  }
  auto nearMesh = near.build("Fir");
  MeshBuilder far;
  far.submesh(0).cylinder({0, 0, 0}, 0.2f, 1.0f, 4, glm::vec4(1.0f));
  far.submesh(1).cone({0, 0.8f, 0}, 1.6f, 4.4f, 5, green, glm::mix(green, kSnow, 0.6f));
  auto farMesh = far.build("Fir (far)");
  // Captured by value: the template holds its own shared pointers, so meshes and materials outlive
  // this function and are shared by all firs made from it.
  return Template{"Fir", [=](GameObject& root) {
                    Runtime& rt = root.runtime();
                    GameObject& n = addMesh(rt, "LOD0", &root.transform(), nearMesh, {bark, needles});
                    GameObject& f = addMesh(rt, "LOD1", &root.transform(), farMesh, {bark, needles});
                    LODGroup& g = root.add<LODGroup>();
                    // Close to the height of both models: the near one ends at 5.16, the far one
                    // at 5.2.
                    g.size = 5.0f;
                    g.lods.push_back({0.08f, {Ref<Renderer>(n.get<MeshRenderer>())}});
                    g.lods.push_back({0.01f, {Ref<Renderer>(f.get<MeshRenderer>())}});
                  }};
}

// The heights must already be set, because each tree is placed on the height read from data.
void plantTrees(TerrainData& data) {
  data.setTreePrototypes({TreePrototype{firTemplate()}});
  // A fixed seed repeats the same forest on each run. Adding or removing a random draw below
  // changes the trees that follow it.
  Random r(20251231);
  std::vector<TreeInstance> trees;
  trees.reserve(3200);
  // Rejected spots don't count, so the loop runs until 3200 trees are accepted. Clearings that
  // cover the whole terrain would make it endless.
  while (trees.size() < 3200) {
    glm::vec3 n(r.range(0.02f, 0.98f), 0.0f, r.range(0.02f, 0.98f));
    float wx = kTerrainOrigin.x + n.x * kTerrainSize.x, wz = kTerrainOrigin.z + n.z * kTerrainSize.z;
    float dist = std::sqrt(wx * wx + wz * wz);
    // A clearing for the village, and a thinner forest near it.
    if (dist < kVillageRadius + 4.0f) continue;
    // Between 38 and 54 units from the centre about 40 percent of the spots are kept.
    if (dist < kVillageRadius + 20.0f && r.value() < 0.6f) continue;
    // Positions are fractions of the terrain size, so a height of 8 is stored as 0.25.
    n.y = data.getInterpolatedHeight(n.x, n.z) / kTerrainSize.y;
    TreeInstance t;
    t.position = n;
    t.heightScale = r.range(0.8f, 1.5f);
    // Tied to the height so that tall firs are also wide: a height scale of 1.2 gives a width
    // between 1.02 and 1.32.
    t.widthScale = t.heightScale * r.range(0.85f, 1.1f);
    t.rotation = r.range(0.0f, glm::two_pi<float>());
    trees.push_back(t);
  }
  data.setTreeInstances(std::move(trees));
}

void addHouse(Runtime& rt, Transform* parent, glm::vec3 at, float yawDegrees, glm::vec3 size, glm::vec4 wallColor,
              const std::shared_ptr<Material>& walls, const std::shared_ptr<Material>& roof,
              const std::shared_ptr<Material>& window) {
  MeshBuilder b;
  // Boxes are placed by their centre, so half the height puts the floor at the house's origin.
  // Wall colours are in the vertices, which lets all houses share one white material.
  b.submesh(0).box({0, size.y * 0.5f, 0}, size, wallColor);
  b.box({0, 0.15f, 0}, {size.x + 0.3f, 0.3f, size.z + 0.3f}, wallColor * 0.7f);
  b.box({size.x * 0.5f - 0.9f, size.y + 0.9f, size.z * 0.2f}, {0.5f, 1.6f, 0.5f}, {0.35f, 0.3f, 0.3f, 1.0f});
  b.submesh(1).prism({0, size.y, 0}, {size.x + 0.6f, 0, size.z + 0.8f}, size.y * 0.6f, kSnow, wallColor * 0.85f);
  b.box({size.x * 0.5f - 0.9f, size.y + 1.75f, size.z * 0.2f}, {0.6f, 0.12f, 0.6f}, kSnow);
  // Lit windows on the front (-z) and the sides, and a door.
  b.submesh(2);
  // Half the window's 0.06 thickness, so its back lies on the wall: for a depth of 5, from -2.5 to
  // -2.56. The door is 0.08 thick and reaches slightly into the wall.
  const float fz = -size.z * 0.5f - 0.03f;
  for (float x : {-size.x * 0.3f, size.x * 0.3f}) b.box({x, size.y * 0.55f, fz}, {0.8f, 0.9f, 0.06f}, glm::vec4(1.0f));
  for (float sx : {-1.0f, 1.0f}) b.box({sx * (size.x * 0.5f + 0.03f), size.y * 0.55f, 0}, {0.06f, 0.9f, 0.8f}, glm::vec4(1.0f));
  b.submesh(0).box({0, 0.95f, fz}, {0.9f, 1.9f, 0.08f}, {0.22f, 0.13f, 0.08f, 1.0f});
  GameObject& house = addMesh(rt, "House", parent, b.build("House"), {walls, roof, window});
  house.transform().setPosition(at);
  house.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
  // Warm light spilling out of the front windows.
  GameObject& glow = rt.createObject("WindowLight", &house.transform());
  // Local to the house, so the light stays 1.6 in front of the windows whatever the yaw.
  glow.transform().setLocalPosition({0.0f, size.y * 0.5f, -size.z * 0.5f - 1.6f});
  Light& l = glow.add<Light>();
  l.type = LightType::Point;
  l.color = {1.0f, 0.68f, 0.32f, 1.0f};
  l.intensity = 1.6f;
  l.range = 9.0f;
}

void addVillage(Runtime& rt) {
  GameObject& village = rt.createObject("Village");
  auto walls = standard("HouseWalls", glm::vec4(1.0f));
  auto roof = standard("SnowRoof", glm::vec4(1.0f));
  auto window = std::make_shared<Material>("Unlit", "LitWindow");
  window->color = {1.0f, 0.78f, 0.42f, 1.0f};
  Transform* v = &village.transform();
  addHouse(rt, v, {-9.0f, 0.0f, 10.0f}, 15.0f, {6.0f, 3.2f, 5.0f}, {0.45f, 0.2f, 0.14f, 1.0f}, walls, roof, window);
  addHouse(rt, v, {9.5f, 0.0f, 12.0f}, -20.0f, {5.0f, 3.0f, 4.5f}, {0.36f, 0.25f, 0.16f, 1.0f}, walls, roof, window);
  addHouse(rt, v, {-4.0f, 0.0f, 25.0f}, 5.0f, {7.0f, 3.6f, 5.5f}, {0.28f, 0.3f, 0.36f, 1.0f}, walls, roof, window);
  // The farthest house, about 30 from the centre. Past kVillageRadius the ground starts to rise,
  // and a house at y 0 would sink into it.
  addHouse(rt, v, {13.0f, 0.0f, 27.0f}, -40.0f, {4.5f, 2.8f, 4.0f}, {0.5f, 0.36f, 0.2f, 1.0f}, walls, roof, window);
}

// The props' lantern gets a body and a light; like any usable object it is outlined.
void dressLantern(Runtime& rt) {
  GameObject* lantern = rt.findPath("/Props/Lantern");
  if (!lantern) return;
  auto metal = standard("LanternFrame", {0.12f, 0.12f, 0.14f, 1.0f});
  auto glass = std::make_shared<Material>("Unlit", "LanternGlass");
  glass->color = {1.0f, 0.8f, 0.45f, 1.0f};
  MeshBuilder b;
  b.submesh(0).box({0, -0.22f, 0}, {0.34f, 0.06f, 0.34f}, glm::vec4(1.0f)).box({0, 0.24f, 0}, {0.3f, 0.06f, 0.3f}, glm::vec4(1.0f));
  b.cone({0, 0.27f, 0}, 0.24f, 0.18f, 4, glm::vec4(1.0f), glm::vec4(1.0f));
  // The glass spans -0.19 to 0.21, exactly the gap between the two metal plates.
  b.submesh(1).box({0, 0.01f, 0}, {0.26f, 0.4f, 0.26f}, glm::vec4(1.0f));
  lantern->add<MeshFilter>().sharedMesh = b.build("Lantern");
  lantern->add<MeshRenderer>().sharedMaterials = {metal, glass};
  Light& l = lantern->add<Light>();
  l.type = LightType::Point;
  l.color = {1.0f, 0.75f, 0.4f, 1.0f};
  l.intensity = 1.4f;
  l.range = 6.0f;
  addOutline(rt, *lantern);

  if (Transform* props = lantern->transform().parent()) {
    MeshBuilder post;
    // The post is 0.76 high and the lantern's underside is 0.25 below its origin, so a lantern at
    // local height 1.01 rests on top.
    post.box({0, 0.38f, 0}, {0.12f, 0.76f, 0.12f}, glm::vec4(1.0f)).box({0, 0.03f, 0}, {0.4f, 0.06f, 0.4f}, glm::vec4(1.0f));
    GameObject& p = addMesh(rt, "LanternPost", props, post.build("LanternPost"), {metal});
    glm::vec3 at = lantern->transform().localPosition();
    p.transform().setLocalPosition({at.x, 0.0f, at.z});
  }
}

void addSnowfall(Runtime& rt) {
  GameObject& snow = rt.createObject("Snowfall");
  ParticleSystem& ps = snow.add<ParticleSystem>();
  // World space leaves flakes already in the air where they are when the emitter follows the
  // camera.
  ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps.main.cullingMode = ParticleSystemCullingMode::AlwaysSimulate;
  ps.main.loop = true;
  ps.main.prewarm = true;
  ps.main.playOnAwake = true;
  // Flakes start at rest; the fall comes from velocityOverLifetime and the sway from noise.
  ps.main.startSpeed = MinMaxCurve(0.0f);
  ps.main.startLifetime = MinMaxCurve(6.0f, 8.0f);
  ps.main.startSize = MinMaxCurve(0.1f, 0.2f);
  // Enough for the emission below: 135 a second for at most 8 seconds is 1080 flakes. Raise it
  // along with the rate or the lifetime.
  ps.main.maxParticles = 1125;
  ps.shape.shapeType = ParticleSystemShapeType::Box;
  ps.shape.scale = {44.0f, 16.0f, 44.0f};
  ps.emission.rateOverTime = MinMaxCurve(135.0f);
  ps.velocityOverLifetime.enabled = true;
  ps.velocityOverLifetime.velocity = {0.3f, -1.3f, 0.15f};
  ps.noise.enabled = true;
  ps.noise.strength = 0.35f;
  ps.noise.frequency = 0.3f;
  auto flake = std::make_shared<Material>("Particles", "Snowflake");
  flake->renderQueue = RenderQueue::Transparent;
  flake->color = {1.0f, 1.0f, 1.0f, 0.9f};
  ParticleSystemRenderer& r = snow.add<ParticleSystemRenderer>();
  r.setSharedMaterial(flake);
  r.shadowCastingMode = ShadowCastingMode::Off;
  r.receiveShadows = false;
  snow.add<SnowAboveCamera>();
}

}  // namespace

void addWorld(Runtime& rt) {
  Graphics& g = Graphics::of(rt);
  g.settings.ambientColor = {0.24f, 0.27f, 0.36f};
  g.settings.fog = true;
  g.settings.fogColor = {0.11f, 0.14f, 0.24f};
  g.settings.fogDensity = 0.011f;

  GameObject& moon = rt.createObject("Moon");
  moon.transform().setEulerAngles({38.0f, 150.0f, 0.0f});
  Light& m = moon.add<Light>();
  m.type = LightType::Directional;
  m.color = {0.86f, 0.9f, 1.0f, 1.0f};
  m.intensity = 1.2f;
  m.shadows = LightShadows::Soft;

  GameObject& ground = rt.createObject("Terrain");
  ground.transform().setPosition(kTerrainOrigin);
  Terrain& terrain = ground.add<Terrain>();
  terrain.terrainData = makeTerrainData();
  // Needs the heights from makeTerrainData, so it comes after it.
  plantTrees(*terrain.terrainData);
  terrain.treeDistance = 160.0f;
  auto snowMaterial = std::make_shared<Material>("Terrain", "SnowTerrain");
  snowMaterial->color = glm::vec4(1.0f);
  terrain.materialTemplate = snowMaterial;

  addVillage(rt);
  dressLantern(rt);
  addSnowfall(rt);

  GameObject& eye = rt.createObject("Camera");
  eye.setTag("MainCamera");
  Camera& cam = eye.add<Camera>();
  cam.fieldOfView = 60.0f;
  cam.nearClipPlane = 0.1f;
  // Longer than the terrain's diagonal of about 339.
  cam.farClipPlane = 400.0f;
  cam.backgroundColor = {0.015f, 0.02f, 0.06f, 1.0f};
  FreeCamera& fly = eye.add<FreeCamera>();
  fly.yaw = 4.0f;
  fly.pitch = 7.0f;
  eye.transform().setPosition({0.5f, 1.8f, -9.0f});
  // Same angles as in fly, so the view doesn't jump when FreeCamera first updates.
  eye.transform().setEulerAngles({fly.pitch, fly.yaw, 0.0f});
}

}  // namespace sandbox
}  // namespace yolka

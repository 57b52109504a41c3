// Snow-covered firs for the terrain's tree prototypes, in three sizes. Each has a
// near model (tiers of branches, each with snow lying on its upper half, and a
// trunk), a middle one (the same tiers with fewer sides), a distant one (a dark
// body under a snowy top) and a far one (one open pyramid, dark below and snowy
// at the tip), as the four levels of a detail group. Every model is one mesh with
// one material, so a forest is a handful of instanced batches; the last two levels
// neither cast nor take shadows (they stand at the edge of the moon's shadow map
// or beyond it), and the first two cast through plainer models of their own.
//
// "SnowyFirSmall" (about 4 m), "SnowyFir" (about 7 m), "SnowyFirTall" (about 10 m).

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka::prefabs {
namespace {

enum class FirSize : int { Small = 0, Medium = 1, Tall = 2 };

const glm::vec4 kNeedles{0.1f, 0.24f, 0.16f, 1.0f};
const glm::vec4 kNeedlesDeep{0.06f, 0.16f, 0.11f, 1.0f};
const glm::vec4 kSnow{0.93f, 0.96f, 1.0f, 1.0f};
const glm::vec4 kSnowShade{0.74f, 0.8f, 0.92f, 1.0f};
const glm::vec4 kBark{0.26f, 0.17f, 0.1f, 1.0f};

struct Shape {
  const char* name;
  float height;  // to the tip
  float radius;  // of the lowest tier
  int tiers;
  float trunk;  // bare trunk below the lowest tier
};

Shape shapeOf(FirSize s) {
  switch (s) {
    case FirSize::Small:
      return {"SnowyFirSmall", 4.0f, 1.35f, 3, 0.5f};
    case FirSize::Tall:
      return {"SnowyFirTall", 10.5f, 2.3f, 5, 1.1f};
    case FirSize::Medium:
      break;
  }
  return {"SnowyFir", 7.0f, 1.9f, 4, 0.8f};
}

// The tiers of branches, each with snow lying on its upper half. Only green cones get a cap:
// seen from below, an upper tier overhangs the one beneath it, while a snow cone's base lies
// inside its tier's cone. Top tier first and snow before needles: what lies in front comes
// first, so a software renderer skips the pixels it hides.
void tiers(MeshBuilder& b, const Shape& s, int segments, bool upperCaps, bool snow = true) {
  const float crown = s.height - s.trunk;
  for (int i = s.tiers - 1; i >= 0; --i) {
    // Tiers overlap; each is narrower and shorter than the one below.
    const float t = float(i) / float(s.tiers);
    const float base = s.trunk + crown * t * 0.82f;
    const float radius = s.radius * (1.0f - t * 0.72f);
    const float height = (s.height - base) * (i + 1 == s.tiers ? 1.0f : 0.62f);
    // Snow lying on the branches: the same slope a hand's width above, the green skirt left showing below.
    const float lift = height * 0.3f;
    if (snow)
      b.cone({0, base + lift + 0.05f, 0}, radius * 0.74f, height - lift, segments, kSnowShade, kSnow, false);
    b.cone({0, base, 0}, radius, height, segments, kNeedlesDeep, kNeedles, snow && (i == 0 || upperCaps));
  }
}

// Close up: round tiers and a trunk (its ends are in the crown and in the ground).
std::shared_ptr<Mesh> nearModel(const Shape& s) {
  MeshBuilder b;
  tiers(b, s, 9, true);
  b.cylinder({0, 0, 0}, s.radius * 0.1f, s.trunk + 0.6f, 6, kBark, false);
  return b.build(std::string(s.name) + " (near)");
}

// From a few tens of metres: the same tiers with fewer sides, seen from the side only.
std::shared_ptr<Mesh> midModel(const Shape& s) {
  MeshBuilder b;
  tiers(b, s, 5, false);
  b.cylinder({0, 0, 0}, s.radius * 0.1f, s.trunk + 0.6f, 3, kBark, false);
  return b.build(std::string(s.name) + " (mid)");
}

// What the two closer models cast: their tiers and trunk without the snow, which lies within
// a few centimetres of the branches' outline (its shadow only fills the notches between tiers
// a little), and without the tiers' caps, which the shadow pass (drawing both faces) covers
// with the cones' sides: much the same shadow from half the triangles.
std::shared_ptr<Mesh> shadowModel(const Shape& s, int segments, int trunkSides, const char* level) {
  MeshBuilder b;
  tiers(b, s, segments, false, false);
  b.cylinder({0, 0, 0}, s.radius * 0.1f, s.trunk + 0.6f, trunkSides, kBark, false);
  return b.build(std::string(s.name) + " (" + level + " shadow)");
}

// An open pyramid of `sides` faces whose base corners are shared (a corner is shaded once for
// both faces that meet there: the far forest is thousands of these on a software renderer),
// appended to the lists. Each face keeps a tip of its own, so it keeps its own light.
void pyramid(std::vector<glm::vec3>& p, std::vector<glm::vec3>& n, std::vector<glm::vec4>& c,
             std::vector<uint32_t>& idx, float base, float radius, float height, int sides, glm::vec4 low,
             glm::vec4 tip) {
  const glm::vec3 top(0.0f, base + height, 0.0f);
  auto corner = [&](int i) {
    const float a = glm::two_pi<float>() * float(i % sides) / float(sides);
    return glm::vec3(radius * std::cos(a), base, radius * std::sin(a));
  };
  // Face i runs from corner i to corner i + 1; its normal points out of the pyramid.
  auto face = [&](int i) { return glm::normalize(glm::cross(corner(i) - top, corner(i + 1) - top)) * -1.0f; };
  const uint32_t corners = uint32_t(p.size());
  for (int i = 0; i < sides; ++i) {
    p.push_back(corner(i));
    n.push_back(glm::normalize(face(i) + face(i + sides - 1)));
    c.push_back(low);
  }
  for (int i = 0; i < sides; ++i) {
    const uint32_t apex = uint32_t(p.size());
    p.push_back(top);
    n.push_back(face(i));
    c.push_back(tip);
    // Clockwise seen from outside, as the other models turn.
    idx.insert(idx.end(), {apex, corners + uint32_t((i + 1) % sides), corners + uint32_t(i)});
  }
}

std::shared_ptr<Mesh> pyramids(
    const std::string& name,
    std::initializer_list<std::tuple<float, float, float, glm::vec4, glm::vec4>> parts) {
  std::vector<glm::vec3> p, n;
  std::vector<glm::vec4> c;
  std::vector<uint32_t> idx;
  for (const auto& [base, radius, height, low, tip] : parts)
    pyramid(p, n, c, idx, base, radius, height, 3, low, tip);
  auto m = std::make_shared<Mesh>(name);
  m->setVertices(p);
  m->setNormals(n);
  m->setColors(c);
  m->setTriangles(idx, 0);
  return m;
}

// Farther: a dark body under a snowy top, two open three-sided pyramids.
std::shared_ptr<Mesh> distantModel(const Shape& s) {
  const float crown = s.height - s.trunk;
  return pyramids(std::string(s.name) + " (distant)",
                  {{s.trunk + crown * 0.35f, s.radius * 0.66f, crown * 0.65f, kSnowShade, kSnow},
                   {s.trunk * 0.6f, s.radius * 0.95f, s.height - s.trunk * 0.6f, kNeedlesDeep,
                    glm::mix(kNeedles, kSnow, 0.5f)}});
}

// Far off, where a fir is a few pixels of dark green under a snowy tip: one open pyramid.
std::shared_ptr<Mesh> farModel(const Shape& s) {
  return pyramids(std::string(s.name) + " (far)",
                  {{s.trunk * 0.6f, s.radius * 0.9f, s.height - s.trunk * 0.6f, kNeedlesDeep,
                    glm::mix(kNeedles, kSnow, 0.45f)}});
}

std::shared_ptr<Material> firMaterial() {
  // One material for every fir: the colours ride on the vertices.
  static auto m = [] {
    auto mat = std::make_shared<Material>("Standard", "SnowyFir");
    mat->enableInstancing = true;
    return mat;
  }();
  return m;
}

Template snowyFir(FirSize size) {
  const Shape shape = shapeOf(size);
  auto nearMesh = nearModel(shape);
  auto midMesh = midModel(shape);
  auto distantMesh = distantModel(shape);
  auto farMesh = farModel(shape);
  auto nearShadow = shadowModel(shape, 9, 6, "near");
  auto midShadow = shadowModel(shape, 5, 3, "mid");
  auto material = firMaterial();
  const float height = shape.height;
  return Template{shape.name, [nearMesh, midMesh, distantMesh, farMesh, nearShadow, midShadow, material,
                               height](GameObject& root) {
                    Runtime& rt = root.runtime();
                    auto level = [&](const char* name, const std::shared_ptr<Mesh>& mesh,
                                     ShadowCastingMode shadows, bool receive = true) {
                      GameObject& o = rt.createObject(name, &root.transform());
                      o.add<MeshFilter>().sharedMesh = mesh;
                      MeshRenderer& r = o.add<MeshRenderer>();
                      r.setSharedMaterial(material);
                      r.shadowCastingMode = shadows;
                      r.receiveShadows = receive;
                      return &r;
                    };
                    MeshRenderer* n = level("LOD0", nearMesh, ShadowCastingMode::Off);
                    MeshRenderer* ns = level("LOD0 shadow", nearShadow, ShadowCastingMode::ShadowsOnly);
                    MeshRenderer* m = level("LOD1", midMesh, ShadowCastingMode::Off);
                    MeshRenderer* ms = level("LOD1 shadow", midShadow, ShadowCastingMode::ShadowsOnly);
                    MeshRenderer* d = level("LOD2", distantMesh, ShadowCastingMode::Off, false);
                    MeshRenderer* f = level("LOD3", farMesh, ShadowCastingMode::Off, false);
                    LODGroup& g = root.add<LODGroup>();
                    g.size = height;
                    g.lods.push_back({0.06f, {Ref<Renderer>(n), Ref<Renderer>(ns)}});
                    g.lods.push_back({0.025f, {Ref<Renderer>(m), Ref<Renderer>(ms)}});
                    g.lods.push_back({0.012f, {Ref<Renderer>(d)}});
                    g.lods.push_back({0.005f, {Ref<Renderer>(f)}});
                  }};
}

Template snowyFirSmall() {
  return snowyFir(FirSize::Small);
}
Template snowyFirMedium() {
  return snowyFir(FirSize::Medium);
}
Template snowyFirTall() {
  return snowyFir(FirSize::Tall);
}
}  // namespace
YOLKA_PREFAB(SnowyFirSmall, snowyFirSmall);
YOLKA_PREFAB(SnowyFir, snowyFirMedium);
YOLKA_PREFAB(SnowyFirTall, snowyFirTall);

}  // namespace yolka::prefabs

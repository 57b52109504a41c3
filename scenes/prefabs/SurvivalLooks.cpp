/*
 * Builds the survival games' shapes out of coloured boxes, cylinders and cones, and the style of
 * their buttons. Each look function passes a name, a key and a building lambda to one shared
 * helper, which reuses a finished mesh when both match and otherwise builds and remembers it.
 * Everything drawn here uses a single material, so the colours come from the meshes themselves.
 */
#include "scenes/prefabs/SurvivalLooks.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace yolka::prefabs::survival {
namespace {
// Created on first use and then shared by every object shown here, so changing it for one object
// changes them all.
std::shared_ptr<Material> painted() {
  static const auto m = std::make_shared<Material>("Standard", "SurvivalPainted");
  return m;
}

// The survival games spawn these all game long: copies of one look (and one
// colour or size) share a mesh, so a spawn builds no geometry. Meshes are never
// changed once shown.
template <class Build>
void showShared(GameObject& o, const char* name, glm::vec4 key, Build&& build) {
  // The name is kept as a bare pointer, so callers must pass text that outlives the list, such as
  // a literal. The key must hold whatever the lambda's shape or colours depend on, or a copy would
  // get the wrong mesh.
  struct Made {
    const char* name;
    glm::vec4 key;
    std::shared_ptr<Mesh> mesh;
  };
  // Each lambda has its own type, so each look function gets its own list. Entries are never
  // dropped: every new key keeps one more mesh alive until the program ends.
  static std::vector<Made> made;
  for (const Made& m : made)
    if (std::strcmp(m.name, name) == 0 && m.key == key) {
      o.add<MeshFilter>().sharedMesh = m.mesh;
      o.add<MeshRenderer>().sharedMaterials = {painted()};
      return;
    }
  MeshBuilder b;
  build(b);
  show(o, b, name);
  // Read back from the filter that show has just added, so the first object and later copies use
  // the same mesh.
  made.push_back({name, key, o.get<MeshFilter>()->sharedMesh});
}
}  // namespace

void show(GameObject& o, const MeshBuilder& b, std::string name) {
  o.add<MeshFilter>().sharedMesh = b.build(std::move(name));
  o.add<MeshRenderer>().sharedMaterials = {painted()};
}

// The caption is 0.36 of the height: 120 gives 43.2. An empty keys string means no key, but the
// pointer itself must not be null, since its first character is read.
kit::ButtonStyle hudButton(float height, const char* keys) {
  return {.color = {0.16f, 0.32f, 0.62f, 0.92f},
          .cornerRadius = 20.0f,
          .text = hudText(height * 0.36f),
          .keys = *keys ? keys : nullptr};
}

// The parts stack from the ground: legs 0 to 0.6, body to 2.3, top to 3.0. His front is +z.
void bumkoLook(GameObject& model) {
  showShared(model, "SurvivalBumko", glm::vec4(0.0f), [](MeshBuilder& b) {
    // About 3 m: a round furry bulk on short legs, long arms, a wide toothy mouth, big eyes.
    const glm::vec4 fur{0.42f, 0.28f, 0.2f, 1.0f};
    const glm::vec4 belly{0.62f, 0.45f, 0.32f, 1.0f};
    const glm::vec4 eye{1.0f, 0.95f, 0.7f, 1.0f};
    b.cylinder({0, 0.6f, 0}, 0.95f, 1.7f, 12, fur);                          // body
    b.cone({0, 2.3f, 0}, 0.95f, 0.7f, 12, fur, fur);                         // round top
    b.box({0, 1.3f, 0.8f}, {1.1f, 1.1f, 0.25f}, belly);                      // belly
    b.box({0, 2.05f, 0.92f}, {1.2f, 0.28f, 0.1f}, {0.7f, 0.08f, 0.08f, 1});  // the mouth
    for (float x : {-0.45f, -0.15f, 0.15f, 0.45f})
      b.box({x, 2.15f, 0.98f}, {0.1f, 0.12f, 0.04f}, glm::vec4(1.0f));  // teeth
    b.box({-0.35f, 2.55f, 0.85f}, {0.34f, 0.34f, 0.12f}, eye);
    b.box({0.35f, 2.55f, 0.85f}, {0.34f, 0.34f, 0.12f}, eye);
    // The pupils reach z = 0.94 and the eyes 0.91, so they stand out instead of being buried.
    b.box({-0.35f, 2.55f, 0.92f}, {0.14f, 0.14f, 0.04f}, {0.05f, 0.05f, 0.05f, 1});
    b.box({0.35f, 2.55f, 0.92f}, {0.14f, 0.14f, 0.04f}, {0.05f, 0.05f, 0.05f, 1});
    b.box({-1.15f, 1.2f, 0.2f}, {0.3f, 1.8f, 0.3f}, fur);  // long arms
    b.box({1.15f, 1.2f, 0.2f}, {0.3f, 1.8f, 0.3f}, fur);
    b.box({-0.45f, 0.3f, 0}, {0.45f, 0.6f, 0.55f}, fur);  // short legs
    b.box({0.45f, 0.3f, 0}, {0.45f, 0.6f, 0.55f}, fur);
  });
}

void dovanLook(GameObject& body) {
  // The constant key means one mesh for all of them.
  showShared(body, "SurvivalDovan", glm::vec4(0.0f), [](MeshBuilder& b) {
    b.cone({0, -1.2f, 0}, 0.75f, 2.0f, 12, {0.8f, 0.88f, 1.0f, 0.7f},
           glm::vec4(1.0f));                                                     // the trailing lower body
    b.cylinder({0, 0.2f, 0}, 0.55f, 0.7f, 12, {0.9f, 0.94f, 1.0f, 0.8f});        // head
    b.box({-0.2f, 0.55f, 0.52f}, {0.14f, 0.14f, 0.05f}, {0.4f, 1.0f, 0.9f, 1});  // glowing eyes
    b.box({0.2f, 0.55f, 0.52f}, {0.14f, 0.14f, 0.05f}, {0.4f, 1.0f, 0.9f, 1});
  });
}

// The scale goes into the geometry and is also the key, so each size has its own mesh. At 1.6 the
// crust is 0.48 in radius and the pie 0.32 high.
void pieLook(GameObject& pie, float s) {
  showShared(pie, "SurvivalPie", glm::vec4(s), [s](MeshBuilder& b) {
    b.cylinder({0, 0, 0}, 0.3f * s, 0.12f * s, 12, kPieCrust);
    b.cone({0, 0.12f * s, 0}, 0.28f * s, 0.08f * s, 12, kPieCrust, {1.0f, 0.8f, 0.45f, 1.0f});
  });
}

// The fur colour is both key and paint: walkers of one colour share a mesh, while the face stays
// the same for all.
void walkerLook(GameObject& model, glm::vec4 fur) {
  showShared(model, "Druzhok", fur, [fur](MeshBuilder& b) {
    // Small and friendly: a round body, a pale face with big eyes, little ears.
    const glm::vec4 face{1.0f, 0.92f, 0.8f, 1.0f};
    b.cylinder({0, 0.25f, 0}, 0.35f, 0.55f, 10, fur);
    b.cone({0, 0.8f, 0}, 0.35f, 0.25f, 10, fur, fur);
    b.box({0, 0.65f, 0.3f}, {0.4f, 0.3f, 0.1f}, face);
    b.box({-0.1f, 0.7f, 0.36f}, {0.1f, 0.12f, 0.03f}, {0.05f, 0.05f, 0.1f, 1});
    b.box({0.1f, 0.7f, 0.36f}, {0.1f, 0.12f, 0.03f}, {0.05f, 0.05f, 0.1f, 1});
    b.box({0, 0.56f, 0.36f}, {0.12f, 0.04f, 0.03f}, {0.85f, 0.3f, 0.35f, 1});  // a smile
    b.cone({-0.2f, 0.95f, 0}, 0.08f, 0.2f, 6, fur, fur);
    b.cone({0.2f, 0.95f, 0}, 0.08f, 0.2f, 6, fur, fur);
    b.box({-0.15f, 0.05f, 0.05f}, {0.15f, 0.1f, 0.2f}, fur);
    b.box({0.15f, 0.05f, 0.05f}, {0.15f, 0.1f, 0.2f}, fur);
  });
}

void pieRingLook(GameObject& mark, float r) {
  showShared(mark, "PieRing", glm::vec4(r), [r](MeshBuilder& ring) {
    for (int k = 0; k < 12; ++k) {
      // Twelve marks, 30 degrees apart; for r = 1.2, k = 3 lands at x = 0, z = 1.2. The boxes are
      // not turned to follow the circle.
      const float a = 6.2831853f * float(k) / 12.0f;
      ring.box({std::cos(a) * r, 0.03f, std::sin(a) * r}, {0.35f, 0.06f, 0.35f}, {1.0f, 0.75f, 0.3f, 1.0f});
    }
  });
}

void starsLook(GameObject& caught) {
  showShared(caught, "CaughtStars", glm::vec4(0.0f), [](MeshBuilder& stars) {
    for (int k = 0; k < 5; ++k) {
      const float a = 6.2831853f * float(k) / 5.0f;
      // Odd stars sit 0.1 higher, giving a zigzag. The ring is centred on the object's origin, so
      // the caller sets its height.
      stars.box({std::cos(a) * 0.4f, 0.1f * float(k % 2), std::sin(a) * 0.4f}, glm::vec3(0.12f),
                {1.0f, 0.9f, 0.3f, 1.0f});
    }
  });
}

}  // namespace yolka::prefabs::survival

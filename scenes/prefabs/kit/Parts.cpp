/*
 * Supplies the building steps that prefabs repeat: making a child, adding a sound or a body, and
 * giving an object a mesh with its materials. The mesh helpers add a MeshFilter and a MeshRenderer
 * together, so they are meant for an object that has neither yet.
 */
#include "scenes/prefabs/kit/Parts.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace yolka::kit {

GameObject& child(GameObject& parent, std::string name, glm::vec3 local) {
  GameObject& o = parent.runtime().createObject(std::move(name), &parent.transform());
  // Set after parenting, so the position is relative to the parent.
  o.transform().setLocalPosition(local);
  return o;
}

AudioSource& sound(GameObject& o, std::string_view clip, float spatial) {
  auto& a = o.add<AudioSource>();
  a.clip = Sounds::get(clip);
  a.spatialBlend = spatial;
  return a;
}

void kinematicBody(GameObject& o) {
  auto& rb = o.add<Rigidbody>();
  rb.isKinematic = true;
  rb.useGravity = false;
}

std::shared_ptr<Material> painted() {
  // Created on the first call and then shared by all callers, so changing its colour or settings
  // would alter everything drawn with it.
  static const auto m = std::make_shared<Material>("Standard", "Painted");
  return m;
}

std::shared_ptr<Material> standard(const char* name, glm::vec4 color, bool instancing) {
  // A new material per call, even for a repeated name, so one can be recoloured without touching
  // the others.
  auto m = std::make_shared<Material>("Standard", name);
  m->color = color;
  m->enableInstancing = instancing;
  return m;
}

void paint(GameObject& o, const MeshBuilder& b, std::string meshName) {
  // The builder is taken as const and left unchanged, so the caller may build from it again.
  o.add<MeshFilter>().sharedMesh = b.build(std::move(meshName));
  o.add<MeshRenderer>().sharedMaterials = {painted()};
}

GameObject& meshObject(GameObject& parent, std::string name, std::shared_ptr<Mesh> mesh,
                       std::vector<std::shared_ptr<Material>> materials) {
  GameObject& o = child(parent, std::move(name));
  o.add<MeshFilter>().sharedMesh = std::move(mesh);
  o.add<MeshRenderer>().sharedMaterials = std::move(materials);
  return o;
}

}  // namespace yolka::kit

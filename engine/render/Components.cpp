// Hooks and reflection of the small rendering components.
#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SpareBuffers.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"

namespace yolka {
namespace {
// The cast hands the visitor the mask's own storage, so a written value lands straight in the
// field. A mask with all 32 bits set shows as -1.
void maskField(Visitor& v, std::string_view name, uint32_t& mask) {
  // Bit patterns read and write as a signed integer in the console.
  v.field(name, reinterpret_cast<int&>(mask));
}
}  // namespace

// ---------------------------------------------------------------- Camera

glm::mat4 Camera::worldToCameraMatrix() const {
  // Only position and directions enter here, so scaling the camera's object does not scale the
  // view. The space is left-handed: points ahead of the camera get a positive z.
  const Transform& t = transform();
  glm::vec3 p = t.position();
  return glm::lookAtLH(p, p + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix(float a) const {
  return projectionMatrix(a, farClipPlane);
}

// Bad clip planes and angles are pulled into a usable range instead of being rejected, because a
// zero near plane or near equal to far would divide by zero. With near 0.3 and far 0.1 the far
// plane becomes 0.301. An aspect of zero or less counts as 1. Depth runs from -1 to 1, the range
// that Frustum in Graphics.cpp expects.
glm::mat4 Camera::projectionMatrix(float a, float farClip) const {
  float n = std::max(nearClipPlane, 1e-4f);
  float f = std::max(farClip, n + 1e-3f);
  float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), a > 0.0f ? a : 1.0f, n, f);
}

// With several tagged cameras the one registered first wins; the result is null when none carries
// the tag.
Camera* Camera::main() {
  for (Camera* c : Graphics::current().cameras())
    if (c->gameObject().compareTag("MainCamera")) return c;
  return nullptr;
}

// Writes no more than the span holds and returns the number written: a span of 2 with 5 cameras
// gives 2. Size the span by allCamerasCount() to get them all.
int Camera::getAllCameras(std::span<Camera*> out) {
  const auto& all = Graphics::current().cameras();
  size_t n = std::min(out.size(), all.size());
  std::copy_n(all.begin(), n, out.begin());
  return static_cast<int>(n);
}
int Camera::allCamerasCount() {
  return static_cast<int>(Graphics::current().cameras().size());
}

// The registry keeps a raw pointer, so onDisable must run before the camera dies. Adding twice or
// removing an absent camera does nothing.
void Camera::onEnable() {
  Graphics::of(runtime()).add(*this);
}
void Camera::onDisable() {
  Graphics::of(runtime()).remove(*this);
}

void Camera::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("depth", depth);
  v.field("fieldOfView", fieldOfView);
  v.field("nearClipPlane", nearClipPlane);
  v.field("farClipPlane", farClipPlane);
  maskField(v, "cullingMask", cullingMask);
  v.field("cameraType", cameraType);
  v.field("clearFlags", clearFlags);
  v.field("backgroundColor", backgroundColor);
  v.readOnly("hasTargetTexture", [this] { return Value::boolean(targetTexture != nullptr); });
}

void CameraRenderData::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("renderType", renderType);
}

// ---------------------------------------------------------------- renderers

Bounds Renderer::worldBounds() const {
  // Without a mesh the result is a box of zero size at the object's position, so callers need no
  // null test.
  const Mesh* m = drawnMesh();
  if (!m) return {transform().position(), glm::vec3(0.0f)};
  return m->bounds().transformed(transform().localToWorld());
}

using MaterialList = std::vector<std::shared_ptr<Material>>;

// Spawned copies set their materials in the template: into a kept buffer.
Renderer::Renderer() {
  detail::SpareBuffers<MaterialList>::take(sharedMaterials);
}

Renderer::~Renderer() {
  detail::SpareBuffers<MaterialList>::keep(sharedMaterials);
}

void Renderer::onEnable() {
  Graphics::of(runtime()).add(*this);
}
void Renderer::onDisable() {
  Graphics::of(runtime()).remove(*this);
}

void Renderer::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("shadowCastingMode", shadowCastingMode);
  v.field("receiveShadows", receiveShadows);
  v.field("forceRenderingOff", forceRenderingOff);
  maskField(v, "renderingLayerMask", renderingLayerMask);
  v.field("lightmapIndex", lightmapIndex);
  v.field("lightmapScaleOffset", lightmapScaleOffset);
  v.field("realtimeLightmapIndex", realtimeLightmapIndex);
  v.field("realtimeLightmapScaleOffset", realtimeLightmapScaleOffset);
  v.readOnly("materialCount",
             [this] { return Value::integer(static_cast<int64_t>(sharedMaterials.size())); });
}

void MeshFilter::reflect(Visitor& v) {
  Component::reflect(v);
  v.readOnly("mesh", [this] { return Value::string(sharedMesh ? sharedMesh->name : std::string()); });
  v.readOnly("vertexCount", [this] { return Value::integer(sharedMesh ? sharedMesh->vertexCount() : 0); });
}

MeshFilter* MeshRenderer::filter() const {
  return gameObject().get<MeshFilter>();
}
// Looks the filter up on each call, so a swapped mesh shows at once. Null means nothing to draw,
// and Graphics::collect then skips this renderer.
const Mesh* MeshRenderer::drawnMesh() const {
  MeshFilter* f = filter();
  return f ? f->sharedMesh.get() : nullptr;
}

void SkinnedMeshRenderer::reflect(Visitor& v) {
  Renderer::reflect(v);
  v.readOnly("mesh", [this] { return Value::string(sharedMesh ? sharedMesh->name : std::string()); });
}

// ---------------------------------------------------------------- LODGroup

int LODGroup::levelFor(float distance, float fov) const {
  // Returns the first level whose threshold the object's height on screen reaches, so levels must
  // run from the highest threshold to the lowest. Size 2 at scale 1, distance 10 and a field of
  // view of 60 give 2 / (2 * 10 * 0.577), about 0.17; with a bias of 1 and thresholds 0.5 and 0.1
  // that is level 1.
  if (lods.empty()) return -1;
  // Height of the object as a fraction of the screen height.
  float scale =
      std::max({transform().lossyScale().x, transform().lossyScale().y, transform().lossyScale().z});
  // The clamp keeps the half angle between 0.5 and 89.5 degrees, where the tangent is positive and
  // finite.
  float half = std::tan(glm::radians(std::clamp(fov, 1.0f, 179.0f)) * 0.5f);
  float relative = distance <= 1e-4f ? 1e9f : (size * scale) / (2.0f * distance * half);
  relative *= QualitySettings::of(runtime()).lodBias();
  for (int i = 0; i < lodCount(); ++i)
    if (relative >= lods[i].screenRelativeTransitionHeight) return i;
  // Smaller than the last threshold: -1 matches no level, so collect() hides the renderers of them
  // all.
  return -1;
}

void LODGroup::onEnable() {
  Graphics::of(runtime()).add(*this);
}
void LODGroup::onDisable() {
  Graphics::of(runtime()).remove(*this);
}
void LODGroup::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("size", size);
  v.readOnly("lodCount", [this] { return Value::integer(lodCount()); });
}

// ---------------------------------------------------------------- Light

void Light::onEnable() {
  Graphics::of(runtime()).add(*this);
}
void Light::onDisable() {
  Graphics::of(runtime()).remove(*this);
}
void Light::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("type", type);
  v.field("color", color);
  v.field("intensity", intensity);
  v.field("range", range);
  v.field("spotAngle", spotAngle);
  v.field("shadows", shadows);
}

}  // namespace yolka

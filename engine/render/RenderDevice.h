#pragma once
// What a rendering back-end provides. Graphics hands it one camera at a time:
// beginCamera, the camera's draws in order, endCamera. Back-ends: null/ (records
// every draw, for tests and headless runs) and gl/ (OpenGL ES 3.0).

#include <cstdint>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"

namespace yolka {

// Which map a shadow pass draws into (see RenderDevice::beginShadows).
enum class ShadowPass : uint8_t { Full, Still, Moving };

// Where a draw came from.
enum class DrawSource : uint8_t { SceneRenderer, Submitted, Terrain, TerrainTrees, Particles };

struct DrawItem {
  const Mesh* mesh = nullptr;
  int submesh = 0;
  const Material* material = nullptr;
  const glm::mat4* matrices = nullptr;
  int count = 1;           // matrices; more than one only when instanced
  bool instanced = false;  // one instanced draw call (count <= Graphics::kMaxInstances)
  ShadowCastingMode shadows = ShadowCastingMode::On;
  bool receiveShadows = true;
  int layer = 0;
  LightProbeUsage lightProbes = LightProbeUsage::BlendProbes;
  DrawSource source = DrawSource::SceneRenderer;
  glm::vec4 tint{1.0f};  // multiplies the material colour (a terrain's first layer colour)
  // World box round every copy, when known: a back-end may leave out the point lights
  // that cannot reach it.
  const Bounds* bounds = nullptr;
  // Where its matrices start in the pass's instance list (RenderDevice::setInstances), -1 when
  // it was given none: then `matrices` are the copies.
  int firstInstance = -1;
  // False: no point light reaches it, whatever its box (the device binds none).
  bool pointLights = true;
  // Shadow casters only: this many submeshes from `submesh` on, in one draw (a renderer whose
  // every part casts is one depth draw, whatever its materials).
  int submeshCount = 1;
};

struct ParticleDraw {
  const Particle* particles = nullptr;
  int count = 0;
  const Material* material = nullptr;
  glm::mat4 localToWorld{1.0f};  // identity for world-space systems
  int layer = 0;
};

struct PointLightInfo {
  glm::vec3 position{0.0f};
  glm::vec3 color{0.0f};  // colour times intensity
  float range = 10.0f;
};

// Lighting and fog for one camera.
struct SceneLighting {
  glm::vec3 lightDirection{0.3f, -0.8f, 0.5f};  // travel direction of the directional light
  glm::vec3 lightColor{0.0f};                   // colour times intensity; zero without one
  glm::vec3 ambientColor{0.1f};
  bool fog = true;
  glm::vec3 fogColor{0.1f};
  float fogDensity = 0.01f;
  PointLightInfo pointLights[4];
  int pointLightCount = 0;
};

// The directional light's shadow map for one camera: world to light clip space
// (OpenGL range), and the map's side in texels; 0 means no shadows this camera.
struct ShadowView {
  glm::mat4 lightViewProj{1.0f};
  int resolution = 0;
  float strength = 1.0f;  // 1: full shadow; from the light's settings
  bool soft = true;       // four filtered taps of the map a pixel rather than one
};

struct CameraView {
  ObjectId camera;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  float farClip = 1000.0f;
  bool clearColor = true;  // false: overlay cameras keep the image and clear depth only
  bool drawSky = true;
  bool offscreen = false;  // renders into a target texture, not to the screen
  glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
  SceneLighting lighting;
  ShadowView shadow;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual const char* name() const = 0;
  virtual bool supportsInstancing() const = 0;
  // Size of the screen in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;

  // The 3D view is drawn at this fraction of the screen's size and scaled up to it; the
  // interface, drawn after endFrame, keeps the screen's own size. Graphics sets it every
  // frame from QualitySettings::renderScale.
  static constexpr float kMinRenderScale = 0.25f;
  void setRenderScale(float scale) {
    renderScale_ = scale >= kMinRenderScale && scale <= 1.0f ? scale : scale > 1.0f ? 1.0f : kMinRenderScale;
  }
  float renderScale() const { return renderScale_; }
  // Size of the 3D view in pixels.
  int renderWidth() const { return scaled(width()); }
  int renderHeight() const { return scaled(height()); }

  virtual void beginFrame() = 0;
  // The shadow pass, before beginCamera when view.shadow.resolution > 0: every
  // caster of the camera's draws (shadow mode other than Off) in depth only.
  // A device that keepsShadowMaps() holds a second map for the casters that stand still:
  // Graphics draws them into it (Still) only when they or the map's place changed, then each
  // frame the moving casters over a copy of it (Moving), or, when none move, has the camera
  // read the kept map as it is (useKeptShadows). Other devices get one Full pass a frame.
  virtual bool keepsShadowMaps() const { return false; }
  virtual void beginShadows(const CameraView& view, ShadowPass pass) {}
  virtual void useKeptShadows(const CameraView& view) {}
  virtual void drawShadowCaster(const DrawItem& item) {}
  virtual void endShadows() {}
  virtual void beginCamera(const CameraView& view) = 0;
  // Every copy's matrix of the draws that follow (until the next call), in one list, handed over
  // once a pass (after beginShadows, after beginCamera): a GPU takes them in one upload instead
  // of one a draw, and each draw names its place in them (DrawItem::firstInstance).
  virtual void setInstances(std::span<const glm::mat4> matrices) {}
  virtual void draw(const DrawItem& item) = 0;
  virtual void drawParticles(const ParticleDraw& particles) = 0;
  virtual void endCamera() = 0;
  // The 3D image is complete; the device leaves a plain state for overlays.
  virtual void endFrame() = 0;

 private:
  int scaled(int size) const {
    const int s = int(float(size) * renderScale_ + 0.5f);
    return s < 1 ? 1 : s > size ? size : s;
  }
  float renderScale_ = 1.0f;
};

}  // namespace yolka

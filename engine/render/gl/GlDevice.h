#pragma once
// The OpenGL ES 3.0 device (also runs in a desktop GL 3.3 core context):
// forward shading under one directional light (the moon, with one shadow map) and four point
// lights, ambient and distance fog, a night sky, instanced drawing, terrain,
// camera-facing particles and the stencil outline. Needs its GL context
// current on the calling thread for its whole life.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace yolka {

class GlDevice : public RenderDevice {
 public:
  // gles: the context is OpenGL ES 3.x (otherwise desktop GL 3.3 core).
  explicit GlDevice(bool gles);
  ~GlDevice() override;
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;

  // False when the shaders did not build (the log says why).
  bool ok() const;
  // The context is OpenGL ES (shaders say "#version 300 es"), not desktop GL 3.3 core.
  bool gles() const;

  const char* name() const override;
  bool supportsInstancing() const override { return true; }
  int width() const override;
  int height() const override;
  // The drawable size in pixels; call on every resize.
  void setSize(int width, int height);

  void beginFrame() override;
  bool keepsShadowMaps() const override { return true; }
  void beginShadows(const CameraView& view, ShadowPass pass) override;
  void useKeptShadows(const CameraView& view) override;
  void drawShadowCaster(const DrawItem& item) override;
  void endShadows() override;
  void beginCamera(const CameraView& view) override;
  void setInstances(std::span<const glm::mat4> matrices) override;
  void draw(const DrawItem& item) override;
  void drawParticles(const ParticleDraw& particles) override;
  void endCamera() override;
  void endFrame() override;

  // A software renderer (llvmpipe and its kin) prepares every vertex and triangle on the
  // calling thread and starts its shading threads only when the commands so far are flushed:
  // flushed after every so many triangles, its threads shade the first draws of a frame
  // while the next ones are prepared. 0: never flushed early. The default is
  // kSoftwareFlushTriangles on a software renderer and 0 on a GPU, which gains nothing from it.
  static constexpr long kSoftwareFlushTriangles = 6000;
  void setFlushTriangles(long triangles);

  // The current back buffer as RGBA rows, top row first.
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace yolka

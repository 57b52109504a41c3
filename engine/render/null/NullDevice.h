#pragma once
// A device with no GPU: records every draw of the current frame (and running
// totals), so tests and headless runs can see what reached the device.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/RenderDevice.h"

namespace yolka {

class NullDevice : public RenderDevice {
 public:
  struct Draw {
    DrawSource source;
    const Mesh* mesh;
    std::string meshName;
    int submesh;
    const Material* material;
    std::string materialName;
    bool instanced;
    int instances;
    long triangles;  // all instances
    int layer;
    ShadowCastingMode shadows;
    bool receiveShadows;
    LightProbeUsage lightProbes;
    ObjectId camera;
    glm::mat4 firstMatrix;
    int firstInstance;  // into the pass's instance list, -1 without one
  };
  // A draw of the shadow pass.
  struct ShadowCaster {
    ObjectId camera;
    const Mesh* mesh;
    int instances;
    bool instanced;
    ShadowPass pass;
  };
  struct ParticleBatch {
    ObjectId camera;
    int count;
    const Material* material;
  };

  NullDevice(int width = 1280, int height = 720) : width_(width), height_(height) {}

  const char* name() const override { return "null"; }
  bool supportsInstancing() const override { return instancing; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  void setSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

  void beginFrame() override;
  bool keepsShadowMaps() const override { return keepsMaps; }
  void beginShadows(const CameraView& view, ShadowPass pass) override;
  void useKeptShadows(const CameraView& view) override { keptUsed_ = true; }
  void drawShadowCaster(const DrawItem& item) override;
  void endShadows() override { inShadows_ = false; }
  void beginCamera(const CameraView& view) override;
  void draw(const DrawItem& item) override;
  void setInstances(std::span<const glm::mat4> matrices) override {
    ++instanceLists_;
    instances_.assign(matrices.begin(), matrices.end());
  }
  void drawParticles(const ParticleDraw& p) override;
  void endCamera() override;
  void endFrame() override;

  // Tests switch instancing off to see the fallback path.
  bool instancing = true;
  // Keeps the still casters' map as the GL device does; off, every frame draws every caster.
  bool keepsMaps = true;
  // The frame's shadow passes, in order, and whether the camera read the kept map as it was.
  const std::vector<ShadowPass>& shadowPasses() const { return shadowPasses_; }
  bool keptShadowsUsed() const { return keptUsed_; }
  // Instance lists handed over this frame, and the last one.
  int instanceLists() const { return instanceLists_; }
  const std::vector<glm::mat4>& instances() const { return instances_; }

  // The frame being drawn, or the last one once it ended.
  const std::vector<Draw>& draws() const { return draws_; }
  const std::vector<CameraView>& cameraViews() const { return views_; }
  const std::vector<ParticleBatch>& particleBatches() const { return particles_; }
  const std::vector<ShadowCaster>& shadowCasters() const { return shadowCasters_; }
  int drawCalls() const { return static_cast<int>(draws_.size()); }
  long triangles() const;
  long totalDrawCalls() const { return totalDraws_; }
  long frames() const { return frames_; }

 private:
  std::string pooledName(const std::string& name);

  int width_, height_;
  std::vector<Draw> draws_;
  std::vector<std::string> namePool_;
  std::vector<CameraView> views_;
  std::vector<ParticleBatch> particles_;
  std::vector<ShadowCaster> shadowCasters_;
  std::vector<ShadowPass> shadowPasses_;
  ShadowPass pass_ = ShadowPass::Full;
  bool keptUsed_ = false;
  int instanceLists_ = 0;
  std::vector<glm::mat4> instances_;
  ObjectId camera_;
  ObjectId shadowCamera_;
  bool inShadows_ = false;
  bool inCamera_ = false;
  long totalDraws_ = 0;
  long frames_ = 0;
};

}  // namespace yolka

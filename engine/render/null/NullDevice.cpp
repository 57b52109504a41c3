#include "engine/render/null/NullDevice.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace yolka {

void NullDevice::beginFrame() {
  // The name strings go back to the pool with their buffers, so a steady frame allocates nothing.
  for (Draw& d : draws_) {
    namePool_.push_back(std::move(d.meshName));
    namePool_.push_back(std::move(d.materialName));
  }
  draws_.clear();
  views_.clear();
  particles_.clear();
  shadowCasters_.clear();
  shadowPasses_.clear();
  keptUsed_ = false;
  instanceLists_ = 0;
}

void NullDevice::beginShadows(const CameraView& view, ShadowPass pass) {
  shadowCamera_ = view.camera;
  inShadows_ = true;
  pass_ = pass;
  shadowPasses_.push_back(pass);
}

void NullDevice::drawShadowCaster(const DrawItem& d) {
  if (!inShadows_ || !d.mesh) {
    logError("null device: a shadow caster arrived outside the shadow pass or without a mesh");
    return;
  }
  shadowCasters_.push_back({shadowCamera_, d.mesh, d.count, d.instanced, pass_});
}

void NullDevice::beginCamera(const CameraView& view) {
  camera_ = view.camera;
  views_.push_back(view);
  inCamera_ = true;
}

void NullDevice::draw(const DrawItem& d) {
  if (!inCamera_ || !d.mesh || !d.material) {
    logError("null device: a draw arrived outside a camera or without mesh and material");
    return;
  }
  draws_.push_back({d.source, d.mesh, pooledName(d.mesh->name), d.submesh, d.material,
                    pooledName(d.material->name), d.instanced, d.count,
                    static_cast<long>(d.mesh->triangleCount(d.submesh)) * d.count, d.layer, d.shadows,
                    d.receiveShadows, d.lightProbes, camera_, d.matrices ? d.matrices[0] : glm::mat4(1.0f),
                    d.firstInstance});
  ++totalDraws_;
}

std::string NullDevice::pooledName(const std::string& name) {
  // Every pooled string gets room for a long name, so draws that swap places from one
  // frame to the next (a figure culled in and out, transparent ones re-sorted) still fit.
  constexpr size_t kRoom = 48;
  if (namePool_.empty()) {
    // A busier frame than any before: a few spare ones now, so the next frames that
    // draw a little more than this one still find theirs in the pool.
    constexpr int kSpare = 63;
    for (int k = 0; k < kSpare; ++k) {
      std::string spare;
      spare.reserve(kRoom);
      namePool_.push_back(std::move(spare));
    }
    std::string fresh;
    fresh.reserve(std::max(name.size(), kRoom));
    fresh.assign(name);
    return fresh;
  }
  std::string s = std::move(namePool_.back());
  namePool_.pop_back();
  s.assign(name);
  return s;
}

void NullDevice::drawParticles(const ParticleDraw& p) {
  particles_.push_back({camera_, p.count, p.material});
}

void NullDevice::endCamera() {
  inCamera_ = false;
}
void NullDevice::endFrame() {
  ++frames_;
}

long NullDevice::triangles() const {
  long n = 0;
  for (auto& d : draws_) n += d.triangles;
  return n;
}

}  // namespace yolka

#pragma once
// A material: a shader name, colours and numbers by property name, shader
// keywords and the instancing flag. Shared by reference; `copy` duplicates one.
//
// Shaders the devices know: "Standard" (lit, vertex colours, emission),
// "Unlit", "Terrain", "Particles", "Outline/Mask", "Outline/Fill".

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/ResourceSerial.h"

namespace yolka {

namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Material {
 public:
  explicit Material(std::string shader = "Standard", std::string name = {});
  // A duplicate with the same settings (the name is kept; rename it if you like).
  static std::shared_ptr<Material> copy(const Material& source);

  std::string name;
  std::string shader;
  glm::vec4 color{1.0f};
  bool enableInstancing = false;
  int renderQueue = RenderQueue::Geometry;

  void enableKeyword(std::string_view keyword);
  void disableKeyword(std::string_view keyword);
  bool isKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& keywords() const { return keywords_; }

  void setFloat(std::string_view property, float value);
  float getFloat(std::string_view property, float fallback = 0.0f) const;
  bool hasFloat(std::string_view property) const;
  void setColor(std::string_view property, glm::vec4 value);
  glm::vec4 getColor(std::string_view property, glm::vec4 fallback = glm::vec4(0.0f)) const;

  // Identity for device caches.
  uint64_t serial() const { return serial_.value(); }

 private:
  std::vector<std::string> keywords_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, glm::vec4>> colors_;
  ResourceSerial serial_;
};

// Materials by resource path ("Materials/OutlineMask"). Each load returns the
// one shared instance of that path; an unknown path gives null and a log line.
namespace Resources {
std::shared_ptr<Material> loadMaterial(std::string_view path);
// Adds or replaces a material resource (scenes may register their own).
void addMaterial(std::string path, std::shared_ptr<Material> material);
}  // namespace Resources

}  // namespace yolka

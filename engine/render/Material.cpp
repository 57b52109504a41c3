/*
 * Keeps a material's shader parameters in small name/value lists and hands out shared materials by
 * path. Setters overwrite an existing entry or append a new one, so a name appears once per list
 * and lookups can stop at the first match. The path table is filled with two outline materials on
 * first use, then extended through addMaterial.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace yolka {
Material::Material(std::string sh, std::string n) : name(std::move(n)), shader(std::move(sh)) {}

// The copy has its own keyword, float and color lists, so setting a property on it leaves the
// source unchanged.
std::shared_ptr<Material> Material::copy(const Material& source) {
  return std::make_shared<Material>(source);
}

void Material::enableKeyword(std::string_view k) {
  if (!isKeywordEnabled(k)) keywords_.emplace_back(k);
}
void Material::disableKeyword(std::string_view k) {
  std::erase_if(keywords_, [&](const std::string& s) { return s == k; });
}
bool Material::isKeywordEnabled(std::string_view k) const {
  return std::find(keywords_.begin(), keywords_.end(), k) != keywords_.end();
}

void Material::setFloat(std::string_view p, float v) {
  for (auto& [k, x] : floats_)
    if (k == p) {
      x = v;
      return;
    }
  floats_.emplace_back(std::string(p), v);
}
float Material::getFloat(std::string_view p, float fallback) const {
  for (auto& [k, x] : floats_)
    if (k == p) return x;
  return fallback;
}
// Tells a stored value from a missing one, which getFloat cannot when the stored value equals the
// fallback.
bool Material::hasFloat(std::string_view p) const {
  for (auto& [k, x] : floats_)
    if (k == p) return true;
  return false;
}
void Material::setColor(std::string_view p, glm::vec4 v) {
  for (auto& [k, x] : colors_)
    if (k == p) {
      x = v;
      return;
    }
  colors_.emplace_back(std::string(p), v);
}
// Searches colors_ alone: the color member, which registry() sets directly on the fill, is not
// found here.
glm::vec4 Material::getColor(std::string_view p, glm::vec4 fallback) const {
  for (auto& [k, x] : colors_)
    if (k == p) return x;
  return fallback;
}

namespace Resources {
namespace {
// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& registry() {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> r = [] {
    std::map<std::string, std::shared_ptr<Material>, std::less<>> m;
    // The highlight outline: the mask marks the object's own pixels in the
    // stencil, the fill draws a pushed-out shell only outside them.
    auto mask = std::make_shared<Material>("Outline/Mask", "OutlineMask");
    mask->renderQueue = RenderQueue::Transparent + 100;
    auto fill = std::make_shared<Material>("Outline/Fill", "OutlineFill");
    // Ten above the mask's queue, since the fill depends on stencil marks already being there.
    fill->renderQueue = RenderQueue::Transparent + 110;
    fill->color = glm::vec4(1.0f, 0.85f, 0.35f, 1.0f);
    fill->setFloat("_OutlineWidth", 0.035f);
    m.emplace("Materials/OutlineMask", mask);
    m.emplace("Materials/OutlineFill", fill);
    return m;
  }();
  return r;
}
}  // namespace

// Callers share one instance, so an edit shows for every holder; use Material::copy for a private
// one.
std::shared_ptr<Material> loadMaterial(std::string_view path) {
  auto& r = registry();
  auto it = r.find(path);
  if (it != r.end()) return it->second;
  logWarning("material resource \"" + std::string(path) + "\" not found");
  return nullptr;
}

// Replaces any material at that path; holders of the earlier one keep it.
void addMaterial(std::string path, std::shared_ptr<Material> material) {
  registry()[std::move(path)] = std::move(material);
}
}  // namespace Resources

}  // namespace yolka

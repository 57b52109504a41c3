#include "engine/core/ComponentTypes.h"

#include <algorithm>

namespace yolka {
namespace {
std::vector<ComponentType>& registry() {
  static std::vector<ComponentType> types;  // filled before main, by each header's inline variable
  return types;
}
std::vector<std::pair<std::string_view, Component* (*)()>>& makers() {
  static std::vector<std::pair<std::string_view, Component* (*)()>> m;
  return m;
}
}  // namespace

namespace detail {
std::string repositoryPath(std::string_view file) {
#ifdef YOLKA_SOURCE_ROOT
  const std::string_view root = YOLKA_SOURCE_ROOT "/";
  if (file.starts_with(root)) file.remove_prefix(root.size());
#endif
  // A build through ccache's base folder sees paths relative to the build folder.
  for (;;) {
    if (file.starts_with("../"))
      file.remove_prefix(3);
    else if (file.starts_with("./"))
      file.remove_prefix(2);
    else
      break;
  }
  return std::string(file);
}

bool listComponentType(std::string_view name, const char* file) {
  registry().push_back({name, repositoryPath(file), nullptr});
  return true;
}
bool listComponentMaker(std::string_view name, Component* (*make)()) {
  makers().emplace_back(name, make);
  return true;
}
}  // namespace detail

std::vector<ComponentType> componentTypes() {
  std::vector<ComponentType> out = registry();
  for (ComponentType& t : out)
    for (const auto& [name, make] : makers())
      if (name == t.name) t.make = make;
  std::sort(out.begin(), out.end(), [](const ComponentType& a, const ComponentType& b) {
    return a.name != b.name ? a.name < b.name : a.file < b.file;
  });
  // A header included by many files registers from each of them once (inline variable), but
  // a class seen through two spellings of its path would come twice: keep one.
  out.erase(std::unique(out.begin(), out.end(),
                        [](const ComponentType& a, const ComponentType& b) {
                          return a.name == b.name && a.file == b.file;
                        }),
            out.end());
  return out;
}

}  // namespace yolka

#pragma once
// The list of component classes: each YOLKA_COMPONENT class puts itself here
// with the file that declares it, so tools (--list-components) can show a
// designer where a layout's @Type lives and what it holds, and stay true when
// files move.

#include <string>
#include <string_view>
#include <vector>

namespace yolka {

class Component;

struct ComponentType {
  std::string_view name;
  std::string file;      // relative to the repository root: "game/story/GameController.h"
  Component* (*make)();  // a default-made copy to read the defaults from; null when no scene makes one
};

// Every registered class, sorted by name (then file).
std::vector<ComponentType> componentTypes();

namespace detail {
bool listComponentType(std::string_view name, const char* file);
bool listComponentMaker(std::string_view name, Component* (*make)());
// __FILE__ as the compiler saw it, made relative to the repository root.
std::string repositoryPath(std::string_view file);
}  // namespace detail

}  // namespace yolka

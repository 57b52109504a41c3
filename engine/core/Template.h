#pragma once
// A template (prefab): a named function that builds an object hierarchy under a
// root the runtime creates. Runtime::instantiate makes a live copy at a pose;
// Runtime::buildInactive builds one that stays inactive, to be inspected.

#include <functional>
#include <string>

namespace yolka {

class GameObject;

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace yolka

#pragma once
// What the window's inspector (F2) does, apart from drawing it: the selected
// object, live edits of reflected fields (which the layout saver then knows
// about), references picked from the object tree, moving the selection, and
// saving the edits back into the scene's layout. Headless code and tests use it
// as the window does.

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace yolka {

class GameObject;
class Runtime;

class Inspector {
 public:
  explicit Inspector(Runtime& rt) : rt_(rt) {}

  void select(GameObject* o);
  GameObject* selected() const;

  // Writes a value into TARGET.FIELD (as the console names it) and remembers the
  // edit for saving. False with the reason in error.
  bool setField(std::string_view targetAndField, const Value& v, std::string& error);
  // Points a reference field at an object: the object itself, or its component
  // that the field holds (as a layout's link does).
  bool pick(std::string_view targetAndField, GameObject& o, std::string& error);
  // Moves the selection by a local offset, an edit of its place.
  bool moveSelected(glm::vec3 by, std::string& error);

  // The reference field waiting for an object to be clicked in the tree; empty when none.
  const std::string& picking() const { return picking_; }
  void startPicking(std::string targetAndField) { picking_ = std::move(targetAndField); }
  void stopPicking() { picking_.clear(); }

  // Saves the edits into the scene's layout files (file empty) or into file, as `save` does;
  // status() then says what happened.
  bool save(const std::string& file = "");
  const std::string& status() const { return status_; }

 private:
  Runtime& rt_;
  Ref<GameObject> selected_;
  std::string picking_;
  std::string status_;
};

}  // namespace yolka

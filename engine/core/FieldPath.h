#pragma once
// Addressing scene data by text, the way the console and the layout files do:
//   TARGET           /Root/Child, #tag (first active object so tagged) or @Type
//                    (first component of that type), optionally followed by
//                    @Type to pick one of the object's components
//   TARGET.FIELD     a reflected field, property, list or operation; dots
//                    follow nested values and handles ("@GameController.barGolod.fill")
// Object names may not hold '.', '@' or spaces in these paths.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Value.h"

namespace yolka {

class Component;
class GameObject;
class Runtime;

// What a TARGET names: an object, and maybe one of its components.
struct FieldTarget {
  GameObject* object = nullptr;
  Component* component = nullptr;
};

// What the last name of a TARGET.FIELD path turned out to be.
struct FieldSlot {
  enum class Kind { None, Field, Property, Nested, List, Operation } kind = Kind::None;
  FieldRef field{FieldKind::Int, nullptr};
  Property property;
  Nested nested{nullptr, nullptr};
  ListRef list{0, {}};
  Operation operation;
  Component* owner = nullptr;  // the component that listed it, when one did

  // Writes v into a field or a writable property; false (with a reason) otherwise.
  bool assign(const Value& v, std::string& error) const;
};

// Splits a console line into words; "..." keeps spaces, a lone or leading "#" starts a comment.
std::vector<std::string> tokenizeLine(std::string_view line, std::string& error);

std::optional<FieldTarget> resolveTarget(const Runtime& rt, std::string_view text, std::string& error);
std::optional<FieldSlot> resolveField(const Runtime& rt, std::string_view text, std::string& error);
// A literal, or an object reference written as a target ("/A/B", "#tag", "@Type", "null").
std::optional<Value> parseFieldValue(const Runtime& rt, std::string_view text, std::string& error);

// The names a node of the walk offers (fields, properties, operations): for "did you mean" hints.
void fieldNames(GameObject& o, Component* c, std::vector<std::string>& out);

}  // namespace yolka

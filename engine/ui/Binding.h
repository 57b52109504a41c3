#pragma once
// Calling components' bound operations by name, through reflection, so a scene
// can wire a button, slider or drop-down to an operation it never compiled
// against:
//
//   bindOperation(button.onClick, controller, "addGolod");
//   bindOperation(slider.onValueChanged, settings, "sensCamera");   // passes the value
//   bindOperation(trigger.pointerDown, input, "VirtualJumpInput", {Value::boolean(true)});
//
// With no fixed arguments a signal's own value (bool, int, float, string, vec3)
// is passed on. The target is held by handle: once it is destroyed the binding
// logs and does nothing. A failing operation logs one line and the other
// listeners still run.

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Value.h"

namespace yolka {

class GameObject;

// Calls op on c with args; false with a reason in error when there is no such
// operation, the arguments do not fit, or the operation failed.
bool callOperation(Component& c, std::string_view op, std::span<const Value> args,
                   std::string* error = nullptr);
// "Type.operation" on one of o's components ("GameController.addGolod").
bool callOperation(GameObject& o, std::string_view typeDotOperation, std::span<const Value> args,
                   std::string* error = nullptr);
// Whether c has a bound operation of that name.
bool hasOperation(Component& c, std::string_view op);

namespace detail {
template <class T>
void appendSignalValue(std::vector<Value>& out, const T& x) {
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, bool>)
    out.push_back(Value::boolean(x));
  else if constexpr (std::is_integral_v<U>)
    out.push_back(Value::integer(x));
  else if constexpr (std::is_floating_point_v<U>)
    out.push_back(Value::real(x, std::is_same_v<U, float>));
  else if constexpr (std::is_convertible_v<const U&, std::string_view>)
    out.push_back(Value::string(std::string(std::string_view(x))));
  else if constexpr (std::is_same_v<U, glm::vec3>)
    out.push_back(Value::vector(glm::vec4(x, 0.0f), 3));
  // other payloads (pointer events) are not passed on
}
void runBoundCall(const Ref<Component>& target, const std::string& op, std::span<const Value> args);
}  // namespace detail

// Connects sig to target's operation; returns the connection id.
template <class... A>
int bindOperation(Signal<A...>& sig, Component& target, std::string op, std::vector<Value> fixedArgs = {}) {
  return sig.connect(
      [target = Ref<Component>(target), op = std::move(op), fixedArgs = std::move(fixedArgs)](A... a) {
        if (!fixedArgs.empty()) {
          detail::runBoundCall(target, op, fixedArgs);
          return;
        }
        std::vector<Value> args;
        (detail::appendSignalValue(args, a), ...);
        detail::runBoundCall(target, op, args);
      });
}

}  // namespace yolka

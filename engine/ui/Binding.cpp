/*
 * Runs a component's operation by name: a visitor passed through reflect() keeps the matching
 * operation, whose argument count is checked before it is called under the runtime's guard. The
 * Type.operation form finds the component first and then joins the same route, and signal bindings
 * reach it through a handle, with failures ending as log lines. The lookup is repeated on each
 * call, so nothing found is kept between calls.
 */
#include "engine/ui/Binding.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

namespace {
// Holds only a view of the name, so the string behind it must outlive the finder.
class OperationFinder final : public Visitor {
 public:
  explicit OperationFinder(std::string_view name) : name_(name) {}
  // Only the one asked for is built.
  bool wantsCallables() const override { return false; }
  // Turns false after the first match, so a later operation of the same name cannot replace it.
  bool wantsOperation(std::string_view name) const override { return !found && name == name_; }
  void visitOperation(std::string_view name, const Operation& op) override {
    if (!found && name == name_) found = op;
  }
  std::optional<Operation> found;

 private:
  std::string_view name_;
};

}  // namespace

bool hasOperation(Component& c, std::string_view op) {
  OperationFinder f(op);
  c.reflect(f);
  return f.found.has_value();
}

bool callOperation(Component& c, std::string_view op, std::span<const Value> args, std::string* error) {
  OperationFinder f(op);
  c.reflect(f);
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!f.found) return fail(std::string(c.typeName()) + " has no operation " + std::string(op));
  if (f.found->arity != static_cast<int>(args.size()))
    return fail(std::string(c.typeName()) + "." + std::string(op) + " takes " +
                std::to_string(f.found->arity) + " argument(s), got " + std::to_string(args.size()));
  bool converted = false;
  // Two answers are kept apart: ran comes from the guard, converted from the operation. Test ran
  // first, since converted is still false when the call was cut short.
  const bool ran = c.runtime().guard(c, "bound operation", [&] { converted = f.found->call(args); });
  if (!ran) return fail(std::string(c.typeName()) + "." + std::string(op) + " failed (see the log)");
  if (!converted) return fail("arguments do not fit " + std::string(c.typeName()) + "." + std::string(op));
  return true;
}

bool callOperation(GameObject& o, std::string_view typeDotOperation, std::span<const Value> args,
                   std::string* error) {
  // Splits at the first dot: "A.b.c" looks for operation "b.c" on component type "A".
  const size_t dot = typeDotOperation.find('.');
  if (dot == std::string_view::npos) {
    if (error) *error = "expected Type.operation, got " + std::string(typeDotOperation);
    return false;
  }
  Component* c = o.componentByType(typeDotOperation.substr(0, dot));
  if (!c) {
    if (error) *error = o.path() + " has no " + std::string(typeDotOperation.substr(0, dot));
    return false;
  }
  return callOperation(*c, typeDotOperation.substr(dot + 1), args, error);
}

namespace detail {
void runBoundCall(const Ref<Component>& target, const std::string& op, std::span<const Value> args) {
  Component* c = target.get();
  if (!c) {
    logWarning("interface: bound operation " + op + " skipped: its component is gone");
    return;
  }
  std::string error;
  if (!callOperation(*c, op, args, &error)) logWarning("interface: " + describeObject(c) + ": " + error);
}
}  // namespace detail

}  // namespace yolka

#pragma once
// Reflection: a component lists its editor-visible fields and its bound
// operations in one method, `void reflect(Visitor& v)`:
//
// Field and operation names are string literals (handles keep a pointer to
// their field's name for error messages).
//
//   void reflect(Visitor& v) override {
//     Component::reflect(v);
//     v.field("speed", speed);
//     v.field("barGolod", barGolod);        // a Ref<Image>: followed by the console
//     v.op("addGolod", this, &GameController::addGolod);
//   }
//
// The console, the state dump and the tests all read through it.

#include <concepts>
#include <cstddef>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace yolka {

class Visitor;

enum class FieldKind { Bool, Int, Float, Double, String, Vec2, Vec3, Vec4, Quat, Ref };

// A typed pointer to one field, readable and writable through Values.
struct FieldRef {
  FieldKind kind;
  void* ptr;
  bool optional = false;  // a reference the scene may leave empty (see Visitor::optionalField)

  Value get() const;
  // Converts and writes; false (field unchanged) when the value does not fit.
  bool set(const Value& v) const;
};

// A value computed by getter / setter (a transform's world position, say).
struct Property {
  std::function<Value()> get;
  std::function<bool(const Value&)> set;  // empty: read-only
};

// A nested object that lists its own fields (a struct, or a handle's target).
struct Nested {
  void* object;
  void (*reflect)(void* object, Visitor& v);
};

struct ListRef {
  size_t size;
  std::function<void(Visitor& v, size_t index, std::string_view name)> element;
  std::function<void(size_t size)> resize;  // empty: the list's length is fixed
};

// What an operation runs (false: the arguments did not convert). A small callable that copies as plain
// bytes (a component and its member function) is kept in place, so finding and calling a bound
// operation takes no heap; a bigger one goes into a std::function.
class OperationCall {
 public:
  OperationCall() = default;
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, OperationCall>)
      OperationCall(F f) {  // NOLINT: converts like std::function
    if constexpr (sizeof(F) <= kRoom && alignof(F) <= alignof(std::max_align_t) &&
                  std::is_trivially_copyable_v<F>) {
      ::new (static_cast<void*>(room_)) F(f);
      inPlace_ = [](const void* p, std::span<const Value> args) -> bool {
        return (*static_cast<const F*>(p))(args);
      };
    } else {
      other_ = std::move(f);
    }
  }
  bool operator()(std::span<const Value> args) const {
    return inPlace_ ? inPlace_(room_, args) : other_(args);
  }
  explicit operator bool() const { return inPlace_ || other_; }

 private:
  static constexpr size_t kRoom = 32;
  alignas(std::max_align_t) unsigned char room_[kRoom] = {};
  bool (*inPlace_)(const void*, std::span<const Value>) = nullptr;
  std::function<bool(std::span<const Value>)> other_;
};

// Integer arguments an operation takes: [from, to). An index into one of the
// component's lists says so, so callers that draw arguments (the soak bot) keep to it.
struct IntRange {
  int from = 0, to = 0;
};

struct Operation {
  int arity = 0;
  OperationCall call;
  std::optional<IntRange> ints;  // unset: any integer
};

template <class T>
concept Reflectable = requires(T& t, Visitor& v) {
  t.reflect(v);
};

namespace detail {
template <class T>
bool convertArg(const Value& v, T& out);
template <class T>
Value toValue(const T& x);
}  // namespace detail

class Visitor {
 public:
  virtual ~Visitor() = default;

  // What a visitor handles; each has a no-op default.
  virtual void visitField(std::string_view name, const FieldRef& f) {}
  virtual void visitProperty(std::string_view name, const Property& p) {}
  virtual void visitNested(std::string_view name, const Nested& n) {}
  virtual void visitList(std::string_view name, const ListRef& l) {}
  virtual void visitOperation(std::string_view name, const Operation& op) {}
  // True when a visitor wants properties, lists and operations built (they cost
  // a std::function each); a name binder or a field finder may say no.
  virtual bool wantsCallables() const { return true; }
  // The same for one operation by its name (a finder of one builds only that one).
  virtual bool wantsOperation(std::string_view name) const { return wantsCallables(); }

  void field(std::string_view n, bool& x) { visitField(n, {FieldKind::Bool, &x}); }
  void field(std::string_view n, int& x) { visitField(n, {FieldKind::Int, &x}); }
  void field(std::string_view n, float& x) { visitField(n, {FieldKind::Float, &x}); }
  void field(std::string_view n, double& x) { visitField(n, {FieldKind::Double, &x}); }
  void field(std::string_view n, std::string& x) { visitField(n, {FieldKind::String, &x}); }
  void field(std::string_view n, glm::vec2& x) { visitField(n, {FieldKind::Vec2, &x}); }
  void field(std::string_view n, glm::vec3& x) { visitField(n, {FieldKind::Vec3, &x}); }
  void field(std::string_view n, glm::vec4& x) { visitField(n, {FieldKind::Vec4, &x}); }
  void field(std::string_view n, glm::quat& x) { visitField(n, {FieldKind::Quat, &x}); }
  void field(std::string_view n, RefBase& x) { visitField(n, {FieldKind::Ref, &x}); }
  // A reference the scene may leave empty: one the component finds for itself, or that it does without.
  // Every other reference is required, and a scene that leaves it empty is reported when it loads.
  void optionalField(std::string_view n, RefBase& x) { visitField(n, {FieldKind::Ref, &x, true}); }

  template <class E>
  requires std::is_enum_v<E> &&(sizeof(E) == sizeof(int)) void field(std::string_view n, E& x) {
    visitField(n, {FieldKind::Int, reinterpret_cast<int*>(&x)});
  }

  template <Reflectable T>
  void field(std::string_view n, T& x) {
    visitNested(n, {&x, [](void* o, Visitor& v) { static_cast<T*>(o)->reflect(v); }});
  }

  template <class T>
  void field(std::string_view n, std::vector<T>& xs) {
    if (!wantsCallables()) {
      if constexpr (std::derived_from<T, RefBase>) {
        for (auto& x : xs) visitField({}, {FieldKind::Ref, &x});
      }
      return;
    }
    visitList(n, {xs.size(),
                  [&xs](Visitor& v, size_t k, std::string_view name) {
                    if constexpr (std::is_same_v<T, bool>) {
                      // vector<bool> holds no bool to point at (a field would point at a
                      // copy gone with this call): the element is read and written in place.
                      v.property(
                          name, [&xs, k] { return detail::toValue(k < xs.size() && xs[k]); },
                          [&xs, k](const Value& x) {
                            bool b = false;
                            if (k >= xs.size() || !detail::convertArg(x, b)) return false;
                            xs[k] = b;
                            return true;
                          });
                    } else {
                      v.field(name, xs[k]);
                    }
                  },
                  [&xs](size_t size) { xs.resize(size); }});
  }

  template <class Get, class Set>
  void property(std::string_view n, Get&& get, Set&& set) {
    if (!wantsCallables()) return;
    visitProperty(n, {[get]() -> Value { return get(); }, [set](const Value& v) -> bool { return set(v); }});
  }
  // A property read and written through a component's own accessors:
  //   v.property("position", this, &Transform::position, &Transform::setPosition);
  template <class C, class T, class R, class U>
  void property(std::string_view n, C* self, T (C::*get)() const, R (C::*set)(U)) {
    if (!wantsCallables()) return;
    visitProperty(n, {[self, get]() -> Value { return detail::toValue((self->*get)()); },
                      [self, set](const Value& x) -> bool {
                        std::decay_t<U> value;
                        if (!detail::convertArg(x, value)) return false;
                        (self->*set)(value);
                        return true;
                      }});
  }

  template <class Get>
  void readOnly(std::string_view n, Get&& get) {
    if (!wantsCallables()) return;
    visitProperty(n, {[get]() -> Value { return get(); }, {}});
  }

  // A bound operation: a member function taking bool / int / float / string / vec3.
  template <class C, class R, class... A>
  void op(std::string_view n, C* self, R (C::*fn)(A...), std::optional<IntRange> ints = std::nullopt) {
    if (!wantsOperation(n)) return;
    Operation o;
    o.ints = ints;
    o.arity = sizeof...(A);
    o.call = [self, fn](std::span<const Value> args) -> bool {
      if (args.size() != sizeof...(A)) return false;
      return invoke<C, R, A...>(self, fn, args, std::index_sequence_for<A...>{});
    };
    visitOperation(n, o);
  }

 private:
  template <class C, class R, class... A, size_t... I>
  static bool invoke(C* self, R (C::*fn)(A...), std::span<const Value> args, std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> values;
    (void)args;  // unused by operations without arguments
    if (!(detail::convertArg(args[I], std::get<I>(values)) && ...)) return false;
    (self->*fn)(std::get<I>(values)...);
    return true;
  }
};

namespace detail {
template <class T>
bool convertArg(const Value& v, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.isNumber()) return false;
    out = v.number() != 0.0;
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    if (v.kind != Value::Kind::Int && v.kind != Value::Kind::Bool) return false;
    using N =
        typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    const int64_t x = v.kind == Value::Kind::Int ? v.i : v.b;
    // An argument that does not fit is refused, not cut.
    if (std::cmp_less(x, std::numeric_limits<N>::min()) || std::cmp_greater(x, std::numeric_limits<N>::max()))
      return false;
    out = static_cast<T>(x);
  } else if constexpr (std::is_same_v<T, float>) {
    if (!v.isNumber()) return false;
    const auto x = toFloat(v.number());
    if (!x) return false;
    out = *x;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!v.isNumber()) return false;
    out = static_cast<T>(v.number());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (v.kind != Value::Kind::String) return false;
    out = v.s;
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    if (v.kind != Value::Kind::Vector || v.size != 3) return false;
    out = glm::vec3(v.v);
  } else {
    static_assert(sizeof(T) == 0, "bound operations take bool, int, float, std::string or glm::vec3");
  }
  return true;
}

template <class T>
Value toValue(const T& x) {
  if constexpr (std::is_same_v<T, bool>)
    return Value::boolean(x);
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    return Value::integer(static_cast<int64_t>(x));
  else if constexpr (std::is_same_v<T, float>)
    return Value::real(x, true);
  else if constexpr (std::is_floating_point_v<T>)
    return Value::real(x, false);
  else if constexpr (std::is_same_v<T, std::string>)
    return Value::string(x);
  else if constexpr (std::is_same_v<T, glm::vec3>)
    return Value::vector(glm::vec4(x, 0.0f), 3);
  else
    static_assert(sizeof(T) == 0, "accessor properties read bool, int, float, std::string or glm::vec3");
}
}  // namespace detail

}  // namespace yolka

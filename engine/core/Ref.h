#pragma once
// Ref<T>: a handle to a scene object or component that becomes empty when the
// target is destroyed. Dereferencing an empty handle raises MissingReferenceError,
// which ends the current hook or routine pass with one log line.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace yolka {

class GameObject;

class RefBase {
 public:
  Object* object() const { return Object::resolve(id_); }
  ObjectId id() const { return id_; }
  bool empty() const { return object() == nullptr; }
  explicit operator bool() const { return !empty(); }
  void reset() { id_ = {}; }

  // Field name, bound by reflection when the owning component is created, so a
  // missing reference can be named in the log.
  const char* name() const { return name_; }
  void bindName(const char* name) { name_ = name; }

  // Points the handle at obj if obj has the handle's type; false otherwise.
  bool assign(Object* obj) {
    if (obj && !type_->accepts(obj)) return false;
    id_ = obj ? obj->id() : ObjectId{};
    return true;
  }

  // The target's class name as layouts write it ("Image"), for tools.
  std::string_view targetName() const { return type_->name(); }

  [[noreturn]] void throwMissing() const {
    throw MissingReferenceError(std::string("missing reference ") + (name_ ? name_ : "(unnamed)"),
                                name_ ? name_ : "");
  }

 protected:
  // What a handle may point at: one table per target class, so a handle stays three words.
  struct TargetType {
    bool (*accepts)(Object*);
    std::string_view (*name)();
  };
  explicit RefBase(const TargetType* type) : type_(type) {}

  ObjectId id_{};
  const char* name_ = nullptr;
  const TargetType* type_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() : RefBase(&kTarget) {}
  Ref(std::nullptr_t) : Ref() {}
  Ref(T* p) : Ref() {
    if (p) id_ = p->id();
  }
  Ref(T& r) : Ref(&r) {}
  template <class U>
  requires std::derived_from<U, T> Ref(const Ref<U>& other) : Ref(other.get()) {}
  Ref(const Ref& other) : Ref() { id_ = other.id_; }

  // Assignment moves the target only; the handle keeps its own field name.
  Ref& operator=(const Ref& other) {
    id_ = other.id_;
    return *this;
  }
  Ref& operator=(T* p) {
    id_ = p ? p->id() : ObjectId{};
    return *this;
  }
  Ref& operator=(T& r) { return *this = &r; }
  Ref& operator=(std::nullptr_t) {
    id_ = {};
    return *this;
  }

  T* get() const { return static_cast<T*>(object()); }
  T& operator*() const {
    T* p = get();
    if (!p) throwMissing();
    return *p;
  }
  T* operator->() const { return &**this; }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  static bool acceptsT(Object* o) { return dynamic_cast<T*>(o) != nullptr; }
  static std::string_view nameT() {
    if constexpr (requires { T::staticTypeName(); })
      return T::staticTypeName();
    else if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>)
      return "GameObject";
    else
      return "Object";
  }
  static constexpr TargetType kTarget{&acceptsT, &nameT};
};

}  // namespace yolka

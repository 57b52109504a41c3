#pragma once
// Ref<T>: a handle to a scene object or component that becomes empty when the
// target is destroyed. Dereferencing an empty handle raises MissingReferenceError,
// which ends the current hook or routine pass with one log line.

#include <concepts>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace yolka {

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
    if (obj && !accepts_(obj)) return false;
    id_ = obj ? obj->id() : ObjectId{};
    return true;
  }

  [[noreturn]] void throwMissing() const {
    throw MissingReferenceError(std::string("missing reference ") + (name_ ? name_ : "(unnamed)"),
                                name_ ? name_ : "");
  }

 protected:
  using Accepts = bool (*)(Object*);
  explicit RefBase(Accepts accepts) : accepts_(accepts) {}

  ObjectId id_{};
  const char* name_ = nullptr;
  Accepts accepts_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() : RefBase(&acceptsT) {}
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
};

}  // namespace yolka

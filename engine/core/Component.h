#pragma once
// Component: a behaviour attached to a scene object. Every hook is optional;
// the runtime only calls the ones a class overrides.
//
//   class Spinner : public Component {
//     YOLKA_COMPONENT(Spinner)
//    public:
//     static constexpr int kExecutionOrder = -100;  // optional, default 0
//     float speed = 90.0f;
//     void update() override;
//     void reflect(Visitor& v) override { Component::reflect(v); v.field("speed", speed); }
//   };
//
// A file that lists fields (a reflect body) includes engine/core/Reflect.h itself.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentPool.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace yolka {

class GameObject;
class Transform;
class Runtime;
class Collider;
class Visitor;

enum HookBit : uint32_t {
  kHookAwake = 1u << 0,
  kHookOnEnable = 1u << 1,
  kHookStart = 1u << 2,
  kHookUpdate = 1u << 3,
  kHookLateUpdate = 1u << 4,
  kHookFixedUpdate = 1u << 5,
  kHookOnDisable = 1u << 6,
  kHookOnDestroy = 1u << 7,
  kHookTrigger = 1u << 8,
  kHookAll = 0x1ff,
};

class Component : public Object {
 public:
  ~Component() override;

  virtual std::string_view typeName() const = 0;
  // Fields and bound operations for the console and the dump. Overrides call the base first.
  virtual void reflect(Visitor& v);

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, on an object that is active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const { return enabled_ && !destroying_ && ownerActive_; }
  bool destroying() const { return destroying_; }

  // Runs the routine at once up to its first wait. Refused (with a log line) on an
  // inactive object, like any other work of an inactive object.
  RoutineId startRoutine(Routine r);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  int executionOrder() const { return order_; }
  uint64_t creationIndex() const { return seq_; }
  uint32_t hooks() const { return hooks_; }

  // Components come from their class's pool (GameObject::add) or, made with a
  // plain new, from a pool of their size; big or over-aligned ones from the heap.
  static void* operator new(std::size_t bytes);
  static void* operator new(std::size_t bytes, std::align_val_t align);
  static void* operator new(std::size_t bytes, detail::ComponentPool& pool);
  static void operator delete(void* p, std::size_t bytes) noexcept;
  static void operator delete(void* p, std::size_t bytes, std::align_val_t align) noexcept;
  static void operator delete(void* p, detail::ComponentPool& pool) noexcept;

 protected:
  Component() = default;

 private:
  friend class Runtime;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  uint64_t seq_ = 0;
  int order_ = 0;
  uint32_t hooks_ = kHookAll;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  bool destroying_ = false;
  bool inList_ = false;
  // The owner is active in the hierarchy and not being destroyed: kept here by the
  // object, so the per-frame check reads this component alone.
  bool ownerActive_ = false;
  int32_t firstRoutine_ = -1;  // the runtime's slot of this component's newest routine
};

namespace detail {
template <class T>
constexpr uint32_t hookMask() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::awake), void (Component::*)()>) m |= kHookAwake;
  if constexpr (!std::is_same_v<decltype(&T::onEnable), void (Component::*)()>) m |= kHookOnEnable;
  if constexpr (!std::is_same_v<decltype(&T::start), void (Component::*)()>) m |= kHookStart;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::onDisable), void (Component::*)()>) m |= kHookOnDisable;
  if constexpr (!std::is_same_v<decltype(&T::onDestroy), void (Component::*)()>) m |= kHookOnDestroy;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)>)
    m |= kHookTrigger;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(Collider&)>)
    m |= kHookTrigger;
  return m;
}

// Where T sits inside each concrete component class (or that it is not there),
// learnt from dynamic_cast the first time a class is met and looked up by its
// type_info after that: the lookups on hot paths skip dynamic_cast's walk and
// name compares. Within one most-derived class the offset of a base never
// changes, so the remembered answer is exact. (Components live on the main thread.)
class CastTable {
 public:
  static constexpr std::ptrdiff_t kNotThere = PTRDIFF_MIN;
  // The remembered offset, or false when this class has not been met yet.
  bool find(const std::type_info* type, std::ptrdiff_t& offset) const {
    if (slots_.empty()) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash(type) & mask;; i = (i + 1) & mask) {
      if (slots_[i].type == type) {
        offset = slots_[i].offset;
        return true;
      }
      if (!slots_[i].type) return false;
    }
  }
  void remember(const std::type_info* type, std::ptrdiff_t offset) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    size_t i = hash(type) & mask;
    while (slots_[i].type && slots_[i].type != type) i = (i + 1) & mask;
    if (!slots_[i].type) ++count_;
    slots_[i] = {type, offset};
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  static size_t hash(const std::type_info* t) {
    const auto v = reinterpret_cast<uintptr_t>(t);
    return static_cast<size_t>(v >> 4 ^ v >> 12);
  }
  void grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    count_ = 0;
    for (const Slot& o : old)
      if (o.type) remember(o.type, o.offset);
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

template <class T>
T* componentCast(Component* c) {
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    static CastTable table;
    const std::type_info* type = &typeid(*c);
    std::ptrdiff_t offset;
    if (!table.find(type, offset)) {
      T* t = dynamic_cast<T*>(c);
      offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : CastTable::kNotThere;
      table.remember(type, offset);
    }
    if (offset == CastTable::kNotThere) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }
}

// Moves on whenever a component is added, destroyed, switched on or off, or an
// object changes parent: an answer that depends only on those (the body a
// collider belongs to) can be kept until it moves.
inline uint64_t gStructureVersion = 1;
inline void structureChanged() {
  ++gStructureVersion;
}

bool listComponentType(std::string_view name, const char* file);
bool listComponentMaker(std::string_view name, Component* (*make)());
// A free-standing default copy, to read a class's defaults through its reflection. Listed
// from GameObject::add, where the class and everything its members point at are whole.
template <class T>
struct ListedMaker {
  static Component* make() { return new T(); }
  static inline const bool listed = listComponentMaker(T::staticTypeName(), &make);
};

template <class T>
constexpr int executionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; })
    return T::kExecutionOrder;
  else
    return 0;
}
}  // namespace detail

}  // namespace yolka

// Declares a component class's type name (the name the console's @Type uses)
// and lists the class, with the header that declares it, for --list-components.
#define YOLKA_COMPONENT(T) \
  YOLKA_LOCAL_COMPONENT(T) \
  static inline const bool yolkaListed_ = ::yolka::detail::listComponentType(#T, __FILE__);

// The same for a class declared inside a function (a test's), which cannot hold the
// list entry and is not listed. (A function, not a constant, so local classes can use it.)
#define YOLKA_LOCAL_COMPONENT(T)                       \
 public:                                               \
  static constexpr std::string_view staticTypeName() { \
    return #T;                                         \
  }                                                    \
  std::string_view typeName() const override {         \
    return #T;                                         \
  }                                                    \
                                                       \
 private:

#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Shared.h"
#include "engine/core/Transform.h"

namespace yolka {

class Runtime;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool destroying() const { return destroying_; }
  bool persistent() const { return persistent_; }
  int sceneHandle() const { return sceneHandle_; }

  Transform& transform() const { return *transform_; }
  Runtime& runtime() const { return *runtime_; }

  // Adds a component. Inside a scene or template build, awake and onEnable wait
  // until the build is over (so the builder can set fields first); otherwise
  // they run now if the object is active.
  template <class T>
  T& add() {
    if constexpr (requires { T::staticTypeName(); }) (void)detail::ListedMaker<T>::listed;
    std::unique_ptr<T> owned;
    if constexpr (detail::ComponentPool::pools(sizeof(T), alignof(T)))
      owned.reset(new (detail::poolOf<T>()) T());
    else
      owned = std::make_unique<T>();
    T& c = *owned;
    if constexpr (requires { c.claimSharedInstance(); }) c.claimSharedInstance();
    attach(std::move(owned), detail::hookMask<T>(), detail::executionOrderOf<T>());
    return c;
  }

  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (!c->destroying())
        if (T* t = detail::componentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void getAll(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->destroying())
        if (T* t = detail::componentCast<T>(c.get())) out.push_back(t);
  }
  // This object first, then its children depth first.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (Transform* c : transform_->children())
      if (T* t = c->gameObject().getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    getAll<T>(out);
    for (Transform* c : transform_->children()) c->gameObject().getAllInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* getInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().get<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* componentByType(std::string_view typeName) const;

  // "/Root/Child/Leaf"
  std::string path() const;

  // Called by Transform when the parent changes: activation follows the new parent.
  void onParentChanged();

  // Scene objects share a pool like components do: a spawn takes a slot, not a heap block.
  static void* operator new(std::size_t) { return detail::poolOf<GameObject>().allocate(); }
  static void operator delete(void* p) noexcept { detail::ComponentPool::release(p); }

 private:
  friend class Runtime;
  GameObject(Runtime& rt, std::string name);

  void attach(std::unique_ptr<Component> c, uint32_t hooks, int order);
  void refreshActive(bool notify);

  Runtime* runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the runtime activates it
  bool destroying_ = false;
  bool persistent_ = false;
  bool dead_ = false;  // torn down; erased at the end of the destroy pass
  int sceneHandle_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// The path of a game object, or "path@Type" of a component; "null" for none.
std::string describeObject(const Object* o);

}  // namespace yolka

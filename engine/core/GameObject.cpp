#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SpareBuffers.h"

namespace yolka {

static_assert(detail::ComponentPool::pools(sizeof(GameObject), alignof(GameObject)),
              "scene objects come from a pool: keep them within a slot");

using ComponentList = std::vector<std::unique_ptr<Component>>;

GameObject::GameObject(Runtime& rt, std::string name) : runtime_(&rt), name_(std::move(name)) {
  detail::SpareBuffers<ComponentList>::take(components_);
  // A transform and the few most objects have, in one block: room for eight, so a kept
  // list seldom has to grow for the next object, whatever template it came from.
  if (components_.capacity() < 8) components_.reserve(8);
}

GameObject::~GameObject() {
  detail::SpareBuffers<ComponentList>::keep(components_);
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    logWarning("layer " + std::to_string(layer) + " of " + path() + " is outside 0..31; kept " +
               std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

namespace {
// Gives every handle field its field's name, for the missing-reference log line.
class RefNameBinder final : public Visitor {
 public:
  bool wantsCallables() const override { return false; }
  void visitField(std::string_view name, const FieldRef& f) override {
    if (f.kind == FieldKind::Ref && !name.empty()) static_cast<RefBase*>(f.ptr)->bindName(name.data());
  }
  void visitNested(std::string_view, const Nested& n) override { n.reflect(n.object, *this); }
};
}  // namespace

void GameObject::attach(std::unique_ptr<Component> c, uint32_t hooks, int order) {
  Component& comp = *c;
  RefNameBinder binder;
  comp.reflect(binder);
  comp.owner_ = this;
  comp.hooks_ = hooks;
  comp.order_ = order;
  comp.ownerActive_ = activeInHierarchy_ && !destroying_;
  components_.push_back(std::move(c));
  detail::structureChanged();
  if (!transform_) transform_ = dynamic_cast<Transform*>(&comp);
  runtime_->registerComponent(comp);
}

Component* GameObject::componentByType(std::string_view typeName) const {
  for (auto& c : components_)
    if (!c->destroying() && c->typeName() == typeName) return c.get();
  return nullptr;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(true);
}

void GameObject::onParentChanged() {
  refreshActive(true);
}

void GameObject::refreshActive(bool notify) {
  const Transform* p = transform_->parent();
  const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto& c : components_) c->ownerActive_ = now && !destroying_;
  if (notify) {
    // By index: a hook may add a component to this object.
    for (size_t k = 0; k < components_.size(); ++k) {
      Component& c = *components_[k];
      if (now)
        runtime_->activate(c);
      else
        runtime_->deactivate(c);
      if (activeInHierarchy_ != now) return;  // a hook flipped it back; that call did the rest
    }
  }
  // Hooks may reparent, so the walk goes over a copy; on the stack when it fits.
  const std::vector<Transform*>& current = transform_->children();
  constexpr size_t kOnStack = 16;
  if (current.size() <= kOnStack) {
    std::array<Transform*, kOnStack> children;
    const size_t n = current.size();
    std::copy(current.begin(), current.end(), children.begin());
    for (size_t k = 0; k < n; ++k) children[k]->gameObject().refreshActive(notify);
    return;
  }
  const auto children = current;
  for (Transform* c : children) c->gameObject().refreshActive(notify);
}

std::string GameObject::path() const {
  std::string p;
  for (const Transform* t = transform_; t; t = t->parent()) p = "/" + t->gameObject().name() + p;
  return p;
}

std::string describeObject(const Object* o) {
  if (!o) return "null";
  if (auto* g = dynamic_cast<const GameObject*>(o)) return g->path();
  if (auto* c = dynamic_cast<const Component*>(o))
    return c->gameObject().path() + "@" + std::string(c->typeName());
  return "?";
}

}  // namespace yolka

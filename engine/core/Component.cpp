/*
 * Gives components their memory, their enabled switch and the shortcuts that reach the runtime
 * through the owner. Plain new takes a slot from the pool for its size when that size fits one,
 * else heap memory, and delete repeats the test on the same size to return it to the right home.
 * The transform, runtime and routine calls dereference the owner, so they need a component already
 * attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

Component::~Component() = default;

void* Component::operator new(std::size_t bytes) {
  if (!detail::ComponentPool::pools(bytes, detail::ComponentPool::kSlotAlign)) return ::operator new(bytes);
  return detail::poolOfSize(bytes).allocate();
}
void* Component::operator new(std::size_t bytes, std::align_val_t align) {
  return ::operator new(bytes, align);
}
void* Component::operator new(std::size_t, detail::ComponentPool& pool) {
  return pool.allocate();
}
// The size is the most-derived class's (the destructor is virtual), the same the
// allocation saw, so it tells which of the two homes the memory came from.
void Component::operator delete(void* p, std::size_t bytes) noexcept {
  if (detail::ComponentPool::pools(bytes, detail::ComponentPool::kSlotAlign))
    detail::ComponentPool::release(p);
  else
    ::operator delete(p);
}
void Component::operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
  ::operator delete(p, align);
}
// A constructor that threw: its slot goes back.
void Component::operator delete(void* p, detail::ComponentPool&) noexcept {
  detail::ComponentPool::release(p);
}

Transform& Component::transform() const {
  return owner_->transform();
}
Runtime& Component::runtime() const {
  return owner_->runtime();
}

void Component::reflect(Visitor& v) {
  v.property("enabled", this, &Component::enabled, &Component::setEnabled);
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Counted before the active check: the flag changes on an inactive object too, and answers kept
  // by version may depend on it.
  detail::structureChanged();
  if (!owner_->activeInHierarchy()) return;
  Runtime& rt = runtime();
  if (on)
    rt.activate(*this);
  else if (enabledCalled_) {
    // Cleared before the hook runs, so a toggle made inside onDisable finds the pair already
    // closed.
    enabledCalled_ = false;
    if (hooks_ & kHookOnDisable) rt.guard(*this, "onDisable", [this] { onDisable(); });
  }
}

RoutineId Component::startRoutine(Routine r) {
  return runtime().startRoutine(*this, std::move(r));
}
void Component::stopRoutine(RoutineId id) {
  runtime().stopRoutine(*this, id);
}
void Component::stopAllRoutines() {
  runtime().stopRoutines(*this);
}

}  // namespace yolka

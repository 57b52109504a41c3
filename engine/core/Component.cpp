#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

Component::~Component() = default;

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
  detail::structureChanged();
  if (!owner_->activeInHierarchy()) return;
  Runtime& rt = runtime();
  if (on)
    rt.activate(*this);
  else if (enabledCalled_) {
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

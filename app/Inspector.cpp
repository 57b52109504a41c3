/*
 * Carries out the inspector's edits on the running game. A field's path is resolved to a slot, the
 * slot is checked and assigned, and then the edit is noted in LayoutEdits for saving and, when a
 * Recorder is running, as a `set` line. A refused assignment returns before either note, so saves
 * and replays hold edits that took place. Moving the selection goes through setField and is kept
 * in the same way.
 */
#include "app/Inspector.h"

#include "app/Recorder.h"

#include "engine/core/FieldPath.h"
#include "engine/core/Runtime.h"
#include "scenes/LayoutSaver.h"

namespace yolka {

void Inspector::select(GameObject* o) {
  selected_ = o ? Ref<GameObject>(*o) : Ref<GameObject>();
}

GameObject* Inspector::selected() const {
  return selected_.get();
}

bool Inspector::setField(std::string_view text, const Value& v, std::string& error) {
  auto slot = resolveField(rt_, text, error);
  if (!slot) return false;
  // Plain fields pass, and a property passes if it has a setter. Any other kind of slot is
  // refused.
  if (slot->kind != FieldSlot::Kind::Field &&
      !(slot->kind == FieldSlot::Kind::Property && slot->property.set)) {
    error = std::string(text) + " cannot be set";
    return false;
  }
  if (!slot->assign(v, error)) {
    // The slot may refuse without giving a reason, so the message is made up here.
    if (error.empty()) error = v.format() + " does not fit " + std::string(text);
    return false;
  }
  LayoutEdits::of(rt_).edited(text);
  // A session's recording replays the edit as the console would make it.
  if (Recorder* r = Recorder::of(rt_)) r->action("set " + std::string(text) + " " + v.format());
  return true;
}

bool Inspector::pick(std::string_view text, GameObject& o, std::string& error) {
  auto slot = resolveField(rt_, text, error);
  if (!slot) return false;
  if (slot->kind != FieldSlot::Kind::Field || slot->field.kind != FieldKind::Ref) {
    error = std::string(text) + " is not a reference";
    return false;
  }
  auto& ref = *static_cast<RefBase*>(slot->field.ptr);
  // The first fit wins: the object itself, then its live components in order. Once one fits, the
  // rest are not tried.
  bool fits = ref.assign(&o);
  // The transform last: a reference to a component means the object's behaviour, not its place.
  for (auto& c : o.components())
    if (!fits && c.get() != &o.transform() && !c->destroying()) fits = ref.assign(c.get());
  if (!fits) fits = ref.assign(&o.transform());
  if (!fits) {
    error = o.path() + " has nothing " + std::string(text) + " can hold";
    return false;
  }
  LayoutEdits::of(rt_).edited(text);
  // Formatted after the assignment, so the line names what the reference now holds, which may be a
  // component and not the clicked object.
  if (Recorder* r = Recorder::of(rt_))
    r->action("set " + std::string(text) + " " + slot->field.get().format());
  return true;
}

bool Inspector::moveSelected(glm::vec3 by, std::string& error) {
  GameObject* o = selected();
  if (!o) {
    error = "nothing is selected";
    return false;
  }
  const glm::vec3 p = o->transform().localPosition() + by;
  return setField(o->path() + "@Transform.localPosition", Value::vector(glm::vec4(p, 0.0f), 3), error);
}

bool Inspector::save(const std::string& file) {
  std::string report, error;
  if (!saveLayouts(rt_, file, report, error)) {
    status_ = "not saved: " + error;
    logError("inspector: " + status_);
    return false;
  }
  status_ = report;
  while (!status_.empty() && status_.back() == '\n') status_.pop_back();
  logInfo("inspector: " + status_);
  return true;
}

}  // namespace yolka

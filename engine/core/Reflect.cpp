/*
 * Moves data between typed C++ fields and the generic Value. A FieldRef pairs an untyped pointer
 * with a kind, and both methods switch on that kind to pick the cast, so it must match the real
 * type of the field. Reading copies the field out; writing checks the value first, so a refusal
 * leaves the field unchanged. References go through RefBase, which resolves ids and checks target
 * types.
 */
#include "engine/core/Reflect.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace yolka {

Value FieldRef::get() const {
  switch (kind) {
    case FieldKind::Bool:
      return Value::boolean(*static_cast<bool*>(ptr));
    case FieldKind::Int:
      return Value::integer(*static_cast<int*>(ptr));
    case FieldKind::Float:
      return Value::real(*static_cast<float*>(ptr), true);
    case FieldKind::Double:
      return Value::real(*static_cast<double*>(ptr), false);
    case FieldKind::String:
      return Value::string(*static_cast<std::string*>(ptr));
    case FieldKind::Vec2:
      return Value::vector(glm::vec4(*static_cast<glm::vec2*>(ptr), 0, 0), 2);
    case FieldKind::Vec3:
      return Value::vector(glm::vec4(*static_cast<glm::vec3*>(ptr), 0), 3);
    case FieldKind::Vec4:
      return Value::vector(*static_cast<glm::vec4*>(ptr), 4);
    case FieldKind::Quat: {
      const glm::quat q = *static_cast<glm::quat*>(ptr);
      return Value::vector(glm::vec4(q.x, q.y, q.z, q.w), 4);
    }
    case FieldKind::Ref: {
      // A destroyed target resolves to null here, so the value reads as "null" instead of holding
      // a dangling pointer.
      Object* o = static_cast<RefBase*>(ptr)->object();
      return Value::object(o, describeObject(o));
    }
  }
  return {};
}

bool FieldRef::set(const Value& v) const {
  // The size must match exactly: a three-part vector is refused by a Vec2 field, not cut.
  auto vec = [&](int n) { return v.kind == Value::Kind::Vector && v.size == n; };
  switch (kind) {
    case FieldKind::Bool:
      if (!v.isNumber()) return false;
      *static_cast<bool*>(ptr) = v.number() != 0.0;
      return true;
    case FieldKind::Int: {
      if (v.kind != Value::Kind::Int && v.kind != Value::Kind::Bool) return false;
      // A bool counts as 0 or 1, but a real is refused even when whole, such as 2.0.
      const auto x = toInt32(v.kind == Value::Kind::Int ? v.i : v.b);
      if (!x) return false;  // refused rather than cut to 32 bits
      *static_cast<int*>(ptr) = *x;
      return true;
    }
    case FieldKind::Float: {
      if (!v.isNumber()) return false;
      const auto x = toFloat(v.number());
      if (!x) return false;  // would read back as inf
      *static_cast<float*>(ptr) = *x;
      return true;
    }
    case FieldKind::Double:
      if (!v.isNumber()) return false;
      *static_cast<double*>(ptr) = v.number();
      return true;
    case FieldKind::String:
      if (v.kind != Value::Kind::String) return false;
      *static_cast<std::string*>(ptr) = v.s;
      return true;
    case FieldKind::Vec2:
      if (!vec(2)) return false;
      *static_cast<glm::vec2*>(ptr) = glm::vec2(v.v);
      return true;
    case FieldKind::Vec3:
      if (!vec(3)) return false;
      *static_cast<glm::vec3*>(ptr) = glm::vec3(v.v);
      return true;
    case FieldKind::Vec4:
      if (!vec(4)) return false;
      *static_cast<glm::vec4*>(ptr) = v.v;
      return true;
    case FieldKind::Quat:
      // Values hold x, y, z, w, while the constructor call below passes w first. Normalizing keeps
      // the field a unit rotation: (0, 0, 0, 2) is stored as (0, 0, 0, 1).
      if (!vec(4)) return false;
      *static_cast<glm::quat*>(ptr) = glm::normalize(glm::quat(v.v.w, v.v.x, v.v.y, v.v.z));
      return true;
    case FieldKind::Ref:
      if (v.kind == Value::Kind::None) {
        static_cast<RefBase*>(ptr)->reset();
        return true;
      }
      if (v.kind != Value::Kind::Object) return false;
      // Fails when the object's type does not suit the handle; a null object clears it and
      // succeeds.
      return static_cast<RefBase*>(ptr)->assign(v.obj);
  }
  return false;
}

}  // namespace yolka

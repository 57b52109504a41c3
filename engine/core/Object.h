#pragma once
// Base of everything a handle can point at (scene objects and components).
// Each live object owns a slot {index, generation}; a handle stores the pair and
// reads as empty once the object is gone and the slot's generation has moved on.

#include <cstdint>

namespace yolka {

struct ObjectId {
  // index starts at one so that zero can represent null
  uint32_t index = 0;
  uint32_t generation = 0;

  explicit operator bool() const { return index != 0; }
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }

  // The live object behind an id, or null when it has been destroyed.
  static Object* resolve(ObjectId id);

 private:
  ObjectId id_;
};

}  // namespace yolka

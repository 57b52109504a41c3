#include "engine/core/Object.h"

#include <vector>

namespace yolka {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
  std::vector<uint32_t> free;
};

SlotTable& table() {
  static SlotTable t;
  return t;
}
}  // namespace

Object::Object() {
  auto& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
    // Every slot may come to be free at once: room for that now, not in a destructor.
    t.free.reserve(t.slots.capacity());
  }
  t.slots[index].object = this;
  id_ = ObjectId{index, t.slots[index].generation};
}

Object::~Object() {
  auto& t = table();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id_.index);
}

Object* Object::resolve(ObjectId id) {
  if (!id) return nullptr;
  auto& t = table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace yolka

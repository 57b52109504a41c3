#pragma once
// Shared instance: a class-wide handle to the live component of a class that
// others must reach. Set when a component is created (the last one created
// wins), cleared when that component is destroyed, so it never dangles.
//
//   class GameController : public Component, public Shared<GameController> { ... };
//   GameController::instance().addGolod();   // MissingReferenceError when none

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"

namespace yolka {

template <class T>
class Shared {
 public:
  static T& instance() {
    T* p = slot().get();
    if (!p)
      throw MissingReferenceError(std::string("missing shared instance ") + std::string(T::staticTypeName()),
                                  {}, "put a " + std::string(T::staticTypeName()) + " in the scene");
    return *p;
  }
  static T* tryInstance() { return slot().get(); }

  // GameObject::add calls this once the component is whole (also for classes
  // derived from a shared one, which then become that class's instance).
  void claimSharedInstance() {
    T& self = static_cast<T&>(*this);
    slot() = &self;
    claimed_ = self.id();
  }

 protected:
  Shared() = default;
  ~Shared() {
    // Compared by id: the derived part is already gone here.
    if (claimed_ && slot().id() == claimed_) slot().reset();
  }

 private:
  static Ref<T>& slot() {
    static Ref<T> r;
    return r;
  }

  ObjectId claimed_{};
};

}  // namespace yolka

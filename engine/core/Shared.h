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
    if (!p) throw MissingReferenceError(std::string("missing shared instance ") + std::string(T::staticTypeName()));
    return *p;
  }
  static T* tryInstance() { return slot().get(); }

 protected:
  Shared() { slot() = static_cast<T*>(this); }
  ~Shared() {
    if (slot().get() == static_cast<T*>(this)) slot() = nullptr;
  }

 private:
  static Ref<T>& slot() {
    static Ref<T> r;
    return r;
  }
};

}  // namespace yolka

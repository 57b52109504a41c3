#pragma once
// Timed routines as C++20 coroutines, owned by a component:
//
//   Routine GameController::tick() {
//     while (true) {
//       co_await wait(1.0f);   // scaled seconds; frozen while the time scale is 0
//       drain();
//     }
//   }
//   ... startRoutine(tick());
//
// A routine runs at once when started, up to its first wait. It ends when its
// owner is destroyed or its object deactivated; an exception ends it alone.
// Waits are stored in the coroutine's promise, so waiting allocates nothing.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <version>

#include "engine/core/ComponentPool.h"
#if defined(__cpp_lib_source_location)
#include <source_location>
#define YOLKA_ROUTINE_SITE std::source_location where = std::source_location::current()
#define YOLKA_ROUTINE_NAME where.function_name()
#else
// clang 14 on libstdc++ has no source_location: the bare function name still says which routine.
#define YOLKA_ROUTINE_SITE const char* where = __builtin_FUNCTION()
#define YOLKA_ROUTINE_NAME where
#endif

namespace yolka {

enum class WaitKind : uint8_t { None, Scaled, Unscaled, Frame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double from = 0.0;     // clock reading when the wait began
    double seconds = 0.0;  // wait length
    uint64_t frame = 0;    // frame in which the wait began
    std::exception_ptr error;
    const char* name;  // the routine's function, for the error line when it fails

    // The default argument is read inside the coroutine, so it names the routine itself.
    explicit promise_type(YOLKA_ROUTINE_SITE) : name(YOLKA_ROUTINE_NAME) {}

    // Frames come from pools by size: starting a routine (every spawn starts some) takes a slot.
    static void* operator new(std::size_t bytes) {
      if (!detail::ComponentPool::pools(bytes, detail::ComponentPool::kSlotAlign))
        return ::operator new(bytes);
      return detail::poolOfSize(bytes).allocate();
    }
    static void operator delete(void* p, std::size_t bytes) noexcept {
      if (detail::ComponentPool::pools(bytes, detail::ComponentPool::kSlotAlign))
        detail::ComponentPool::release(p);
      else
        ::operator delete(p);
    }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

// The id of a started routine, for stopRoutine. Zero is "none".
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Seconds of scaled game time.
inline WaitAwaiter wait(float seconds) {
  return {WaitKind::Scaled, seconds};
}
// Seconds of real (unscaled) time.
inline WaitAwaiter waitUnscaled(float seconds) {
  return {WaitKind::Unscaled, seconds};
}
// Until the next frame's routine pass.
inline WaitAwaiter nextFrame() {
  return {WaitKind::Frame, 0.0};
}

}  // namespace yolka

#pragma once
// A list of callbacks. Connecting and disconnecting while the signal is being
// emitted is safe: an emit calls the slots that were there when it began and
// skips the ones disconnected since.

#include <functional>
#include <memory>
#include <vector>

namespace yolka {

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  int connect(Slot fn) {
    slots_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(fn)}));
    return lastId_;
  }
  void disconnect(int id) {
    for (auto& s : slots_)
      if (s->id == id) s->id = 0;
    if (emitting_ == 0) compact();
  }
  void clear() {
    for (auto& s : slots_) s->id = 0;
    if (emitting_ == 0) compact();
  }
  bool empty() const {
    for (auto& s : slots_)
      if (s->id) return false;
    return true;
  }

  void emit(Args... args) {
    // Leaves the emitting count right even when a slot throws.
    struct Scope {
      Signal& s;
      ~Scope() {
        if (--s.emitting_ == 0) s.compact();
      }
    } scope{*this};
    ++emitting_;
    const size_t n = slots_.size();
    for (size_t k = 0; k < n; ++k) {
      // Entries live on the heap, so a slot that connects another one (and grows
      // the vector) keeps running safely.
      Entry* e = slots_[k].get();
      if (e->id) e->fn(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Slot fn;
  };
  void compact() {
    std::erase_if(slots_, [](const std::shared_ptr<Entry>& e) { return e->id == 0; });
  }

  std::vector<std::shared_ptr<Entry>> slots_;
  int lastId_ = 0;
  int emitting_ = 0;
};

}  // namespace yolka

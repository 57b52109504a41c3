#pragma once
// Identity and change count of a render resource, as device caches key them.
// Both live as members so the resource itself keeps the default copy operations.

#include <atomic>
#include <cstdint>

namespace yolka {

// Every resource gets its own number, a copy too (so a device uploads it
// separately); assigning over a resource keeps its number.
class ResourceSerial {
 public:
  ResourceSerial() : value_(next()) {}
  ResourceSerial(const ResourceSerial&) : ResourceSerial() {}
  ResourceSerial& operator=(const ResourceSerial&) { return *this; }
  uint64_t value() const { return value_; }

 private:
  static uint64_t next() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
  }
  uint64_t value_;
};

// Bumped by every change. A copy starts afresh (it has a new serial); being
// assigned over counts as a change, so caches under the kept serial refresh.
class ChangeCount {
 public:
  ChangeCount() = default;
  ChangeCount(const ChangeCount&) {}
  ChangeCount& operator=(const ChangeCount& other) { return this == &other ? *this : ++*this; }
  ChangeCount& operator++() {
    ++value_;
    return *this;
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 1;
};

}  // namespace yolka

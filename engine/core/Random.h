#pragma once
// The game's one seedable random source. Our own generator and mapping, so a
// seed gives the same run on every compiler and standard library.

#include <cstdint>

namespace yolka {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }

  void setSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // Integer in [a, b): b is never drawn. Returns a when the range is empty.
  int range(int a, int b);
  // Float in [a, b]: both ends can be drawn.
  float range(float a, float b);
  // Float in [0, 1].
  float value();
  uint64_t next();

 private:
  uint64_t seed_ = 1;
  uint64_t s_[4] = {};
};

}  // namespace yolka

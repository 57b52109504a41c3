#pragma once
// Smooth value noise for procedural ground: the same lattice everywhere, so a
// terrain prefab's hills come out the same on every run and every machine.

#include <cmath>
#include <cstdint>

namespace yolka::kit {

// A repeatable number in [0, 1] for a lattice point.
inline float hash2(int x, int z) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h ^ (h >> 16)) / 4294967295.0f;
}

// Noise in [0, 1], smoothly blended between lattice points one unit apart.
inline float valueNoise(float x, float z) {
  int xi = int(std::floor(x)), zi = int(std::floor(z));
  float tx = x - float(xi), tz = z - float(zi);
  tx = tx * tx * (3 - 2 * tx);
  tz = tz * tz * (3 - 2 * tz);
  float a = hash2(xi, zi), b = hash2(xi + 1, zi), c = hash2(xi, zi + 1), d = hash2(xi + 1, zi + 1);
  return (a * (1 - tx) + b * tx) * (1 - tz) + (c * (1 - tx) + d * tx) * tz;
}

}  // namespace yolka::kit

#pragma once
// The soak bot: drives a headless run with random but valid input for a number
// of minutes of frames (touches and drags, keys, presses of the buttons the scene
// shows, calls of the operations its components bind) and reports frames, error
// and warning lines and peak memory. Deterministic for a seed.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace yolka {

class Runtime;

struct SoakReport {
  long long frames = 0;
  int errors = 0;
  int warnings = 0;
  int touches = 0, keys = 0, presses = 0, calls = 0, loads = 0;
  long peakKb = 0;  // resident set, as the system counts it
  std::string firstError;
};

// Steps rt for minutes * 60 / dt frames (of unscaled time: a paused game still
// counts), seed choosing the input. Log lines still reach the previous sink.
SoakReport runSoak(Runtime& rt, float dt, double minutes, uint64_t seed);

// One line: "soak: 7200 frames, 0 errors, 3 warnings, ... peak memory 84 MB".
void printSoakReport(std::ostream& out, const SoakReport& r);

}  // namespace yolka

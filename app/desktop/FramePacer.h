#pragma once
// Paces the desktop frame loop to a frame-rate target. Each frame is given a
// deadline one period after the last one, so a frame that sleeps or renders a
// little long is made up by the next ones and the rate holds on average; a loop
// that has fallen more than a few frames behind starts counting afresh instead
// of racing to catch up.

#include <algorithm>

namespace yolka {

class FramePacer {
 public:
  // now: the clock in seconds at the end of a frame. Returns the clock time the
  // next frame may start at; a time already past means start at once (catching
  // up a frame that ran late by less than a period).
  double nextStart(double now, int framesPerSecond) {
    const double period = 1.0 / std::max(framesPerSecond, 1);
    if (framesPerSecond != fps_ || deadline_ < 0.0 || now > deadline_ + kCatchUpFrames * period) {
      fps_ = framesPerSecond;
      deadline_ = now;
    }
    deadline_ += period;
    return deadline_;
  }

 private:
  // How far behind (in frames) the loop may run and still catch up.
  static constexpr int kCatchUpFrames = 4;

  double deadline_ = -1.0;
  int fps_ = 0;
};

}  // namespace yolka

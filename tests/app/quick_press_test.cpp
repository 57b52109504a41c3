// The desktop console's latch for presses shorter than a frame.

#include <gtest/gtest.h>

#include <vector>

#include "app/QuickPressLatch.h"

namespace yolka {
namespace {

// The held state a once-a-frame reader sees, frame by frame, for a sequence of events.
struct Keyboard {
  QuickPressLatch latch;
  bool held = false;
  void down() {
    latch.down(40);
    held = true;
  }
  void up() {
    if (latch.up(40)) held = false;
  }
  bool frame() {
    const bool seen = held;
    latch.frameDone([this](int) { held = false; });
    return seen;
  }
};

TEST(QuickPressLatch, APressWithinOneFrameIsSeenDownForThatFrame) {
  Keyboard k;
  k.down();
  k.up();
  EXPECT_TRUE(k.frame());  // without the latch the reader saw nothing: the Enter was lost
  EXPECT_FALSE(k.frame());
}

TEST(QuickPressLatch, ALongerPressGoesUpWhenReleased) {
  Keyboard k;
  k.down();
  EXPECT_TRUE(k.frame());
  EXPECT_TRUE(k.frame());
  k.up();
  EXPECT_FALSE(k.frame());
}

TEST(QuickPressLatch, PressedAgainInTheSameFrameStaysDown) {
  Keyboard k;
  k.down();
  k.up();
  k.down();
  EXPECT_TRUE(k.frame());
  EXPECT_TRUE(k.frame());  // still held: the second press has not been released
}

}  // namespace
}  // namespace yolka

#pragma once
// The story night's hunger and thirst bars as a rewarded advert refills them,
// without the economy knowing the story controller. Defined by the story
// (game/story/NightBars.cpp); with no story night in the scene each raises the
// controller's missing shared instance error, as a direct call would.

namespace yolka::night {

// Adds to the bar's fill (clamped: a refill past full is lost).
void refillHunger(float amount);
void refillThirst(float amount);

}  // namespace yolka::night

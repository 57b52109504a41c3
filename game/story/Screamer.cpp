#include "game/story/Screamer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

void ScreamerFace::onEnable() {
  shown_ = 0.0f;
  if (!rested_) {
    rest_ = face->anchoredPosition;
    restSize_ = face->sizeDelta;
    rested_ = true;
  }
  if (scream) scream->play();
  pose();
}

void ScreamerFace::update() {
  shown_ += runtime().time().unscaledDeltaTime;
  pose();
}

void ScreamerFace::pose() {
  const float grow = std::clamp(shown_ / std::max(lunge, 0.01f), 0.0f, 1.0f);
  const float s = 0.6f + 0.55f * grow * (2.0f - grow);  // eases out to a little over full size
  face->sizeDelta = restSize_ * s;                      // its features are laid out in fractions of it
  const float j = shake * std::max(0.0f, 1.0f - shown_);
  // Jitter from fast sines rather than the game's random source, so a death draws
  // no numbers that the rest of a seeded run would then miss.
  face->anchoredPosition = rest_ + j * glm::vec2(std::sin(shown_ * 61.0f), std::sin(shown_ * 47.0f + 1.3f));
}

void ScreamerFace::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("face", face);
  v.optionalField("scream", scream);
  v.field("lunge", lunge);
  v.field("shake", shake);
  v.readOnly("shown", [this] { return Value::real(shown_); });
}

}  // namespace yolka

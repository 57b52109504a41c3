#pragma once
// story-test: one story night in a small snowy yard, every piece of the night
// in place, so that it runs end to end headless.

namespace yolka {
class Runtime;

namespace story {
void buildTestScene(Runtime& rt);
}  // namespace story
}  // namespace yolka

#pragma once
// household-test: story-test's night with the household round the player's
// start: stove, dough table, well, chopping block, things to collect, the
// clock, the quests and the night's zones along a path to the finish.

namespace yolka {
class Runtime;

namespace household {
// story-test.scene, then household-test.scene on top of it.
void buildTestScene(Runtime& rt);
}  // namespace household
}  // namespace yolka

// household-test: story-test's night, then the household laid out round the
// player's start (scenes/layouts/household-test.scene).

#include "scenes/household/HouseholdTestScene.h"

#include "scenes/LayoutLoader.h"

namespace yolka::household {

void buildTestScene(Runtime& rt) {
  loadLayout(rt, layoutPath("story-test.scene"));
  loadLayout(rt, layoutPath("household-test.scene"));
}

}  // namespace yolka::household

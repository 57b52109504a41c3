// The survival games spawn all game long: copies of one template share their
// look's mesh instead of building the geometry again per spawn.

#include "engine/render/Renderer.h"
#include "scenes/prefabs/SurvivalPrefabs.h"
#include "tests/scenes/survival/SurvivalRun.h"

namespace yolka::test {
namespace {

const Mesh* meshOf(GameObject& o) {
  auto* f = o.getInChildren<MeshFilter>(true);
  return f ? f->sharedMesh.get() : nullptr;
}

TEST(SpawnLooks, CopiesOfATemplateShareTheirMesh) {
  SurvivalRun pies("pies");
  for (Template (*make)() : {&prefabs::SurvivalBumko, &prefabs::SurvivalDovan, &prefabs::SurvivalPie}) {
    const Template t = make();
    GameObject& a = pies.rt.instantiate(t, {5, 0, 5});
    GameObject& b = pies.rt.instantiate(t, {-5, 0, 5});
    ASSERT_NE(meshOf(a), nullptr) << t.name;
    EXPECT_EQ(meshOf(a), meshOf(b)) << t.name;
    EXPECT_GT(meshOf(a)->triangleCount(), 0) << t.name;
  }
  pies.frames(2);
  EXPECT_EQ(pies.errors, 0) << pies.errorText;
}

}  // namespace
}  // namespace yolka::test

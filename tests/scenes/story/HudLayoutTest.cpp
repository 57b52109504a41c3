// Where the night's interface pieces fall on a phone's screen, at 16:9 and at
// 20:9: the slots row clears the needs' bars and the coins, the dough table's
// "take the tray" button clears the quest panel, and what the hand holds is drawn
// clear of the run and throw buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"
#include "tests/support/HeadlessScenes.h"

namespace yolka::test {
namespace {

// Loads the household scene once and measures its interface at three screen sizes, failing
// wherever two rectangles that must stay apart share any area. Interface elements give their own
// rectangles through Ui, while a held model has none, so its mesh bounds are projected through the
// player's camera into the same pixel space. Both kinds then meet in one overlap test, whose
// strict comparisons let edges touch: a box ending at x = 100 is clear of one starting there.
bool overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string str(const ScreenRect& r) {
  std::ostringstream s;
  s << "(" << r.min.x << "," << r.min.y << ")-(" << r.max.x << "," << r.max.y << ")";
  return s.str();
}

// The screen box of a model's mesh bounds, seen through cam on a screen of the given size
// (pixels, y up, as the interface lays out), clipped to the screen.
ScreenRect drawnBox(const GameObject& model, const Camera& cam, glm::vec2 screen) {
  const Mesh& mesh = *model.get<MeshFilter>()->sharedMesh;
  // The aspect ratio comes from the tested screen, so each size gets its own projection.
  const glm::mat4 m = cam.projectionMatrix(screen.x / screen.y) * cam.worldToCameraMatrix() *
                      model.transform().localToWorld();
  // Starts inside out, so the first corner sets both min and max.
  ScreenRect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
  const glm::vec3 lo = mesh.bounds().min(), hi = mesh.bounds().max();
  for (int k = 0; k < 8; ++k) {
    // The three bits of k pick low or high on each axis: k = 5 takes high x, low y and high z, and
    // 0 to 7 covers all eight corners.
    const glm::vec4 p = m * glm::vec4(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1.0f);
    // Dividing by w gives -1 to 1 across the screen, which is then scaled to pixels: 0.5 on a
    // width of 1280 becomes 0.75 * 1280 = 960. This holds for corners in front of the camera,
    // where w is positive.
    const glm::vec2 px = (glm::vec2(p) / p.w * 0.5f + 0.5f) * screen;
    box.min = glm::min(box.min, px);
    box.max = glm::max(box.max, px);
  }
  // A model wholly past the right edge shrinks to zero width at that edge and so overlaps nothing
  // on the screen.
  box.min = glm::clamp(box.min, glm::vec2(0.0f), screen);
  box.max = glm::clamp(box.max, glm::vec2(0.0f), screen);
  return box;
}

TEST(HudLayout, AtSixteenAndTwentyByNineNothingTheNightShowsSitsOnItsNeighbour) {
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  {
    Runtime rt;
    openHeadlessScenes(rt);
    ASSERT_TRUE(rt.scenes().loadNow("household-test"));
    rt.step(1.0f / 60.0f);
    Ui& ui = rt.module<Ui>();

    // Each row is a label for the failure message and the two paths to compare; a new pair needs
    // only a new row.
    const struct {
      const char* what;
      const char* a;
      const char* b;
    } kApart[] = {
        {"the first slot and Bumko's bar", "/Player/HUD/Slots/Slot0", "/HUD/Golod"},
        {"the first slot and Bumko's advert button", "/Player/HUD/Slots/Slot0", "/HUD/AdGolod"},
        {"the first slot and Dovan's advert button", "/Player/HUD/Slots/Slot0", "/HUD/AdZhazhda"},
        {"the last slot and the coins", "/Player/HUD/Slots/Slot7", "/HUD/Money"},
        {"the last slot's count and the coins", "/Player/HUD/Slots/Slot7/Frame/Count", "/HUD/Money"},
        {"the last slot and the pause button", "/Player/HUD/Slots/Slot7", "/HUD/PauseButton"},
        {"the tray button and the mushrooms row", "/Household/DoughTable/Hud/Stop",
         "/Household/Night/Quests/Hud/Mushrooms"},
        {"the tray button and the parrots row", "/Household/DoughTable/Hud/Stop",
         "/Household/Night/Quests/Hud/Parrots"},
        {"the tray button and the key row", "/Household/DoughTable/Hud/Stop",
         "/Household/Night/Quests/Hud/Keys"},
        {"the tray button and the pause button", "/Household/DoughTable/Hud/Stop", "/HUD/PauseButton"},
        {"the tray button and the coins", "/Household/DoughTable/Hud/Stop", "/HUD/Money"},
    };
    const char* const kHeld[] = {"Mitten", "Log",    "Firewood", "Flour", "Pie",
                                 "Stone",  "Kettle", "Mug",      "Key"};
    const Camera* cam = rt.findPath("/Player/Camera")->get<Camera>();
    ASSERT_NE(cam, nullptr);

    // The first size is 16:9 and the other two are 20:9, the last 1.5 times larger, which also
    // tests the layout's scaling.
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1600, 720), glm::vec2(2400, 1080)}) {
      SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
      ui.setScreenSize(screen);
      for (const auto& c : kApart) {
        GameObject* a = rt.findPath(c.a);
        GameObject* b = rt.findPath(c.b);
        // Stops at a renamed or removed object, since both pointers are dereferenced next.
        ASSERT_TRUE(a && b) << c.a << " or " << c.b << " is missing";
        ScreenRect ra, rb;
        ASSERT_TRUE(ui.screenRect(*a, ra) && ui.screenRect(*b, rb)) << c.what;
        EXPECT_FALSE(overlap(ra, rb)) << c.what << ": " << str(ra) << " and " << str(rb);
      }
      for (const char* held : kHeld) {
        GameObject* model = rt.findPath(std::string("/Player/Camera/Hand/") + held);
        ASSERT_TRUE(model && model->get<MeshFilter>()) << held;
        // Nothing here puts the model in the hand first: its transform and mesh bounds are enough
        // for the box.
        const ScreenRect drawn = drawnBox(*model, *cam, screen);
        for (const char* button : {"/Player/HUD/Run", "/Player/HUD/Throw", "/Player/HUD/StaminaBar"}) {
          ScreenRect r;
          ASSERT_TRUE(ui.screenRect(*rt.findPath(button), r));
          EXPECT_FALSE(overlap(drawn, r))
              << held << " in the hand " << str(drawn) << " and " << button << " " << str(r);
        }
      }
    }
  }
  // The runtime's block has closed by now, so the scene was torn down while the store was still in
  // place.
  Prefs::use(nullptr);
}

}  // namespace
}  // namespace yolka::test

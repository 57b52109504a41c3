// Build index 2: the survival choice. A small snowy yard at night with two lit
// signs, one for each game, and the menu over it: a button per game with its
// best score, and the way back to the main menu.

#include <string>

#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/story/StoredKeys.h"
#include "scenes/prefabs/SurvivalLooks.h"
#include "scenes/survival/SurvivalScenes.h"
#include "scenes/survival/SurvivalWorld.h"
#include "scenes/survival/SurvivalWorldLooks.h"

namespace yolka {

// The choice's buttons, and the best scores beside them.
class SurvivalChoice : public Component {
  YOLKA_COMPONENT(SurvivalChoice)
 public:
  // buildChoice fills both refs from the labels that counter() returns. They must be set before
  // start() runs, since it uses them without a test.
  Ref<Text> pieRecord;
  Ref<Text> walkerRecord;

  // Reads the records once, with the default where nothing is stored yet, and replaces the "0"
  // that counter() put there. A record that changes while this scene is open would not show.
  void start() override {
    pieRecord->text = std::to_string(Prefs::getInt(keys::kSurv, keys::kSurvDefault));
    walkerRecord->text = std::to_string(Prefs::getInt(keys::kSurv1, keys::kSurv1Default));
  }
  void openPies() { runtime().scenes().load(survival::kPiesScene); }
  void openWalkers() { runtime().scenes().load(survival::kWalkersScene); }
  // Scene 0 is the main menu.
  void exit() { runtime().scenes().load(0); }

  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("pieRecord", pieRecord);
    v.field("walkerRecord", walkerRecord);
    // buildChoice names these operations as strings in its uiButton calls, so a name changed here
    // has to be changed there too.
    v.op("openPies", this, &SurvivalChoice::openPies);
    v.op("openWalkers", this, &SurvivalChoice::openWalkers);
    v.op("exit", this, &SurvivalChoice::exit);
  }
};

namespace survival {

using namespace prefabs::survival;

void buildChoice(Runtime& rt) {
  Runtime::BuildScope scope(rt);
  ground(rt, 40.0f);
  fence(rt, 40.0f);
  GameObject& trees = rt.createObject("Trees");
  // Seven firs in a row, 5 m apart from x = -15 to 15, with heights running 5, 6, 7 and over
  // again: k = 4 stands at x = 5 and is 6 m tall. At z = 16 the row is inside the fence, whose
  // north side is at 20.
  for (int k = 0; k < 7; ++k) fir(rt, trees, {-15.0f + 5.0f * float(k), 0.0f, 16.0f}, 5.0f + float(k % 3));

  GameObject& pies = rt.createObject("PieSign");
  pies.transform().setPosition({-3.5f, 0.0f, 6.0f});
  // The two signs are turned 10 degrees in opposite directions and stand at x = -3.5 and 3.5, a
  // mirrored pair about the camera's x = 0.
  pies.transform().setEulerAngles({0.0f, 10.0f, 0.0f});
  looks::sign(pies, {1.0f, 0.7f, 0.3f}, 0);
  GameObject& walkers = rt.createObject("WalkerSign");
  walkers.transform().setPosition({3.5f, 0.0f, 6.0f});
  walkers.transform().setEulerAngles({0.0f, -10.0f, 0.0f});
  looks::sign(walkers, {0.5f, 0.85f, 1.0f}, 1);
  cover(rt, "Snowman", {7.5f, 0.0f, 9.0f}, {1.2f, 1.8f, 1.2f}, 0);
  cover(rt, "Woodshed", {-10.0f, 0.0f, 10.0f}, {5.0f, 2.6f, 3.0f}, 2);

  GameObject& eye = rt.createObject("Camera");
  eye.setTag("MainCamera");
  eye.transform().setPosition({0.0f, 1.8f, -4.0f});
  eye.transform().setEulerAngles({-6.0f, 0.0f, 0.0f});
  auto& cam = eye.add<Camera>();
  cam.fieldOfView = 60.0f;
  cam.farClipPlane = 200.0f;

  GameObject& menu = canvas(rt, "Menu");
  // Made before the buttons, because each of them is given this component to call.
  auto& choice = menu.add<SurvivalChoice>();
  GameObject& title = uiBox(menu, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {1000.0f, 120.0f});
  uiLabel(title, "Выживание · Survival", 80.0f, {0.85f, 0.93f, 1.0f, 1.0f});

  GameObject& pieButton = uiButton(menu, "Pies", "Пироги · Pie survival", {0.5f, 0.0f}, {-330.0f, 250.0f},
                                   {580.0f, 120.0f}, choice, "openPies", "1");
  GameObject& walkerButton = uiButton(menu, "Walkers", "Дружки · Walkers", {0.5f, 0.0f}, {330.0f, 250.0f},
                                      {580.0f, 120.0f}, choice, "openWalkers", "2");
  // Each counter shares its button's anchor and x offset and sits 100 units lower, so the score
  // stays under its own game.
  choice.pieRecord = counter(menu, "PieRecord", "Best", {0.5f, 0.0f}, {-330.0f, 150.0f});
  choice.walkerRecord = counter(menu, "WalkerRecord", "Best", {0.5f, 0.0f}, {330.0f, 150.0f});
  (void)pieButton;
  (void)walkerButton;
  uiButton(menu, "Exit", "Назад · Back", {0.0f, 1.0f}, {180.0f, -80.0f}, {300.0f, 100.0f}, choice, "exit",
           "Escape");
}

}  // namespace survival
}  // namespace yolka

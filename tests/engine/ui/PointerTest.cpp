/*
 * Drives on-screen controls with simulated touches and checks presses, drags, releases, clicks and
 * tints. The touch helpers only feed the input, and it takes a frame() to carry them to the
 * controls, whereas ui.press() and button.click() act at once. Finger ids are arbitrary numbers
 * while pointer ids count from 0, so finger 500 is read back as pointer 0, and so is a lone finger
 * 1. Recorder stands in for a control where a test needs the raw events and their order.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/OnScreenStick.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace yolka::test {
namespace {

// Writes down every pointer event it gets, as "down 0", "drag 1", ...
class Recorder : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
  YOLKA_COMPONENT(Recorder)
 public:
  std::vector<std::string> events;
  // A copy of every event, not just the latest; note() appends to both vectors, so last[i] holds
  // the details of events[i].
  std::vector<PointerEvent> last;
  void onPointerDown(const PointerEvent& e) override { note("down", e); }
  void onPointerUp(const PointerEvent& e) override { note("up", e); }
  void onDrag(const PointerEvent& e) override { note("drag", e); }

 private:
  void note(const char* what, const PointerEvent& e) {
    events.push_back(std::string(what) + " " + std::to_string(e.pointerId));
    last.push_back(e);
  }
};

using Events = std::vector<std::string>;
using PointerTest = UiFixture;

TEST_F(PointerTest, TwoFingersWorkTwoControlsIndependently) {
  GameObject& stickObj = box("Stick", {200, 200}, {250, 250});
  auto& stick = stickObj.add<OnScreenStick>();
  stick.movementRange = 100;
  GameObject& buttonObj = box("Jump", {1100, 200}, {150, 150});
  auto& button = buttonObj.add<Button>();
  int clicks = 0;
  button.onClick.connect([&] { ++clicks; });

  down(500, {200, 200});   // finger 0 on the stick
  down(501, {1100, 200});  // finger 1 on the button
  frame();
  EXPECT_EQ(ui.pressTarget(0), &stickObj);
  EXPECT_EQ(ui.pressTarget(1), &buttonObj);

  // 60 pixels right of the stick's centre with a range of 100 gives the 0.6 expected below.
  move(500, {260, 200});
  move(501, {1110, 210});  // wobbling on the button drags nothing of the stick's
  frame();
  EXPECT_EQ(stick.value(), glm::vec2(0.6f, 0.0f));

  up(501, {1110, 210});
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(stick.held());

  // 400 pixels up against a range of 100 is cut to a length of 1. The stick still follows the
  // finger out there because the press, not the position, decides who gets the drag.
  move(500, {200, 600});  // far outside: the knob stays on the rim
  frame();
  EXPECT_EQ(stick.value(), glm::vec2(0.0f, 1.0f));
  up(500, {200, 600});  // released outside its rectangle, still the stick's release
  frame();
  EXPECT_FALSE(stick.held());
  EXPECT_EQ(stick.value(), glm::vec2(0.0f));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ReleaseAndDragGoToWhatTookThePressWithTheObjectUnderThePointer) {
  GameObject& area = box("Area", {640, 360}, {400, 400});
  auto& rec = area.add<Recorder>();
  // Centred in Area, so it lies right under the press at (640, 360).
  GameObject& inner = box("Inner", {0, 0}, {100, 100}, &area);  // an image child without handlers
  GameObject& other = box("Other", {100, 100}, {100, 100});

  down(1, {640, 360});
  frame();
  move(1, {650, 350});
  frame();
  // The move and the release share one frame, yet the drag must still arrive, and before the up.
  move(1, {100, 100});
  up(1, {100, 100});
  frame();
  EXPECT_EQ(rec.events, (Events{"down 0", "drag 0", "drag 0", "up 0"}));
  EXPECT_EQ(rec.last[0].target, &inner);  // the handler sits on the parent
  EXPECT_EQ(rec.last[0].pressTarget, &area);
  EXPECT_EQ(rec.last[0].pressCamera, nullptr);  // screen-overlay canvas
  // Deltas are taken from the previous position: 650 - 640 and 350 - 360.
  EXPECT_EQ(rec.last[1].delta, glm::vec2(10, -10));
  // On release, target is whatever lies under the pointer now, while pressPosition still tells
  // where the press began.
  EXPECT_EQ(rec.last[3].target, &other);
  EXPECT_EQ(rec.last[3].pressPosition, glm::vec2(640, 360));
}

TEST_F(PointerTest, ClickNeedsReleaseOverTheSameControl) {
  GameObject& a = box("A", {300, 300}, {100, 100});
  GameObject& b = box("B", {600, 300}, {100, 100});
  int clicksA = 0, clicksB = 0;
  a.add<Button>().onClick.connect([&] { ++clicksA; });
  b.add<Button>().onClick.connect([&] { ++clicksB; });

  down(1, {300, 300});
  up(1, {600, 300});  // slid onto B
  // Press and release were fed together, so the release lands only in the second frame; a zero
  // count after just one would prove nothing.
  frame();
  frame();
  EXPECT_EQ(clicksA + clicksB, 0);

  down(1, {300, 300});
  up(1, {320, 310});  // a tap within one frame: held for that frame, released in the next
  frame();
  EXPECT_EQ(clicksA, 0);
  frame();
  EXPECT_EQ(clicksA, 1);
}

TEST_F(PointerTest, DisabledButtonsAndLockedGroupsDoNotClick) {
  GameObject& o = box("B", {300, 300}, {100, 100});
  auto& button = o.add<Button>();
  int clicks = 0;
  button.onClick.connect([&] { ++clicks; });
  button.interactable = false;
  down(1, {300, 300});
  up(1, {300, 300});
  frame();
  button.click();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.state(), SelectionState::Disabled);

  button.interactable = true;
  // The group sits on the canvas, an ancestor of the button, and blocks the click although the
  // button's own flag is true again.
  canvasObject->add<CanvasGroup>().interactable = false;
  button.click();
  EXPECT_EQ(clicks, 0);
  canvasObject->get<CanvasGroup>()->interactable = true;
  button.click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ButtonTintFollowsItsStateWithAFade) {
  GameObject& o = box("B", {300, 300}, {100, 100});
  auto& button = o.add<Button>();
  button.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
  button.colors.colorMultiplier = 2.0f;
  button.colors.fadeDuration = 0.1f;
  // Ten frames of 1/60 s are about 0.17 s, longer than the 0.1 s fade, so the tint has settled
  // before it is compared.
  for (int k = 0; k < 10; ++k) frame();
  EXPECT_EQ(o.get<Image>()->tint(), glm::vec4(2.0f));
  down(1, {300, 300});
  frame();
  EXPECT_EQ(button.state(), SelectionState::Pressed);
  const glm::vec4 midway = o.get<Image>()->tint();  // fading, not jumping
  EXPECT_LT(midway.r, 2.0f);
  EXPECT_GT(midway.r, 1.0f);
  for (int k = 0; k < 10; ++k) frame();
  // The multiplier scales alpha as well: 0.5 * 2 = 1 for the colour channels and 1 * 2 = 2 for
  // alpha.
  EXPECT_EQ(o.get<Image>()->tint(), glm::vec4(1.0f, 1.0f, 1.0f, 2.0f));
  // The colour drawn never leaves [0, 1] however large the multiplier.
  EXPECT_EQ(o.get<Image>()->drawColor({}), glm::vec4(1.0f));
}

TEST_F(PointerTest, HandlerFailureEndsThatHandlerOnlyWithALogLine) {
  class Broken : public Component, public PointerDownHandler {
    YOLKA_LOCAL_COMPONENT(Broken)
   public:
    void onPointerDown(const PointerEvent&) override {
      throw MissingReferenceError("missing reference touch");
    }
  };
  GameObject& o = box("Area", {300, 300}, {100, 100});
  o.add<Broken>();
  // On the same object as Broken, so one press goes to both and the throw must not cost this one
  // its event.
  auto& rec = o.add<Recorder>();
  LogCapture log;
  down(1, {300, 300});
  frame();
  EXPECT_EQ(rec.events, (Events{"down 0"}));
  EXPECT_TRUE(log.contains("missing reference touch"));
}

TEST_F(PointerTest, DestroyedPressTargetIsSkippedOnRelease) {
  GameObject& o = box("Area", {300, 300}, {100, 100});
  o.add<Recorder>();
  down(1, {300, 300});
  frame();
  // The object goes while its press is still held; the later release must still end pointer 0's
  // press.
  rt.destroy(o);
  frame();
  up(1, {300, 300});
  frame();  // nothing to deliver to, nothing to crash on
  EXPECT_FALSE(ui.isPointerPressed(0));
}

TEST_F(PointerTest, PressActsLikeAFingerAndExplainsWhyItCannot) {
  GameObject& b = box("Play", {300, 300}, {200, 100});
  int clicks = 0;
  b.add<Button>().onClick.connect([&] { ++clicks; });
  GameObject& label = rt.createObject("Label", &b.transform());
  // Stretched over the whole button, so the label is what a finger at the button's centre would
  // meet first.
  label.add<RectTransform>().stretch();
  label.add<Text>().text = "Play";

  std::string error;
  EXPECT_TRUE(ui.press(b, &error)) << error;
  EXPECT_TRUE(ui.press(label, &error)) << error;  // the label sits on the button
  EXPECT_EQ(clicks, 2);

  GameObject* cover = nullptr;
  // The cases run in order and build on each other: the first creates the cover that the second
  // switches off. In the third the button is still not interactable, so being inactive has to be
  // the reason reported first.
  struct Case {
    std::function<void()> setup;
    const char* why;
  } cases[] = {
      {[&] {
         cover = &box("Cover", {300, 300}, {400, 400});
       },
       "is covered by /Canvas/Cover"},
      {[&] {
         cover->setActive(false);
         b.get<Button>()->interactable = false;
       },
       "is not interactable"},
      {[&] { b.setActive(false); }, "is inactive"},
  };
  for (const Case& c : cases) {
    c.setup();
    EXPECT_FALSE(ui.press(b, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace yolka::test

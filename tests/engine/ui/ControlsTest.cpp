#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Binding.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/OnScreenStick.h"
#include "engine/ui/Slider.h"

namespace yolka::test {
namespace {

using ControlsTest = UiFixture;

TEST_F(ControlsTest, SliderClampsAndNotifiesOnlyRealChanges) {
  auto& slider = box("Sens", {640, 100}, {400, 40}).add<Slider>();
  slider.minValue = 0.1f;
  slider.maxValue = 2.0f;
  std::vector<float> seen;
  slider.onValueChanged.connect([&](float v) { seen.push_back(v); });

  // Rows run in order on the same slider, so each starts from the value the last one left. The
  // fourth clamps -1 to 0.1, and the fifth then writes 0.1 over 0.1, which is no change.
  struct Case {
    float write;
    float value;
  } cases[] = {{0.7f, 0.7f}, {0.7f, 0.7f}, {5.0f, 2.0f}, {-1.0f, 0.1f}, {0.1f, 0.1f}};
  for (const Case& c : cases) {
    slider.setValue(c.write);
    EXPECT_FLOAT_EQ(slider.value(), c.value) << c.write;
  }
  EXPECT_EQ(seen, (std::vector<float>{0.7f, 2.0f, 0.1f}));  // repeats and clamped no-ops are silent

  slider.setValueWithoutNotify(1.5f);
  EXPECT_FLOAT_EQ(slider.value(), 1.5f);
  EXPECT_EQ(seen.size(), 3u);

  slider.wholeNumbers = true;
  // Raised before the write, since the old maximum of 2 would clamp 3.6 before rounding could be
  // seen.
  slider.maxValue = 10.0f;
  slider.setValue(3.6f);
  EXPECT_EQ(slider.value(), 4.0f);
}

TEST_F(ControlsTest, DraggingASliderSetsItsValueFromThePointer) {
  auto& slider = box("Volume", {640, 100}, {400, 40}).add<Slider>();  // x from 440 to 840
  std::vector<float> seen;
  slider.onValueChanged.connect([&](float v) { seen.push_back(v); });
  // 100 pixels into a track of 400 gives 100 / 400 = 0.25, so the press alone sets the value,
  // without a drag.
  down(1, {540, 100});
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  move(1, {2000, 300});  // dragging past the end stops at the end
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  up(1, {2000, 300});
  frame();
  // The release happens where the drag ended, so it adds no third notification.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));

  slider.interactable = false;
  // The left end of the track would mean 0; staying at 1 shows that the press was ignored.
  down(1, {440, 100});
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST_F(ControlsTest, DropdownClampsNotifiesAndChoosesFromItsList) {
  GameObject& o = box("Difficulty", {640, 500}, {300, 60});  // rows of 60 open below, from y 470
  auto& dd = o.add<Dropdown>();
  dd.options = {"0", "1", "2", "3", "4"};
  std::vector<int> seen;
  dd.onValueChanged.connect([&](int v) { seen.push_back(v); });
  dd.setValue(2);
  dd.setValue(2);
  dd.setValue(9);
  dd.setValue(-3);
  dd.setValueWithoutNotify(1);
  EXPECT_EQ(seen, (std::vector<int>{2, 4, 0}));
  EXPECT_EQ(dd.captionText(), "1");

  GameObject& under = box("Under", {640, 300}, {600, 100});  // what the open list covers
  int underClicks = 0;
  under.add<Button>().onClick.connect([&] { ++underClicks; });

  ASSERT_TRUE(ui.press(o));
  EXPECT_TRUE(dd.expanded());
  EXPECT_EQ(ui.raycast({640, 300}), &o);  // the list is on top
  down(1, {640, 290});                    // row 3: from 470 down, 60 each
  up(1, {640, 290});
  frame();
  frame();  // the release of a tap lands a frame after its press
  EXPECT_FALSE(dd.expanded());
  EXPECT_EQ(dd.value(), 3);
  EXPECT_EQ(underClicks, 0);

  ASSERT_TRUE(ui.press(o));
  down(1, {100, 100});  // outside: only closes the list
  up(1, {100, 100});
  frame();
  frame();
  EXPECT_FALSE(dd.expanded());
  EXPECT_EQ(dd.value(), 3);
  EXPECT_EQ(seen, (std::vector<int>{2, 4, 0, 3}));

  dd.options.clear();
  dd.setValue(3);
  EXPECT_EQ(dd.value(), 0);
  dd.show();
  EXPECT_FALSE(dd.expanded());  // nothing to choose from
}

// A stand-in for a game component with bound operations.
class Counter : public Component {
  YOLKA_COMPONENT(Counter)
 public:
  int hits = 0;
  float last = 0.0f;
  bool flag = false;
  void hit() { ++hits; }
  void setLevel(float v) { last = v; }
  void setFlag(bool b) { flag = b; }
  // Offers the three methods under the names that bindOperation() and callOperation() look up. An
  // operation not registered here cannot be reached by name, however public its method is.
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.op("hit", this, &Counter::hit);
    v.op("setLevel", this, &Counter::setLevel);
    v.op("setFlag", this, &Counter::setFlag);
  }
};

TEST_F(ControlsTest, SignalsReachBoundOperationsByName) {
  GameObject& ctrl = rt.createObject("GameController");
  auto& counter = ctrl.add<Counter>();
  GameObject& b = box("Feed", {300, 300}, {100, 100});
  auto& button = b.add<Button>();
  bindOperation(button.onClick, counter, "hit");
  auto& slider = box("Level", {640, 100}, {400, 40}).add<Slider>();
  // No argument is given, so the value the slider sends is passed on to setLevel.
  bindOperation(slider.onValueChanged, counter, "setLevel");
  auto& trigger = box("Hold", {900, 300}, {100, 100}).add<EventTrigger>();
  // A fixed argument lets one operation serve both signals: true on press, false on release.
  bindOperation(trigger.pointerDown, counter, "setFlag", {Value::boolean(true)});
  bindOperation(trigger.pointerUp, counter, "setFlag", {Value::boolean(false)});

  ASSERT_TRUE(ui.press(b));
  slider.setValue(0.75f);
  down(1, {900, 300});
  frame();
  // Checked while the pointer is still down, since the release sets the flag back to false.
  EXPECT_TRUE(counter.flag);
  up(1, {900, 300});
  frame();
  EXPECT_EQ(counter.hits, 1);
  EXPECT_FLOAT_EQ(counter.last, 0.75f);
  EXPECT_FALSE(counter.flag);

  std::string error;
  // The path is the component's type name, a dot and the operation, looked up on the given object.
  // Failure comes back as false, with the reason in the string.
  EXPECT_TRUE(callOperation(ctrl, "Counter.hit", {}, &error)) << error;
  EXPECT_EQ(counter.hits, 2);
  EXPECT_FALSE(callOperation(ctrl, "Counter.nope", {}, &error));
  EXPECT_EQ(error, "Counter has no operation nope");
  EXPECT_FALSE(callOperation(ctrl, "Missing.hit", {}, &error));

  // A wrong name or a destroyed target logs and leaves the other listeners running.
  LogCapture log;
  int plain = 0;
  bindOperation(button.onClick, counter, "hitt");
  button.onClick.connect([&] { ++plain; });
  button.click();
  EXPECT_TRUE(log.contains("Counter has no operation hitt"));
  rt.destroy(ctrl);
  // Lets the destruction take effect before the next click. The button hangs under the canvas and
  // not under the destroyed object, so it goes on working.
  frame();
  button.click();
  EXPECT_TRUE(log.contains("its component is gone"));
  // Once for the click with the wrong name and once for the click with the target gone.
  EXPECT_EQ(plain, 2);
}

// The one way a scene wires a button: its own call with an argument, then further calls in order.
TEST_F(ControlsTest, AButtonMakesItsCallThenEachFurtherCallAndNamesAnEmptyTarget) {
  GameObject& ctrl = rt.createObject("GameController");
  auto& counter = ctrl.add<Counter>();
  auto& button = box("Feed", {300, 300}, {100, 100}).add<Button>();
  button.target = counter;
  button.operation = "setLevel";
  button.argument = Value::real(0.5f);
  button.then.push_back(
      {.target = Ref<Component>(counter), .operation = "setFlag", .argument = Value::boolean(true)});
  button.then.push_back({.target = Ref<Component>(counter), .operation = "hit"});
  button.click();
  EXPECT_FLOAT_EQ(counter.last, 0.5f);
  EXPECT_TRUE(counter.flag);
  EXPECT_EQ(counter.hits, 1);

  // An empty target anywhere logs the path to link and the other calls still run.
  LogCapture log;
  // Empties only the first further call. The button's own call before it and the hit after it must
  // still run, which takes hits from 1 to 2.
  button.then[0].target = nullptr;
  button.click();
  EXPECT_TRUE(
      log.contains("Button /Canvas/Feed: nothing to call setFlag on; link /Canvas/Feed@Button.then.0.target"))
      << log.text();
  EXPECT_EQ(counter.hits, 2);
  button.target = nullptr;
  button.click();
  EXPECT_TRUE(log.contains("link /Canvas/Feed@Button.target in the scene"));
  // The button's own target is empty now as well, yet the last call in the list runs again.
  EXPECT_EQ(counter.hits, 3);
}

TEST_F(ControlsTest, KeysAndControllerWorkTheOnScreenControls) {
  GameObject& jumpObj = box("Jump", {1100, 200}, {150, 150});
  auto& jump = jumpObj.add<Button>();
  int jumps = 0;
  jump.onClick.connect([&] { ++jumps; });
  auto& jumpKeys = jumpObj.add<ControlBinding>();
  jumpKeys.keys = "Space";
  jumpKeys.gamepadButtons = "South";

  GameObject& stickObj = box("Move", {200, 200}, {250, 250});
  auto& stick = stickObj.add<OnScreenStick>();
  stick.movementRange = 100;  // 0.4 of 250 is a full push
  stickObj.add<ControlBinding>().stick = "WASD,LeftStick";

  input.keyEvent(Key::Space, true);
  input.keyEvent(Key::D, true);
  frame();
  EXPECT_EQ(jump.state(), SelectionState::Pressed);
  EXPECT_EQ(stick.value(), glm::vec2(1.0f, 0.0f));
  input.keyEvent(Key::Space, false);
  input.keyEvent(Key::D, false);
  frame();
  // A key behaves like a finger: the control is pressed while it is held, and the click comes on
  // release.
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(stick.value(), glm::vec2(0.0f));

  input.gamepadConnected(4, "pad");
  // The gamepad's Y axis counts downwards and the stick's counts upwards, so -1 arrives as +1.
  input.gamepadAxisEvent(4, GamepadAxis::LeftY, -1.0f);
  input.gamepadButtonEvent(4, GamepadButton::South, true);
  frame();
  EXPECT_NEAR(stick.value().y, 1.0f, 1e-5f);
  input.gamepadDisconnected(4);  // unplugged mid-push: everything lets go
  frame();
  EXPECT_EQ(stick.value(), glm::vec2(0.0f));
  // Unplugging counts as a release of the South button, and so it produces the second click.
  EXPECT_EQ(jumps, 2);

  // A finger on the stick while keys push it: the stick keeps its first pointer.
  input.keyEvent(Key::W, true);
  frame();
  // This point is 100 below the stick's centre, a full push down. The stick would read y = -1 if
  // the finger had taken over from the key.
  down(1, {200, 100});
  frame();
  EXPECT_NEAR(stick.value().y, 1.0f, 1e-5f);
  stickObj.get<ControlBinding>()->setEnabled(false);  // switched off mid-press: it lets go
  frame();
  // The finger is still down, but the stick never accepted it, so nothing holds the stick any
  // more.
  EXPECT_FALSE(stick.held());
}

}  // namespace
}  // namespace yolka::test

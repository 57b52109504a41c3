/*
 * Checks where rectangles land on the screen, which object a point hits, and how values and locks
 * on UI elements behave. No test here runs a frame: rectangles, scale factor, hits and
 * interactability are worked out from the current fields when asked, so a change counts at once.
 * Coordinates start at the bottom left with y upwards, on a screen of 1280 by 720 unless a test
 * sets another. The canvas turns its own units into pixels through its scale factor, which the
 * layout and point conversion tests share.
 */
#include <cmath>

#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Selectable.h"

namespace yolka::test {
namespace {

using LayoutTest = UiFixture;

TEST_F(LayoutTest, RectanglesFollowAnchorsPivotSizeAndPosition) {
  // Size is the parent's size times the anchor span, plus sizeDelta; the pivot sits at the anchors
  // plus the position. For the bottom bar the width is 1280 - 40 = 1240 and the height 0 + 60. Its
  // pivot, the middle of the bottom edge, is at (640, 5), so x runs from 20 to 1260 and y from 5
  // to 65.
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    ScreenRect expected;
  } cases[] = {
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{540, 310}, {740, 410}}},
      {"bottom-left corner, pivot at its corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {20, 30},
       {100, 50},
       {{20, 30}, {120, 80}}},
      {"top-right corner, pivot at its corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 50},
       {{1170, 660}, {1270, 710}}},
      {"stretched with a 10 inset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       {{10, 10}, {1270, 710}}},
      {"bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-40, 60}, {{20, 5}, {1260, 65}}},
  };
  for (const Case& c : cases) {
    GameObject& o = rt.createObject(c.what, &canvasObject->transform());
    auto& r = o.add<RectTransform>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.sizeDelta;
    EXPECT_EQ(r.screenRect(), c.expected) << c.what;
  }
}

TEST_F(LayoutTest, ChildrenAreLaidOutInTheirParentAndObjectsOffACanvasHaveNoRect) {
  GameObject& panel = box("Panel", {640, 360}, {400, 200});
  GameObject& child = rt.createObject("Child", &panel.transform());
  // The panel covers (440, 260) to (840, 460); an inset of 10 on each side gives the rectangle
  // below.
  child.add<RectTransform>().stretch({10, 10});
  EXPECT_EQ(child.get<RectTransform>()->screenRect(), (ScreenRect{{450, 270}, {830, 450}}));

  // Without a canvas above it there is no screen to measure against, so both queries return false
  // instead of a made-up rectangle.
  GameObject& loose = rt.createObject("Loose");
  auto& r = loose.add<RectTransform>();
  ScreenRect out;
  EXPECT_FALSE(ui.screenRect(loose, out));
  glm::vec2 local;
  EXPECT_FALSE(screenPointToLocalPointInRectangle(r, {1, 1}, nullptr, local));
}

TEST_F(LayoutTest, CanvasScalesWithTheScreenLikeAPhoneLayout) {
  // For the last row the width ratio is 2560 / 1280 = 2 and the height ratio 720 / 720 = 1.
  // Halfway between their logarithms gives 2^0.5 × 1^0.5, about 1.414, where a plain average would
  // give 1.5.
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
  } cases[] = {
      {{1280, 720}, 0.5f, 1.0f},
      {{2560, 1440}, 0.5f, 2.0f},
      {{2560, 720}, 0.0f, 2.0f},             // width decides
      {{2560, 720}, 1.0f, 1.0f},             // height decides
      {{2560, 720}, 0.5f, std::sqrt(2.0f)},  // blended in log space
  };
  GameObject& b = box("Box", {640, 360}, {100, 100});
  for (const Case& c : cases) {
    ui.setScreenSize(c.screen);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
    EXPECT_NEAR(b.get<RectTransform>()->screenRect().size().x, 100.0f * c.scale, 1e-3f);
  }
  ui.setScreenSize({0, -5});  // nonsense from a back-end is ignored
  EXPECT_EQ(ui.screenSize(), glm::vec2(2560, 720));
}

TEST_F(LayoutTest, ScreenPointToLocalPointIsRelativeToThePivotInCanvasUnits) {
  ui.setScreenSize({2560, 1440});  // scale 2
  GameObject& o = box("Stick", {200, 200}, {100, 100});
  auto& r = *o.get<RectTransform>();
  glm::vec2 local;
  // The pivot is at 200 canvas units, or 400 pixels, on both axes. So (500 - 400) / 2 = 50 and
  // (380 - 400) / 2 = -10.
  ASSERT_TRUE(screenPointToLocalPointInRectangle(r, {500, 380}, nullptr, local));
  EXPECT_EQ(local, glm::vec2(50, -10));
  r.pivot = {0, 0};  // the pivot moves the rectangle too (it keeps its anchored position)
  ASSERT_TRUE(screenPointToLocalPointInRectangle(r, {500, 380}, nullptr, local));
  EXPECT_EQ(local, glm::vec2(50, -10));
  // With the pivot in its corner the rectangle runs from 400 to 600 pixels on both axes. The point
  // at x = 390 was inside while the pivot was central, when it ran from 350 to 450.
  EXPECT_TRUE(rectangleContainsScreenPoint(r, {410, 410}));
  EXPECT_FALSE(rectangleContainsScreenPoint(r, {390, 410}));
}

TEST_F(LayoutTest, HitTestingTakesTheTopmostTargetInTreeOrder) {
  GameObject& back = box("Back", {640, 360}, {600, 400});
  GameObject& front = box("Front", {640, 360}, {200, 200});
  // Its position is relative to the centre of its parent, so it sits in the middle of the screen,
  // under all of front.
  GameObject& child = box("Child", {0, 0}, {50, 50}, &back);  // a child of back, drawn before front
  GameObject& label = rt.createObject("Label", &front.transform());
  label.add<RectTransform>().stretch();
  label.add<Text>().text = "labels are not targets";

  EXPECT_EQ(ui.raycast({640, 360}), &front);
  EXPECT_EQ(ui.raycast({400, 360}), &back);
  EXPECT_EQ(ui.raycast({100, 100}), nullptr);
  std::vector<GameObject*> all;
  ui.raycastAll({640, 360}, all);
  // Topmost first, the reverse of drawing order. The label covers the point as well but is no
  // target, so it is missing.
  EXPECT_EQ(all, (std::vector<GameObject*>{&front, &child, &back}));

  front.get<Image>()->raycastTarget = false;
  EXPECT_EQ(ui.raycast({640, 360}), &child);
  child.setActive(false);
  EXPECT_EQ(ui.raycast({640, 360}), &back);
  // Front no longer takes hits and the child is inactive, so back was the last target; its group
  // now takes it out too.
  back.add<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(ui.raycast({640, 360}), nullptr);
}

TEST_F(LayoutTest, HigherSortingOrderCanvasIsOnTop) {
  GameObject& low = box("Low", {640, 360}, {100, 100});
  GameObject& top = rt.createObject("TopCanvas");
  top.add<Canvas>().sortingOrder = 5;
  top.get<Canvas>()->referenceResolution = {1280, 720};
  GameObject& high = rt.createObject("High", &top.transform());
  high.add<RectTransform>().at({0, 0}, {100, 100});
  high.add<Image>();
  canvasObject->transform().setParent(nullptr);
  EXPECT_EQ(ui.raycast({640, 360}), &high);
  // Below the first canvas's order, so the same point now hits the other box.
  top.get<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(ui.raycast({640, 360}), &low);
}

TEST_F(LayoutTest, FillIsClampedOnEveryWrite) {
  Image& bar = *box("Bar", {640, 360}, {300, 40}).get<Image>();
  LogCapture log;
  // Infinities are clamped like any other number that is too large or too small; only NaN, further
  // down, is refused.
  struct Case {
    float write;
    float expected;
  } cases[] = {{0.5f, 0.5f},      {1.5f, 1.0f}, {-0.2f, 0.0f}, {INFINITY, 1.0f},
               {-INFINITY, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    bar.setFill(c.write);
    EXPECT_EQ(bar.fill(), c.expected) << c.write;
  }
  // Adding past 1 gives exactly 1 and draining below 0 exactly 0, which the game tests for.
  bar.setFill(0.95f);
  // 0.95 + 0.085 = 1.035 is cut to 1, and below 0.005 - 0.008 = -0.003 is raised to 0.
  bar.addFill(0.085f);
  EXPECT_EQ(bar.fill(), 1.0f);
  bar.setFill(0.005f);
  bar.addFill(-0.008f);
  EXPECT_EQ(bar.fill(), 0.0f);

  bar.setFill(0.25f);
  // Every comparison with NaN is false, so a plain clamp could let it through. The write is
  // dropped instead and the old fill stays.
  bar.setFill(NAN);
  EXPECT_EQ(bar.fill(), 0.25f);
  EXPECT_TRUE(log.contains("fill set to NaN"));

  // The reflected field goes through the same clamp.
  struct Setter : Visitor {
    void visitProperty(std::string_view n, const Property& p) override {
      if (n == "fill") p.set(Value::real(7.0));
    }
  } setter;
  bar.reflect(setter);
  EXPECT_EQ(bar.fill(), 1.0f);
}

TEST_F(LayoutTest, CanvasGroupFadesAndLocksItsSubtree) {
  GameObject& panel = box("Panel", {640, 360}, {400, 400});
  GameObject& b = box("Button", {0, 0}, {100, 100}, &panel);
  auto& button = b.add<Button>();
  EXPECT_TRUE(button.isInteractable());
  auto& group = panel.add<CanvasGroup>();
  group.interactable = false;
  // The group sits on the parent. The button's own interactable flag has not changed.
  EXPECT_FALSE(button.isInteractable());
  GameObject& inner = rt.createObject("Inner", &panel.transform());
  inner.add<RectTransform>();
  auto& override_ = inner.add<CanvasGroup>();
  // Ends the search for groups at this object, so the locked panel above no longer counts for what
  // is beneath it.
  override_.ignoreParentGroups = true;
  b.transform().setParent(&inner.transform(), false);
  EXPECT_TRUE(button.isInteractable());
}

}  // namespace
}  // namespace yolka::test

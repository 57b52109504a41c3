#pragma once
// A 1280x720 screen with one canvas laid out at the same size, so canvas units
// are pixels, and helpers that place boxes by their centre.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

namespace yolka::test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    ui.setScreenSize({1280, 720});
    canvasObject = &rt.createObject("Canvas");
    canvas = &canvasObject->add<Canvas>();
    canvas->referenceResolution = {1280, 720};
  }

  // A box with an Image, centred at c (bottom-left origin) in parent (default: the canvas).
  GameObject& box(const char* name, glm::vec2 c, glm::vec2 size, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(name, &(parent ? *parent : *canvasObject).transform());
    auto& r = o.add<RectTransform>();
    r.anchor(parent ? glm::vec2(0.5f) : glm::vec2(0.0f));  // in a parent: c is from its centre
    r.at(c, size);
    o.add<Image>();
    return o;
  }

  void frame() { rt.step(1.0f / 60.0f); }
  void down(int64_t finger, glm::vec2 p) { input.touchDown(finger, p); }
  void move(int64_t finger, glm::vec2 p) { input.touchMove(finger, p); }
  void up(int64_t finger, glm::vec2 p) { input.touchUp(finger, p); }

  Runtime rt;
  Ui& ui = rt.module<Ui>();
  Input& input = rt.module<Input>();
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace yolka::test

#pragma once
// The interface module: lays out the canvases, hit-tests and routes pointers to
// handlers in frameBegin, and paints every canvas over the finished 3D frame in
// render. The painter is the back-end: NullUiPainter headless, the ImGui one on
// the desktop (engine/ui/gl).
//
//   rt.emplaceModule<Ui>(rt, std::make_unique<ImGuiUiPainter>(...));  // before first use
//   rt.module<Ui>().setScreenSize({1280, 720});

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiPainter.h"

namespace yolka {

class Canvas;
class Component;
class ControlBinding;
class GameObject;
class Input;
class RectTransform;
class Runtime;
class Selectable;

class Ui final : public System {
 public:
  // Virtual fingers of key and controller bindings and of the console's press use
  // ids from here up, far from real finger ids.
  static constexpr int kVirtualPointerBase = 1000;

  explicit Ui(Runtime& rt);
  Ui(Runtime& rt, std::unique_ptr<UiPainter> painter);
  ~Ui() override;
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  void setScreenSize(glm::vec2 pixels);
  glm::vec2 screenSize() const { return screen_; }
  void setPainter(std::unique_ptr<UiPainter> painter);
  UiPainter& painter() { return *painter_; }

  // ---- layout
  // An object's rectangle in pixels (its RectTransform laid out in its canvas);
  // false when it is not under a canvas.
  bool screenRect(const GameObject& o, ScreenRect& out) const;
  // The canvas o is laid out in, or null.
  Canvas* canvasOf(const GameObject& o) const;

  // Every element that puts something on the screen now, in drawing order (later on top),
  // with its rectangle in pixels: what a check of the layout looks at.
  struct DrawnElement {
    GameObject* object;
    Component* component;
    ScreenRect rect;
    float alpha;  // the canvas groups' alpha
  };
  void drawnElements(std::vector<DrawnElement>& out) const;

  // ---- hit testing
  // The topmost raycast target under a screen point, or null.
  GameObject* raycast(glm::vec2 screenPoint) const;
  // Every raycast target under the point, topmost first.
  void raycastAll(glm::vec2 screenPoint, std::vector<GameObject*>& out) const;

  // ---- routing; frameBegin feeds Input's pointer events through these
  void pointerDown(int pointerId, glm::vec2 position);
  void pointerMove(int pointerId, glm::vec2 position);
  void pointerUp(int pointerId, glm::vec2 position);
  void pointerCancel(int pointerId);
  bool isPointerPressed(int pointerId) const;
  // What a finger pressed, or null.
  GameObject* pressTarget(int pointerId) const;
  // Whether a finger is over or holding an interface object (so a game can
  // ignore touches that the interface took).
  bool isPointerOverUi(glm::vec2 screenPoint) const { return raycast(screenPoint) != nullptr; }
  // The same, but a look area (Graphic::lookArea) does not count: a press there
  // may turn the view.
  bool isPointerOverControl(glm::vec2 screenPoint) const;

  // Presses and releases target as a finger at its centre would. False, with the
  // reason in error, when it cannot be reached that way (inactive, not on a
  // canvas, covered by another object, or nothing there takes a press).
  bool press(GameObject& target, std::string* error = nullptr);

  // What paints this frame, in paint order (bottom first): each element with its
  // rectangle in pixels and the alpha of the groups above it.
  struct Shown {
    GameObject* object;
    Component* component;
    ScreenRect rect;
    float alpha;
  };
  void shown(std::vector<Shown>& out) const;

  // The last control pressed (drawn in its selected colour), or null.
  Selectable* selected() const;

  // Canvases and key bindings sign in while enabled, so a frame needs no scene search.
  void addCanvas(Canvas& c);
  void removeCanvas(Canvas& c);
  void addBinding(ControlBinding& b);
  void removeBinding(ControlBinding& b);
  // Panels with buttons that are shown (FreesCursor): while any is, Input reports the cursor
  // as not locked, so the desktop lets the mouse go and a click presses the panel's buttons.
  void addCursorFreer(Component& c);
  void removeCursorFreer(Component& c);
  bool cursorFreed() const;

  static Ui& of(Runtime& rt);

  // Paints every canvas now. The render phase does it unless a back-end paints
  // from a hook of its own (the desktop paints over the finished 3D frame).
  void paint();
  void setPaintInRender(bool on) { paintInRender_ = on; }

  void frameBegin() override;
  void render() override;

 private:
  struct Node {
    GameObject* object;
    Component* component;
    UiElement* element;
    UiPaintContext ctx;
    bool blocks;  // raycasts reach it (no group above turned them off)
  };
  struct Press {
    int pointerId;
    Ref<GameObject> pressed;  // took the press (down or click handler)
    Ref<GameObject> dragged;
    Ref<GameObject> hover;
    glm::vec2 pressPosition;
    glm::vec2 lastPosition;
    bool down;
    Ref<Component> binding;  // the ControlBinding behind a virtual finger
  };

  void collect(std::vector<Node>& out) const;
  void collectSubtree(GameObject& o, ScreenRect parentRect, float scale, float alpha, bool interactable,
                      bool blocks, std::vector<Node>& out) const;
  // Pointer lookup: the hit node's object, or the overlay's owner; dismiss is
  // the element whose overlay a press outside must close.
  GameObject* hit(glm::vec2 p, UiElement** dismiss) const;
  Press& pressFor(int pointerId);
  Press* findPress(int pointerId);
  const Press* findPress(int pointerId) const;
  PointerEvent eventFor(const Press& s, glm::vec2 position, GameObject* target) const;
  void updateHover(Press& s, GameObject* now, const PointerEvent& e);
  void down(int pointerId, glm::vec2 position, GameObject* target, Component* binding);
  void move(int pointerId, glm::vec2 position, GameObject* target);
  void up(int pointerId, glm::vec2 position, GameObject* target, bool cancel);
  int takeVirtualPointer();
  // Whether a finger at target's centre would reach it (nothing above covers it).
  bool reachable(GameObject& target, glm::vec2 at) const;
  void updateCursor();
  void driveBindings();
  void hoverMouse();

  Runtime& rt_;
  Input& input_;
  std::unique_ptr<UiPainter> painter_;
  glm::vec2 screen_{1280.0f, 720.0f};
  std::vector<Press> presses_;
  Ref<Component> selected_;
  int nextVirtualPointer_ = kVirtualPointerBase;
  bool paintInRender_ = true;
  std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
  std::vector<Ref<ControlBinding>> bindings_;
  std::vector<Ref<Component>> cursorFreers_;
  // Scratch lists, reused so a frame allocates nothing once warmed up.
  mutable std::vector<Node> nodes_;
  mutable std::vector<Canvas*> canvasScratch_;
  std::vector<ControlBinding*> bindingScratch_;
  std::vector<int> orphanScratch_;
};

}  // namespace yolka

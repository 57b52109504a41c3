/*
 * Lays out the canvases in screen pixels, finds what lies under a point, turns input into handler
 * calls and paints the result. Layout, hit tests and painting all start from collect, which
 * refills the shared nodes_ list in drawing order, so a list holds only until the next query.
 * frameBegin replays Input's pointer events, then refreshes the mouse hover, then lets key
 * bindings act as virtual fingers; all three keep their state per pointer id in presses_. Handlers
 * can re-enter and change presses_, so a Press reference must not be used after a handler has run.
 */
#include "engine/ui/Ui.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace yolka {

namespace {

// Key of the presses_ entry that hoverMouse keeps for the mouse. It lies below
// kVirtualPointerBase, so no virtual finger can take it.
constexpr int kMouseHoverPointer = -1;

// Looks only at the component's own enabled flag, not at whether its object is active; callers
// that care about activity test it themselves.
bool canvasOn(const GameObject& o) {
  const Canvas* c = o.get<Canvas>();
  return c && c->enabled();
}

// Anchors scale with the parent's pixels, while sizeDelta and anchoredPosition are canvas units
// and need scale. On one axis, with a parent from 0 to 1280, both anchors and the pivot at 0.5,
// sizeDelta 100 and scale 2, a0 and a1 are 640, the size is 200, the pivot sits at 640 and the
// result runs from 540 to 740. With anchors 0 and 1, sizeDelta -20 and scale 1 it runs from 10 to
// 1270.
ScreenRect layout(const RectTransform& rt, const ScreenRect& parent, float scale) {
  const glm::vec2 ps = parent.size();
  const glm::vec2 a0 = parent.min + rt.anchorMin * ps;
  const glm::vec2 a1 = parent.min + rt.anchorMax * ps;
  const glm::vec2 size = (a1 - a0) + rt.sizeDelta * scale;
  const glm::vec2 pivotAt = a0 + (a1 - a0) * rt.pivot + rt.anchoredPosition * scale;
  const glm::vec2 min = pivotAt - rt.pivot * size;
  return {min, min + size};
}

// The nearest object from o up through its parents with an active component of kind H.
template <class H>
GameObject* handlerObject(GameObject* o) {
  for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    // An inactive or dying object is passed over, not the end of the search: its parents may still
    // take the event.
    if (!o->activeInHierarchy() || o->destroying()) continue;
    for (auto& c : o->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
  }
  return nullptr;
}

// Calls f on each active component of o that implements H, through the runtime's guard. A null o
// is allowed and does nothing, so callers pass the result of handlerObject unchecked. At most
// kMost handlers of one object are called.
template <class H, class F>
void sendTo(Runtime& rt, GameObject* o, const char* what, F&& f) {
  if (!o) return;
  // Handlers may add components: call the ones there now, listed on the stack so a press allocates nothing.
  constexpr size_t kMost = 16;
  Component* list[kMost];
  size_t n = 0;
  for (auto& c : o->components())
    if (dynamic_cast<H*>(c.get()) && n < kMost) list[n++] = c.get();
  // The active state is tested again just before each call, because an earlier handler in the list
  // may have switched this one off.
  for (size_t k = 0; k < n; ++k)
    if (Component* c = list[k]; c->isActiveAndEnabled()) rt.guard(*c, what, [&] { f(*dynamic_cast<H*>(c)); });
}

}  // namespace

Ui::Ui(Runtime& rt) : Ui(rt, nullptr) {}

// A null painter becomes a NullUiPainter here and in setPainter, so painter_ can be dereferenced
// without a check.
Ui::Ui(Runtime& rt, std::unique_ptr<UiPainter> painter)
    : rt_(rt),
      input_(rt.module<Input>()),
      painter_(painter ? std::move(painter) : std::make_unique<NullUiPainter>()) {
  rt_.addSystem(*this);  // after Input, whose frameBegin must run first
}

Ui::~Ui() {
  rt_.removeSystem(*this);
}

void Ui::setScreenSize(glm::vec2 px) {
  // A size that is zero or negative on either axis is ignored and the last good one stays, so
  // layout always has a real area to divide.
  if (px.x > 0.0f && px.y > 0.0f) screen_ = px;
}

void Ui::setPainter(std::unique_ptr<UiPainter> painter) {
  painter_ = painter ? std::move(painter) : std::make_unique<NullUiPainter>();
}

// ------------------------------------------------------------------ layout

Canvas* Ui::canvasOf(const GameObject& o) const {
  Canvas* found = nullptr;  // the outermost canvas governs nested ones
  // The walk does not stop at the first canvas: each one found higher up replaces the one before,
  // which leaves the outermost.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (canvasOn(t->gameObject())) found = t->gameObject().get<Canvas>();
  return found;
}

bool Ui::screenRect(const GameObject& o, ScreenRect& out) const {
  Canvas* canvas = canvasOf(o);
  if (!canvas) return false;
  const float scale = canvas->scaleFactor();
  // Laid out from the canvas down; the recursion walks up first and keeps the chain on the stack.
  const GameObject& top = canvas->gameObject();
  auto rectOf = [&](auto& self, const Transform& t) -> ScreenRect {
    // The canvas object itself fills the whole screen, and its own RectTransform is not consulted.
    // collectSubtree follows the same rule, so both paths must change together.
    if (&t.gameObject() == &top || !t.parent()) return {{0.0f, 0.0f}, screen_};
    const ScreenRect parent = self(self, *t.parent());
    const RectTransform* rt = t.gameObject().get<RectTransform>();
    // An object without a RectTransform passes its parent's rectangle on unchanged.
    return rt ? layout(*rt, parent, scale) : parent;
  };
  out = rectOf(rectOf, o.transform());
  return true;
}

// Only active canvases that govern themselves become roots; a nested one is reached through its
// outer canvas and would otherwise be listed twice. Canvases with equal sortingOrder keep the
// order in which they signed in.
void Ui::collect(std::vector<Node>& out) const {
  out.clear();
  std::vector<Canvas*>& canvases = canvasScratch_;
  canvases.clear();
  for (const Ref<Canvas>& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && canvasOf(c->gameObject()) == c)
      canvases.push_back(c);
  // Insertion sort: stable, without std::stable_sort's scratch buffer; there are few canvases.
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t j = i; j > 0 && canvases[j]->sortingOrder < canvases[j - 1]->sortingOrder; --j)
      std::swap(canvases[j], canvases[j - 1]);
  for (Canvas* c : canvases)
    collectSubtree(c->gameObject(), {{0.0f, 0.0f}, screen_}, c->scaleFactor(), 1.0f, true, true, out);
}

// Parents are pushed before their children and siblings in order, so a later node draws on top and
// a backward walk meets the topmost first. The rectangle and group values are passed by value, so
// a change made here reaches the subtree but not the siblings.
void Ui::collectSubtree(GameObject& o, ScreenRect r, float scale, float alpha, bool interactable, bool blocks,
                        std::vector<Node>& out) const {
  if (!o.activeInHierarchy() || o.destroying()) return;
  // The governing canvas keeps the screen rectangle it was given; a nested canvas is placed by its
  // RectTransform like any other object.
  if (!canvasOn(o) || canvasOf(o) != o.get<Canvas>())
    if (const RectTransform* rt = o.get<RectTransform>()) r = layout(*rt, r, scale);
  if (const CanvasGroup* g = o.get<CanvasGroup>(); g && g->enabled()) {
    // Such a group replaces what came from above instead of combining with it. Under a parent
    // alpha of 0.5, a group with alpha 0.5 gives 0.25 normally and 0.5 with this flag.
    if (g->ignoreParentGroups) {
      alpha = g->alpha;
      interactable = g->interactable;
      blocks = g->blocksRaycasts;
    } else {
      alpha *= g->alpha;
      interactable = interactable && g->interactable;
      blocks = blocks && g->blocksRaycasts;
    }
  }
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  for (auto& c : o.components())
    if (auto* e = dynamic_cast<UiElement*>(c.get()); e && c->isActiveAndEnabled())
      out.push_back({&o, c.get(), e, {r, scale, alpha, interactable}, blocks});
  for (Transform* child : o.transform().children())
    collectSubtree(child->gameObject(), r, scale, alpha, interactable, blocks, out);
}

void Ui::shown(std::vector<Shown>& out) const {
  out.clear();
  collect(nodes_);
  for (const Node& n : nodes_) out.push_back({n.object, n.component, n.ctx.rect, n.ctx.alpha});
}

// ------------------------------------------------------------------ hit testing

GameObject* Ui::hit(glm::vec2 p, UiElement** dismiss) const {
  // Walks nodes_ twice, both times from the top down: first for an open overlay, then for ordinary
  // raycast targets.
  collect(nodes_);
  // An open list sits above everything, and a press outside it only closes it.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    ScreenRect overlay;
    if (!it->element->overlayRect(it->ctx, overlay)) continue;
    // The owner's own rectangle counts as part of its open list, so a press on the control reaches
    // it rather than dismissing the list.
    if (overlay.contains(p) || it->ctx.rect.contains(p)) return it->object;
    if (dismiss) *dismiss = it->element;
    // The topmost overlay settles the matter: a point outside it hits nothing, even when a control
    // lies there.
    return nullptr;
  }
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if (it->blocks && it->element->isRaycastTarget() && it->ctx.rect.contains(p)) return it->object;
  return nullptr;
}

void Ui::drawnElements(std::vector<DrawnElement>& out) const {
  out.clear();
  collect(nodes_);
  for (const Node& n : nodes_)
    if (n.element->drawsSomething(n.ctx)) out.push_back({n.object, n.component, n.ctx.rect, n.ctx.alpha});
}

GameObject* Ui::raycast(glm::vec2 p) const {
  // The element to dismiss is dropped, since a query must not close anything. While a list is
  // open, points outside it and its owner therefore give null.
  UiElement* dismiss = nullptr;
  return hit(p, &dismiss);
}

bool Ui::isPointerOverControl(glm::vec2 p) const {
  const GameObject* o = raycast(p);
  if (!o) return false;
  const Graphic* g = o->get<Graphic>();
  // A hit object without a Graphic counts as a control; only a Graphic marked lookArea lets the
  // point through.
  return !(g && g->lookArea);
}

void Ui::raycastAll(glm::vec2 p, std::vector<GameObject*>& out) const {
  collect(nodes_);
  // An object with several elements has several nodes, so the search in out keeps it to one entry,
  // at its topmost place.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if (it->blocks && it->element->isRaycastTarget() && it->ctx.rect.contains(p) &&
        std::find(out.begin(), out.end(), it->object) == out.end())
      out.push_back(it->object);
}

// ------------------------------------------------------------------ routing

Ui::Press* Ui::findPress(int id) {
  for (Press& s : presses_)
    if (s.pointerId == id) return &s;
  return nullptr;
}
const Ui::Press* Ui::findPress(int id) const {
  for (const Press& s : presses_)
    if (s.pointerId == id) return &s;
  return nullptr;
}

// May grow presses_, which invalidates references and pointers to the other entries. A new entry
// starts with down false.
Ui::Press& Ui::pressFor(int id) {
  if (Press* s = findPress(id)) return *s;
  presses_.push_back({id, {}, {}, {}, {}, {}, false, {}});
  return presses_.back();
}

// The delta is measured from lastPosition, so build the event before storing the new position.
// From (100, 50) to (110, 45) it is (10, -5); stored first, it would be zero.
PointerEvent Ui::eventFor(const Press& s, glm::vec2 position, GameObject* target) const {
  PointerEvent e;
  e.pointerId = s.pointerId;
  e.position = position;
  e.delta = position - s.lastPosition;
  e.pressPosition = s.pressPosition;
  e.target = target;
  e.pressTarget = s.pressed.get();
  return e;
}

void Ui::updateHover(Press& s, GameObject* now, const PointerEvent& e) {
  GameObject* was = s.hover.get();
  if (was == now) return;
  GameObject* exitObj = handlerObject<PointerExitHandler>(was);
  GameObject* enterObj = handlerObject<PointerEnterHandler>(now);
  // Stored before any handler runs, because s may be gone once one has.
  s.hover = now;
  // Moving between two children of one control resolves to the same object on both sides, so the
  // control gets no exit and enter pair.
  if (exitObj == enterObj) return;
  sendTo<PointerExitHandler>(rt_, exitObj, "onPointerExit",
                             [&](PointerExitHandler& h) { h.onPointerExit(e); });
  sendTo<PointerEnterHandler>(rt_, enterObj, "onPointerEnter",
                              [&](PointerEnterHandler& h) { h.onPointerEnter(e); });
}

void Ui::pointerDown(int id, glm::vec2 p) {
  UiElement* dismiss = nullptr;
  GameObject* target = hit(p, &dismiss);
  if (dismiss) {
    // The press closes the open list and goes no further.
    dismiss->dismissOverlay();
    Press& s = pressFor(id);
    // The finger is still recorded as down, but with nothing pressed or dragged, so its moves drag
    // nothing and its release sends neither an up nor a click.
    s.down = true;
    s.pressed = nullptr;
    s.dragged = nullptr;
    s.pressPosition = s.lastPosition = p;
    return;
  }
  down(id, p, target, nullptr);
}

// Starts a press on a target already chosen by the caller. binding is the ControlBinding behind a
// virtual finger, and null for real fingers and for press().
void Ui::down(int id, glm::vec2 p, GameObject* target, Component* binding) {
  Press& s = pressFor(id);
  if (s.down) up(id, s.lastPosition, nullptr, true);  // a lost release: end the old press first
  // Looked up again because up erases the entry and its handlers may have changed presses_.
  Press& fresh = pressFor(id);
  fresh.down = true;
  fresh.pressPosition = fresh.lastPosition = p;
  fresh.binding = binding;
  GameObject* downObj = handlerObject<PointerDownHandler>(target);
  // An object with only a click handler takes the press too; otherwise up would have no pressed
  // object to compare with and could not click it. The drag handler is searched for separately and
  // may be a different object.
  fresh.pressed = downObj ? downObj : handlerObject<PointerClickHandler>(target);
  fresh.dragged = handlerObject<DragHandler>(target);
  const PointerEvent e = eventFor(fresh, p, target);
  Selectable* sel = nullptr;
  if (GameObject* pressed = fresh.pressed.get()) sel = pressed->getInParent<Selectable>();
  // A press that finds no Selectable clears the selection.
  if (!binding) selected_ = sel;  // keys pressing a button do not move the selection
  // Handlers below may press other fingers (and move presses_): fresh is not used again.
  updateHover(fresh, target, e);
  sendTo<PointerDownHandler>(rt_, downObj, "onPointerDown",
                             [&](PointerDownHandler& h) { h.onPointerDown(e); });
}

void Ui::pointerMove(int id, glm::vec2 p) {
  // Moves of a pointer with no entry end here, before the cost of a raycast.
  if (!findPress(id)) return;
  move(id, p, raycast(p));
}

void Ui::move(int id, glm::vec2 p, GameObject* target) {
  Press* s = findPress(id);
  if (!s) return;
  const PointerEvent e = eventFor(*s, p, target);
  s->lastPosition = p;
  updateHover(*s, target, e);
  s = findPress(id);  // handlers may have pressed other fingers
  if (s && s->down)
    if (GameObject* d = s->dragged.get())
      sendTo<DragHandler>(rt_, d, "onDrag", [&](DragHandler& h) { h.onDrag(e); });
}

void Ui::pointerUp(int id, glm::vec2 p) {
  up(id, p, raycast(p), false);
}

void Ui::pointerCancel(int id) {
  if (const Press* s = findPress(id)) up(id, s->lastPosition, nullptr, true);
}

// Ends a press. The entry is copied and erased before any handler runs, so a handler already sees
// the finger as lifted and may start new presses. A cancelled press still sends onPointerUp, so
// controls can let go, but never a click.
void Ui::up(int id, glm::vec2 p, GameObject* target, bool cancel) {
  Press* s = findPress(id);
  if (!s || !s->down) return;
  Press ended = *s;
  std::erase_if(presses_, [id](const Press& x) { return x.pointerId == id; });
  const PointerEvent e = eventFor(ended, p, target);
  GameObject* pressed = ended.pressed.get();
  sendTo<PointerUpHandler>(rt_, pressed, "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(e); });
  // The release point is resolved to its nearest click handler first, so pressing a button's label
  // and releasing on its background still clicks the button.
  if (!cancel && pressed && handlerObject<PointerClickHandler>(target) == pressed)
    sendTo<PointerClickHandler>(rt_, pressed, "onPointerClick",
                                [&](PointerClickHandler& h) { h.onPointerClick(e); });
  // A finger that lifts is no longer over anything.
  updateHover(ended, nullptr, e);
}

bool Ui::isPointerPressed(int id) const {
  const Press* s = findPress(id);
  // An entry alone does not mean a press: the mouse's hover entry exists with down false.
  return s && s->down;
}

GameObject* Ui::pressTarget(int id) const {
  const Press* s = findPress(id);
  return s && s->down ? s->pressed.get() : nullptr;
}

Ui& Ui::of(Runtime& rt) {
  return rt.module<Ui>();
}

void Ui::addCanvas(Canvas& c) {
  for (const Ref<Canvas>& r : canvases_)
    if (r.get() == &c) return;
  // Refs that have gone empty are dropped on each sign-in, so the list does not grow with
  // destroyed canvases.
  std::erase_if(canvases_, [](const Ref<Canvas>& r) { return r.empty(); });
  canvases_.push_back(&c);
}
void Ui::removeCanvas(Canvas& c) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return r.empty() || r.get() == &c; });
}
void Ui::addBinding(ControlBinding& b) {
  for (const Ref<ControlBinding>& r : bindings_)
    if (r.get() == &b) return;
  std::erase_if(bindings_, [](const Ref<ControlBinding>& r) { return r.empty(); });
  bindings_.push_back(&b);
}
void Ui::removeBinding(ControlBinding& b) {
  std::erase_if(bindings_, [&](const Ref<ControlBinding>& r) { return r.empty() || r.get() == &b; });
}

void Ui::addCursorFreer(Component& c) {
  for (const Ref<Component>& r : cursorFreers_)
    if (r.get() == &c) return;
  cursorFreers_.push_back(&c);
  updateCursor();
}
void Ui::removeCursorFreer(Component& c) {
  std::erase_if(cursorFreers_, [&](const Ref<Component>& r) { return r.empty() || r.get() == &c; });
  updateCursor();
}
bool Ui::cursorFreed() const {
  for (const Ref<Component>& r : cursorFreers_)
    if (const Component* c = r.get(); c && c->isActiveAndEnabled()) return true;
  return false;
}
void Ui::updateCursor() {
  input_.setCursorFreedByInterface(cursorFreed());
}

Selectable* Ui::selected() const {
  return dynamic_cast<Selectable*>(selected_.get());
}

int Ui::takeVirtualPointer() {
  // Ids run from 1000 to 101000 and then start again at 1000, skipping those still in use. None is
  // ever 0, which driveBindings relies on as its mark for no finger.
  int id = nextVirtualPointer_;
  while (findPress(id)) ++id;
  nextVirtualPointer_ = id + 1 > kVirtualPointerBase + 100000 ? kVirtualPointerBase : id + 1;
  return id;
}

bool Ui::press(GameObject& target, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = target.path() + " " + why;
    return false;
  };
  if (!target.activeInHierarchy()) return fail("is inactive");
  ScreenRect r;
  if (!screenRect(target, r)) return fail("is not on a canvas");
  const glm::vec2 p = r.center();
  UiElement* dismiss = nullptr;
  GameObject* under = hit(p, &dismiss);
  if (dismiss) {
    // Closes the list just as a finger pressing there would, so a second call can succeed.
    dismiss->dismissOverlay();
    return fail("is behind an open list; the press closed it");
  }
  if (!under) return fail("has nothing that takes a press at its centre");
  if (!reachable(target, p)) return fail("is covered by " + under->path());
  GameObject* takes = handlerObject<PointerDownHandler>(under);
  if (!takes) takes = handlerObject<PointerClickHandler>(under);
  if (!takes) return fail("has nothing that takes a press at its centre");
  if (Selectable* s = takes->get<Selectable>(); s && !s->isInteractable()) return fail("is not interactable");
  const int id = takeVirtualPointer();
  // Both halves use the same point and object, so the release counts as a click. The null binding
  // makes this move the selection as a real finger does.
  down(id, p, under, nullptr);
  up(id, p, under, false);
  return true;
}

// A finger at the centre reaches the target, its child, or the control it sits on.
bool Ui::reachable(GameObject& target, glm::vec2 at) const {
  UiElement* dismiss = nullptr;
  GameObject* under = hit(at, &dismiss);
  // With no raycast target at the point nothing covers the control, so it counts as reachable,
  // unless the miss came from an open list.
  if (!under) return !dismiss;  // nothing above it takes pointers there
  return under->transform().isChildOf(target.transform()) || target.transform().isChildOf(under->transform());
}

// ------------------------------------------------------------------ frame

void Ui::frameBegin() {
  updateCursor();  // a panel shown or hidden with its parent changes no enable state of its own
  for (const PointerInput& pe : input_.pointerEvents()) {
    switch (pe.action) {
      case PointerAction::Down:
        pointerDown(pe.pointerId, pe.position);
        break;
      case PointerAction::Move:
        pointerMove(pe.pointerId, pe.position);
        break;
      case PointerAction::Up:
        pointerUp(pe.pointerId, pe.position);
        break;
      case PointerAction::Cancel:
        pointerCancel(pe.pointerId);
        break;
    }
  }
  hoverMouse();
  driveBindings();
}

// The desktop mouse highlights what it is over, pressed or not.
void Ui::hoverMouse() {
  if (!input_.mousePresent()) return;
  Press& s = pressFor(kMouseHoverPointer);
  const glm::vec2 p = input_.pointerPosition();
  const PointerEvent e = eventFor(s, p, nullptr);
  s.lastPosition = p;
  updateHover(s, raycast(p), e);
}

void Ui::driveBindings() {
  // Works on a copy, because handlers called below can enable or disable bindings and so change
  // bindings_.
  std::vector<ControlBinding*>& bindings = bindingScratch_;
  bindings.clear();
  for (const Ref<ControlBinding>& r : bindings_)
    if (ControlBinding* b = r.get(); b && b->isActiveAndEnabled()) bindings.push_back(b);
  for (ControlBinding* b : bindings) {
    GameObject& o = b->gameObject();
    ScreenRect r;
    const bool placed = screenRect(o, r);
    const glm::vec2 d = b->isStick() ? b->deflection(input_) : glm::vec2(0.0f);
    // A stick wants a finger while it is deflected, any other binding while its key is held;
    // neither does when the object is not on a canvas.
    const bool want = placed && (b->isStick() ? d != glm::vec2(0.0f) : b->held(input_));
    // Each axis moves by its share of the control's own size. With a centre of 200, a deflection
    // of 1, a stickReach of 0.5 and a width of 100, x becomes 250.
    const glm::vec2 at = r.center() + d * b->stickReach * r.size();
    // A key works a control only where a finger could: not one that a death screen or an
    // open panel covers (Esc under a death screen opens no pause behind it).
    if (want && !b->virtualPointer_ && reachable(o, r.center())) {
      b->virtualPointer_ = takeVirtualPointer();
      // Presses at the centre first and moves afterwards, so the control sees a drag that starts
      // from its middle. The object is passed directly instead of being found by a raycast.
      down(b->virtualPointer_, r.center(), &o, b);
      if (d != glm::vec2(0.0f)) move(b->virtualPointer_, at, &o);
    } else if (want && b->virtualPointer_ && d != b->lastDeflection_) {
      // Sent only when the deflection changes, so a stick held still causes no drag events.
      // Reachability is tested only at the start, so a control covered later keeps its finger
      // until the input is let go.
      move(b->virtualPointer_, at, &o);
    } else if (!want && b->virtualPointer_) {
      const int id = b->virtualPointer_;
      // Cleared before up runs its handlers, so the binding is already free if one of them looks
      // at it.
      b->virtualPointer_ = 0;
      // Not a cancel, so letting go of the key clicks the control.
      up(id, at, &o, false);
    }
    b->lastDeflection_ = d;
  }
  // A binding destroyed or switched off mid-press lets go of its control.
  std::vector<int>& orphans = orphanScratch_;
  orphans.clear();
  for (const Press& s : presses_) {
    // The id tells a finger that never had a binding from one whose binding is gone: the second
    // still has an id while get() gives null, and must be released.
    if (!s.down || !s.binding.id()) continue;  // not a binding's finger
    Component* b = s.binding.get();
    if (b && b->isActiveAndEnabled()) continue;
    if (auto* cb = dynamic_cast<ControlBinding*>(b)) cb->virtualPointer_ = 0;
    orphans.push_back(s.pointerId);
  }
  // Cancelled after the loop, because pointerCancel erases from presses_ while the loop above is
  // walking it.
  for (int id : orphans) pointerCancel(id);
}

void Ui::render() {
  if (paintInRender_) paint();
}

void Ui::paint() {
  // A painter that draws nothing skips the layout pass as well.
  if (!painter_->draws()) return;
  painter_->beginFrame(screen_);
  collect(nodes_);
  for (const Node& n : nodes_) rt_.guard(*n.component, "paint", [&] { n.element->paint(*painter_, n.ctx); });
  // Overlays get a second pass after every element, so an open list covers controls that come
  // later in drawing order. This matches hit, which also tries overlays first.
  for (const Node& n : nodes_) {
    ScreenRect overlay;
    if (n.element->overlayRect(n.ctx, overlay))
      rt_.guard(*n.component, "paint", [&] { n.element->paintOverlay(*painter_, n.ctx); });
  }
  painter_->endFrame();
}

}  // namespace yolka

/*
 * Collects raw device events between frames and turns them, once a frame, into the held, pressed
 * and released state that the queries read. The feeding calls only append to queue_ or
 * pendingText_. frameBegin clears the last frame's edges, then hands the events to apply, which
 * updates fingers, keys and pads through fingerDown, setKey, setPadButton and their relatives. The
 * left mouse button takes the same finger path under its own raw id. A second change of one key,
 * button or finger moves to carried_ and is applied first in the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Runtime.h"

namespace yolka {

std::string_view controlSchemeName(InputDevice d) {
  switch (d) {
    case InputDevice::KeyboardMouse:
      return "KeyboardMouse";
    case InputDevice::Touch:
      return "Touch";
    case InputDevice::Gamepad:
      return "Gamepad";
    case InputDevice::None:
      break;
  }
  return "";
}

// The destructor unregisters through the same reference, so the runtime must outlive this object.
Input::Input(Runtime& rt) : rt_(rt) {
  rt_.addSystem(*this);
}
Input::~Input() {
  rt_.removeSystem(*this);
}

Input& Input::of(Runtime& rt) {
  return rt.module<Input>();
}

// ------------------------------------------------------------------ feeding

namespace {
// Event and Ev are private to Input, so this free function cannot name them; the member functions
// that call it pass them in as template arguments.
template <class E, class K>
E event(K kind, int64_t id = 0, glm::vec2 p = glm::vec2(0.0f), int code = 0, bool down = false,
        float value = 0.0f) {
  E e;
  e.kind = kind;
  e.id = id;
  e.position = p;
  e.code = code;
  e.down = down;
  e.value = value;
  return e;
}
}  // namespace

void Input::touchDown(int64_t rawId, glm::vec2 p) {
  queue_.push_back(event<Event>(Ev::TouchDown, rawId, p));
}
void Input::touchMove(int64_t rawId, glm::vec2 p) {
  queue_.push_back(event<Event>(Ev::TouchMove, rawId, p));
}
void Input::touchUp(int64_t rawId, glm::vec2 p) {
  queue_.push_back(event<Event>(Ev::TouchUp, rawId, p));
}
void Input::touchCancel(int64_t rawId) {
  queue_.push_back(event<Event>(Ev::TouchCancel, rawId));
}
void Input::mouseMove(glm::vec2 p) {
  queue_.push_back(event<Event>(Ev::MouseMove, 0, p));
}
void Input::mouseButton(MouseButton b, bool down, glm::vec2 p) {
  queue_.push_back(event<Event>(Ev::MouseButton, 0, p, static_cast<int>(b), down));
}
void Input::mouseWheel(float delta) {
  queue_.push_back(event<Event>(Ev::Wheel, 0, {}, 0, false, delta));
}
// The movement travels in the position field; apply adds it to look_ and leaves pointerPosition_
// alone.
void Input::mouseLook(glm::vec2 delta) {
  queue_.push_back(event<Event>(Ev::MouseLook, 0, delta));
}
void Input::keyEvent(Key k, bool down) {
  queue_.push_back(event<Event>(Ev::Key, 0, {}, static_cast<int>(k), down));
}
// Text bypasses the event queue, so its order relative to key events is not kept; all text fed
// between two frames is joined into one string.
void Input::textInput(std::string_view utf8) {
  pendingText_ += utf8;
}
void Input::gamepadConnected(int id, std::string name) {
  Event e = event<Event>(Ev::PadAdded, id);
  e.name = std::move(name);
  queue_.push_back(std::move(e));
}
void Input::gamepadDisconnected(int id) {
  queue_.push_back(event<Event>(Ev::PadRemoved, id));
}
void Input::gamepadButtonEvent(int id, GamepadButton b, bool down) {
  queue_.push_back(event<Event>(Ev::PadButton, id, {}, static_cast<int>(b), down));
}
void Input::gamepadAxisEvent(int id, GamepadAxis a, float value) {
  queue_.push_back(event<Event>(Ev::PadAxis, id, {}, static_cast<int>(a), false, value));
}
void Input::releaseAll() {
  queue_.push_back(event<Event>(Ev::ReleaseAll));
}
// Whether focus was gained travels in the down field.
void Input::focusEvent(bool gained) {
  queue_.push_back(event<Event>(Ev::Focus, 0, {}, 0, gained));
}

// ------------------------------------------------------------------ frame

void Input::frameBegin() {
  // The tap must run before the queue is emptied. It gets only newly fed events, not those in
  // carried_, which it already saw in the frame they were fed; replaying them makes the same
  // events wait again.
  if (tap_) tap_->frameInput(queue_, pendingText_);
  // Fingers lifted last frame leave the list; the rest start the frame still.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  // previousPositions_ runs parallel to touches_: same index, same finger. It is rebuilt after the
  // erase above, and fingerDown appends to both, so the deltas at the end of frameBegin match up.
  previousPositions_.clear();
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    previousPositions_.push_back(t.position);
  }
  pointerEvents_.clear();
  keyDown_.fill(false);
  keyUp_.fill(false);
  padDown_.fill(false);
  padUp_.fill(false);
  // Swapping keeps both string buffers for reuse; the clear then drops the text of the last frame,
  // which the swap put into pendingText_.
  text_.swap(pendingText_);
  pendingText_.clear();
  wheel_ = 0.0f;
  look_ = glm::vec2(0.0f);

  // Events that handlers feed while we apply (the console, say) wait for the next frame.
  // What the last frame held back comes first.
  applying_.swap(carried_);
  carried_.clear();
  // The loop below walks applying_ rather than queue_, because a handler that feeds an event would
  // grow queue_ and invalidate the iteration.
  applying_.insert(applying_.end(), std::make_move_iterator(queue_.begin()),
                   std::make_move_iterator(queue_.end()));
  queue_.clear();
  changedThisFrame_.clear();
  heldBack_.clear();
  for (Event& e : applying_) {
    Source s;
    if (sourceOf(e, s)) {
      const auto has = [&s](const std::vector<Source>& list) {
        return std::find(list.begin(), list.end(), s) != list.end();
      };
      // Once one event of a key waits, the rest of that key's events wait behind it.
      if (has(heldBack_) || (has(changedThisFrame_) && changesState(e))) {
        if (!has(heldBack_)) heldBack_.push_back(s);
        carried_.push_back(std::move(e));
        continue;
      }
      // This must be asked before apply, which updates the held state that changesState compares
      // against.
      if (changesState(e)) changedThisFrame_.push_back(s);
    }
    apply(e);
  }
  applying_.clear();

  for (size_t k = 0; k < touches_.size(); ++k) {
    Touch& t = touches_[k];
    // A finger that landed this frame is measured from its landing point: down at (10, 10) and a
    // move to (14, 10) in the same frame give a delta of (4, 0).
    t.deltaPosition = k < previousPositions_.size() ? t.position - previousPositions_[k] : glm::vec2(0.0f);
  }
}

void Input::apply(const Event& e) {
  switch (e.kind) {
    case Ev::TouchDown:
      lastDevice_ = InputDevice::Touch;
      fingerDown(e.id, e.position, false);
      break;
    case Ev::TouchMove:
      lastDevice_ = InputDevice::Touch;
      fingerMove(e.id, e.position);
      break;
    case Ev::TouchUp:
      lastDevice_ = InputDevice::Touch;
      fingerUp(e.id, e.position, false);
      break;
    case Ev::TouchCancel:
      fingerUp(e.id, {}, true);
      break;
    case Ev::MouseMove:
      mousePresent_ = true;
      pointerPosition_ = e.position;
      // A mouse move counts as a finger move only while the left button is held, and it does not
      // change lastDevice_.
      if (mouseHeld_[0]) fingerMove(kMouseRawId, e.position);
      break;
    case Ev::MouseButton: {
      mousePresent_ = true;
      lastDevice_ = InputDevice::KeyboardMouse;
      pointerPosition_ = e.position;
      const int b = std::clamp(e.code, 0, 2);
      // A repeated report of the same state still updates the pointer above, but must not start or
      // end a touch again.
      if (mouseHeld_[b] == e.down) break;
      mouseHeld_[b] = e.down;
      if (b == 0) {
        if (e.down)
          fingerDown(kMouseRawId, e.position, true);
        else
          fingerUp(kMouseRawId, e.position, false);
      }
      break;
    }
    case Ev::Wheel:
      wheel_ += e.value;
      break;
    case Ev::MouseLook:
      lastDevice_ = InputDevice::KeyboardMouse;
      look_ += e.position;
      break;
    case Ev::Key:
      lastDevice_ = InputDevice::KeyboardMouse;
      setKey(static_cast<Key>(e.code), e.down);
      break;
    case Ev::PadAdded:
      // A second report of a connected id is ignored, so ids in pads_ stay unique. The signal
      // fires in the middle of the event loop, so listeners see the state as of this event.
      if (!pad(static_cast<int>(e.id))) {
        pads_.push_back({static_cast<int>(e.id), e.name});
        logInfo("input: game controller connected: " + (e.name.empty() ? std::string("unnamed") : e.name));
        gamepadAdded.emit(static_cast<int>(e.id));
      }
      break;
    case Ev::PadRemoved:
      if (Pad* p = pad(static_cast<int>(e.id))) {
        // Release what it held so no button stays stuck down after unplugging.
        for (size_t b = 0; b < p->held.size(); ++b) setPadButton(*p, static_cast<GamepadButton>(b), false);
        logInfo("input: game controller disconnected: " +
                (p->name.empty() ? std::string("unnamed") : p->name));
        // The id is copied first because erasing from pads_ leaves p dangling.
        const int id = p->instanceId;
        std::erase_if(pads_, [id](const Pad& x) { return x.instanceId == id; });
        gamepadRemoved.emit(id);
      }
      break;
    case Ev::PadButton:
      if (Pad* p = pad(static_cast<int>(e.id))) {
        lastDevice_ = InputDevice::Gamepad;
        setPadButton(*p, static_cast<GamepadButton>(std::clamp(e.code, 0, int(GamepadButton::Count) - 1)),
                     e.down);
      }
      break;
    case Ev::PadAxis:
      if (Pad* p = pad(static_cast<int>(e.id))) {
        const int a = std::clamp(e.code, 0, int(GamepadAxis::Count) - 1);
        // std::clamp would let NaN through, and one NaN would spread into the stick vectors, so
        // values that are not finite read as a centred axis.
        const float v = std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
        p->axes[a] = v;
        // Resting sticks drift a little; only a real push counts as using the pad.
        if (std::fabs(v) > kStickDeadZone) lastDevice_ = InputDevice::Gamepad;
      }
      break;
    case Ev::ReleaseAll:
      releaseEverything();
      break;
    case Ev::Focus:
      // focus_ starts true, so a first report of gained focus does nothing.
      if (focus_ == e.down) break;
      focus_ = e.down;
      // The window will not see the key-ups and button-ups of a lost focus: release now.
      if (!focus_) releaseEverything();
      dispatchFocus(focus_);
      break;
  }
}

// Names the key, button or finger that frameBegin orders events by. All finger events share the
// kind TouchDown, so a move behind a held-back release waits too. Events that return false here
// are applied at once, in their place in the queue.
bool Input::sourceOf(const Event& e, Source& out) {
  switch (e.kind) {
    case Ev::TouchDown:
    case Ev::TouchMove:
    case Ev::TouchUp:
    case Ev::TouchCancel:
      out = {Ev::TouchDown, e.id, 0};
      return true;
    case Ev::MouseButton:
      out = {Ev::MouseButton, 0, std::clamp(e.code, 0, 2)};
      return true;
    case Ev::Key:
      out = {Ev::Key, 0, e.code};
      return true;
    case Ev::PadButton:
      out = {Ev::PadButton, e.id, e.code};
      return true;
    default:
      return false;
  }
}

// Tells whether applying the event now would flip a held state. Finger moves do not count, so they
// can follow a down in the same frame; an unknown pad gives false, as apply ignores it.
bool Input::changesState(const Event& e) const {
  switch (e.kind) {
    case Ev::TouchDown:
    case Ev::TouchUp:
    case Ev::TouchCancel:
      return true;
    case Ev::MouseButton:
      return mouseHeld_[static_cast<size_t>(std::clamp(e.code, 0, 2))] != e.down;
    case Ev::Key:
      return keyHeld_[idx(static_cast<Key>(e.code))] != e.down;
    case Ev::PadButton:
      for (const Pad& p : pads_)
        if (p.instanceId == static_cast<int>(e.id)) {
          const int b = std::clamp(e.code, 0, int(GamepadButton::Count) - 1);
          return p.held[static_cast<size_t>(b)] != e.down;
        }
      return false;
    default:
      return false;
  }
}

// Touches that ended this frame stay in the list until the next frameBegin, so they are skipped
// here; a finished finger cannot be moved or lifted again. The pointer holds only until touches_
// next changes size.
Touch* Input::touchByRaw(int64_t rawId) {
  for (const RawFinger& r : raw_)
    if (r.rawId == rawId)
      for (Touch& t : touches_)
        if (t.fingerId == r.fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
          return &t;
  return nullptr;
}

void Input::fingerDown(int64_t rawId, glm::vec2 p, bool fromMouse) {
  if (touchByRaw(rawId)) {  // a repeated down is a move
    fingerMove(rawId, p);
    return;
  }
  std::erase_if(raw_, [rawId](const RawFinger& r) { return r.rawId == rawId; });
  // Touches that ended this frame still count towards the limit and keep their ids. With ids 0 and
  // 2 in the list, a new finger gets 1.
  if (static_cast<int>(touches_.size()) >= kMaxTouches) return;
  // Lowest id not held by a touch of this frame, as phones number their fingers.
  int id = 0;
  while (std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; }))
    ++id;
  Touch t;
  t.fingerId = id;
  t.position = t.startPosition = p;
  t.phase = TouchPhase::Began;
  t.fromMouse = fromMouse;
  touches_.push_back(t);
  previousPositions_.push_back(p);
  raw_.push_back({rawId, id});
  pointerPosition_ = p;
  pointerEvents_.push_back({PointerAction::Down, id, p});
}

void Input::fingerMove(int64_t rawId, glm::vec2 p) {
  Touch* t = touchByRaw(rawId);
  if (!t) return;
  t->position = p;
  // Began outlasts moves within the landing frame, so the start of a touch is not hidden by a
  // quick drag.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  pointerPosition_ = p;
  pointerEvents_.push_back({PointerAction::Move, t->fingerId, p});
}

void Input::fingerUp(int64_t rawId, glm::vec2 p, bool cancel) {
  Touch* t = touchByRaw(rawId);
  if (!t) return;
  // A cancel brings no usable position, so the touch and its pointer event keep the last known
  // one.
  if (!cancel) {
    t->position = p;
    pointerPosition_ = p;
  }
  t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
  pointerEvents_.push_back({cancel ? PointerAction::Cancel : PointerAction::Up, t->fingerId, t->position});
  std::erase_if(raw_, [rawId](const RawFinger& r) { return r.rawId == rawId; });
}

void Input::releaseEverything() {
  for (size_t k = 1; k < keyHeld_.size(); ++k)
    if (keyHeld_[k]) setKey(static_cast<Key>(k), false);
  mouseHeld_.fill(false);
  // fingerUp erases from raw_, so the loop needs a copy. A held left mouse button is in this list
  // too and its touch is canceled with the rest.
  const std::vector<RawFinger> fingers = raw_;
  for (const RawFinger& r : fingers) fingerUp(r.rawId, {}, true);
  for (Pad& p : pads_)
    for (size_t b = 0; b < p.held.size(); ++b) setPadButton(p, static_cast<GamepadButton>(b), false);
}

void Input::setKey(Key k, bool down) {
  const size_t i = idx(k);
  if (i == 0 || keyHeld_[i] == down) return;  // key repeat sends downs while held
  keyHeld_[i] = down;
  (down ? keyDown_ : keyUp_)[i] = true;
}

// The edges describe all pads together. If pad 1 holds South and pad 2 presses it, there is no new
// down, and the up comes only when the last pad lets go.
void Input::setPadButton(Pad& p, GamepadButton b, bool down) {
  const auto i = static_cast<size_t>(b);
  if (p.held[i] == down) return;
  const bool before = gamepadButton(b);
  p.held[i] = down;
  const bool after = gamepadButton(b);
  if (!before && after) padDown_[i] = true;
  if (before && !after) padUp_[i] = true;
}

Input::Pad* Input::pad(int instanceId) {
  for (Pad& p : pads_)
    if (p.instanceId == instanceId) return &p;
  return nullptr;
}

// Runs after focus_ is updated and, on a loss, after everything is released, so handlers already
// see the new state. Handlers that are not components are skipped, since guard needs a component.
void Input::dispatchFocus(bool gained) {
  focusChanged.emit(gained);
  std::vector<FocusHandler*> handlers;
  rt_.findObjectsOfType<FocusHandler>(handlers);
  for (FocusHandler* h : handlers)
    if (auto* c = dynamic_cast<Component*>(h))
      rt_.guard(*c, "onApplicationFocus", [&] { h->onApplicationFocus(gained); });
}

// ------------------------------------------------------------------ queries

const Touch& Input::touch(int index) const {
  // The shared empty touch lets the function return a reference even for a bad index.
  static const Touch kNone;
  return index >= 0 && index < touchCount() ? touches_[static_cast<size_t>(index)] : kNone;
}

const Touch* Input::findTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::anyKey() const {
  return std::find(keyHeld_.begin(), keyHeld_.end(), true) != keyHeld_.end();
}

std::vector<std::string> Input::gamepadNames() const {
  std::vector<std::string> out;
  for (const Pad& p : pads_) out.push_back(p.name);
  return out;
}

bool Input::gamepadButton(GamepadButton b) const {
  const auto i = static_cast<size_t>(b);
  if (i >= static_cast<size_t>(GamepadButton::Count)) return false;
  return std::any_of(pads_.begin(), pads_.end(), [i](const Pad& p) { return p.held[i]; });
}
bool Input::gamepadButtonDown(GamepadButton b) const {
  const auto i = static_cast<size_t>(b);
  return i < padDown_.size() && padDown_[i];
}
bool Input::gamepadButtonUp(GamepadButton b) const {
  const auto i = static_cast<size_t>(b);
  return i < padUp_.size() && padUp_[i];
}

float Input::gamepadAxis(GamepadAxis a) const {
  const auto i = static_cast<size_t>(a);
  if (i >= static_cast<size_t>(GamepadAxis::Count)) return 0.0f;
  float best = 0.0f;  // the strongest push among connected pads
  // Compares by magnitude but keeps the sign: -0.8 beats 0.5. On a tie the earlier pad wins.
  for (const Pad& p : pads_)
    if (std::fabs(p.axes[i]) > std::fabs(best)) best = p.axes[i];
  return best;
}

namespace {
// Radial dead zone, rescaled so the output still reaches 1 at the rim.
glm::vec2 deadZone(glm::vec2 v, float zone) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  // Also keeps a zero length out of the division below. With a zone of 0.2, a push of 0.6 gives
  // (0.6 - 0.2) / 0.8 = 0.5, and a corner push longer than 1 is cut to length 1.
  if (len <= zone) return glm::vec2(0.0f);
  const float scaled = std::min((len - zone) / (1.0f - zone), 1.0f);
  return v * (scaled / len);
}
}  // namespace

// Controllers report y down; the game's sticks are y up (forward).
glm::vec2 Input::leftStick() const {
  return deadZone({gamepadAxis(GamepadAxis::LeftX), -gamepadAxis(GamepadAxis::LeftY)}, kStickDeadZone);
}
glm::vec2 Input::rightStick() const {
  return deadZone({gamepadAxis(GamepadAxis::RightX), -gamepadAxis(GamepadAxis::RightY)}, kStickDeadZone);
}

}  // namespace yolka

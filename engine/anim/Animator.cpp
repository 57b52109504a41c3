/*
 * A small state machine that runs on game time and is driven by named parameters. awake() enters
 * the first state; after that update() advances stateTime_, raises the state's event, and then
 * either follows the state's own next link or tries the transitions. Changes of state go through
 * enter(), which resets the clock and emits stateEntered. An empty current_ means nothing has
 * started yet, and update() does nothing until a state is entered. The setters write into params_,
 * which transitions read only when update() reaches them, so setting a parameter does not change
 * the state by itself.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/core/SpareBuffers.h"

namespace yolka {

void AnimState::reflect(Visitor& v) {
  v.field("name", name);
  v.field("length", length);
  v.field("loop", loop);
  v.field("next", next);
  v.field("event", event);
  v.field("eventTime", eventTime);
}

void AnimTransition::reflect(Visitor& v) {
  v.field("from", from);
  v.field("to", to);
  v.field("parameter", parameter);
  v.field("condition", condition);
  v.field("threshold", threshold);
}

// A spawned copy fills its tables and parameters into the buffers of one torn down.
Animator::Animator() {
  detail::SpareBuffers<decltype(states)>::take(states);
  detail::SpareBuffers<decltype(transitions)>::take(transitions);
  detail::SpareBuffers<decltype(params_)>::take(params_);
}

Animator::~Animator() {
  detail::SpareBuffers<decltype(states)>::keep(states);
  detail::SpareBuffers<decltype(transitions)>::keep(transitions);
  detail::SpareBuffers<decltype(params_)>::keep(params_);
}

Animator::Param* Animator::findParam(std::string_view name) {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

const Animator::Param* Animator::findParam(std::string_view name) const {
  for (auto& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

Animator::Param& Animator::param(std::string_view name, ParamKind kind) {
  Param* p = findParam(name);
  if (!p) {
    // Adding a parameter may reallocate params_, so a Param pointer or reference obtained earlier
    // must not be kept across a call that can add one.
    params_.push_back(Param{std::string(name), kind});
    p = &params_.back();
  }
  // A parameter takes the kind of its last write; the other readings follow it.
  p->kind = kind;
  return *p;
}

void Animator::setBool(std::string_view name, bool value) {
  Param& p = param(name, ParamKind::Bool);
  // All three readings are written together, so a getter or condition of another type still gets
  // an answer: after setBool("open", true), getInteger gives 1 and getFloat gives 1.0.
  p.b = value;
  p.i = value ? 1 : 0;
  p.f = float(p.i);
}

bool Animator::getBool(std::string_view name) const {
  const Param* p = findParam(name);
  return p && p->b;
}

void Animator::setInteger(std::string_view name, int value) {
  Param& p = param(name, ParamKind::Int);
  p.i = value;
  p.b = value != 0;
  p.f = float(value);
}

int Animator::getInteger(std::string_view name) const {
  const Param* p = findParam(name);
  return p ? p->i : 0;
}

void Animator::setFloat(std::string_view name, float value) {
  Param& p = param(name, ParamKind::Float);
  p.f = value;
  // The integer reading drops the fraction while the boolean one tests the full value: 0.5 reads
  // as 0 but also as true.
  p.i = int(value);
  p.b = value != 0.0f;
}

float Animator::getFloat(std::string_view name) const {
  const Param* p = findParam(name);
  return p ? p->f : 0.0f;
}

const AnimState* Animator::findState(std::string_view name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::play(std::string_view state) {
  // An empty name is refused even when no states are listed, because an empty current_ stands for
  // "not started" in awake() and update().
  if (state.empty() || (!states.empty() && !findState(state))) {
    logWarning("Animator on " + gameObject().path() + ": no state named '" + std::string(state) +
               "'; it stays in '" + current_ + "'");
    return false;
  }
  enter(state);
  return true;
}

void Animator::enter(std::string_view state) {
  current_.assign(state);
  stateTime_ = 0.0f;
  ++entries_;
  // Emitted last, so a handler that asks for the current state, its time or the entry count sees
  // the new values.
  stateEntered.emit(current_);
}

float Animator::normalizedTime() const {
  const AnimState* s = findState(current_);
  const float length = s ? s->length : 1.0f;
  // The result is not wrapped or capped: 1.2 s into a looping state of 0.8 s gives 1.5. A state
  // that is not listed counts as one second long, and a length of zero reads as finished instead
  // of dividing by zero.
  return length > 0.0f ? stateTime_ / length : 1.0f;
}

void Animator::awake() {
  // A transition to a state that is not listed could never fire: say so once, here.
  if (!states.empty()) {
    for (const AnimTransition& t : transitions) {
      for (const std::string* name : {&t.from, &t.to}) {
        if (name->empty() || findState(*name)) continue;
        logWarning("Animator on " + gameObject().path() + ": a transition names the state '" + *name +
                   "', which is not listed; it never fires");
      }
    }
  }
  if (!current_.empty()) return;  // played before it woke
  // If play() refuses defaultState there is no fallback to the first listed state; the animator
  // stays idle until a later play() succeeds.
  if (!defaultState.empty())
    play(defaultState);
  else if (!states.empty())
    enter(states.front().name);
}

bool Animator::holds(const AnimTransition& t) const {
  // A parameter that was never set reads as false and 0, so IsFalse, Equals 0 and Less than 1 all
  // hold for it. Boolean parameters take part in the numeric comparisons as 0 or 1.
  const Param* p = findParam(t.parameter);
  const float value = p ? (p->kind == ParamKind::Float ? p->f : float(p->i)) : 0.0f;
  switch (t.condition) {
    case AnimCondition::IsTrue:
      return p && p->b;
    case AnimCondition::IsFalse:
      return !p || !p->b;
    case AnimCondition::Equals:
      return value == t.threshold;
    case AnimCondition::NotEquals:
      return value != t.threshold;
    case AnimCondition::Greater:
      return value > t.threshold;
    case AnimCondition::Less:
      return value < t.threshold;
  }
  return false;
}

void Animator::applyTransitions() {
  // List order is priority: the first transition that fits wins and the rest wait for a later
  // frame.
  for (auto& t : transitions) {
    // The current state is skipped as a target. Otherwise a from-any transition whose condition
    // stays true would re-enter its state every frame and hold stateTime_ near zero.
    if (t.to == current_ || (!t.from.empty() && t.from != current_)) continue;
    if (!holds(t)) continue;
    if (!states.empty() && !findState(t.to)) continue;  // reported at awake
    enter(t.to);
    return;  // one transition per frame, like a state machine layer
  }
}

void Animator::update() {
  if (current_.empty()) return;
  // The time before the step is kept so that the event test covers exactly the span of this frame,
  // from before up to but not including the new stateTime_. An event at time 0 is therefore raised
  // by the first frame that moves the clock forward.
  const float before = stateTime_;
  stateTime_ += gameTime().deltaTime * speed;
  if (const AnimState* s = findState(current_)) {
    if (s->eventTime >= 0.0f && !s->event.empty()) {
      // Each pass of a looping state raises its event once; a frame may span several passes.
      int crossings = 0;
      // stateTime_ keeps growing in a loop, so the difference of the two ceilings counts the
      // passes whose event time falls in this frame. With length 1 and eventTime 0.25, a step from
      // 0.2 to 2.3 gives ceil(2.05) - ceil(-0.05) = 3 - 0, for 0.25, 1.25 and 2.25.
      if (s->loop && s->length > 0.0f)
        crossings = int(std::ceil((stateTime_ - s->eventTime) / s->length) -
                        std::ceil((before - s->eventTime) / s->length));
      else
        crossings = before <= s->eventTime && s->eventTime < stateTime_ ? 1 : 0;
      // At most four events go out per frame, so a long hitch or a very short loop cannot flood
      // the listeners. A negative count, as from a negative speed, raises none.
      for (int k = 0; k < std::min(crossings, 4); ++k) eventRaised.emit(s->event);
    }
    // This comes after the event, so an event crossed in the state's last frame is still raised.
    // Time past the end is dropped: a 0.8 s state that reaches 0.85 starts its successor at 0.
    // Returning here also skips the transitions, keeping to one automatic change per frame.
    if (!s->loop && stateTime_ >= s->length && !s->next.empty()) {
      enter(s->next);
      return;
    }
  }
  applyTransitions();
}

void Animator::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("states", states);
  v.field("transitions", transitions);
  v.field("defaultState", defaultState);
  v.field("speed", speed);
  v.readOnly("currentState", [this] { return Value::string(current_); });
  v.readOnly("stateTime", [this] { return Value::real(stateTime_); });
  // Each parameter reads and writes as parameters.NAME (console: @Animator.parameters.dance).
  v.visitNested("parameters",
                Nested{this, [](void* o, Visitor& pv) { static_cast<Animator*>(o)->reflectParameters(pv); }});
  v.op("play", this, &Animator::playOp);
  v.op("setBool", this, &Animator::setBoolOp);
  v.op("setInteger", this, &Animator::setIntegerOp);
  v.op("setFloat", this, &Animator::setFloatOp);
}

void Animator::reflectParameters(Visitor& v) {
  for (const Param& p : params_) {
    // By name, not by pointer: a later write may add parameters and move the others.
    v.property(
        p.name,
        [this, name = p.name]() -> Value {
          const Param* q = findParam(name);
          if (!q) return {};
          if (q->kind == ParamKind::Bool) return Value::boolean(q->b);
          if (q->kind == ParamKind::Int) return Value::integer(q->i);
          return Value::real(q->f);
        },
        [this, name = p.name](const Value& x) {
          const Param* q = findParam(name);
          if (!q || !x.isNumber()) return false;
          if (q->kind == ParamKind::Bool) {
            setBool(name, x.number() != 0.0);
          } else if (q->kind == ParamKind::Int) {
            // A float value is refused instead of truncated, even a whole one such as 2.0, and the
            // parameter keeps its kind.
            if (x.kind == Value::Kind::Float) return false;
            setInteger(name, x.kind == Value::Kind::Bool ? int(x.b) : int(x.i));
          } else {
            setFloat(name, float(x.number()));
          }
          return true;
        });
  }
}

}  // namespace yolka

#pragma once
// Animator: an animation controller. Named boolean, integer and float parameters,
// named states with a length, and transitions that fire when a parameter matches.
// A controller with no states listed takes any state name, so a scene can play
// "kick" or "death" without describing its clips.
//
//   auto& a = obj.add<Animator>();
//   a.states = {{"idle"}, {"kick", 0.8f, false, "idle"}};
//   a.transitions = {{"", "open", "opened", AnimCondition::IsTrue}};
//   a.setInteger("dance", 2);
//   a.play("kick");   // back to "idle" after 0.8 s

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Signal.h"

namespace yolka {

struct AnimState {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  bool loop = true;
  std::string next;  // entered when a non-looping state ends; empty: hold the last frame
  // A named event raised once per pass when the state's time crosses eventTime (negative: none).
  std::string event;
  float eventTime = -1.0f;

  void reflect(Visitor& v);
};

enum class AnimCondition : int { IsTrue, IsFalse, Equals, NotEquals, Greater, Less };

struct AnimTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::string parameter;
  AnimCondition condition = AnimCondition::IsTrue;
  float threshold = 0.0f;  // for the integer and float comparisons

  void reflect(Visitor& v);
};

class Animator final : public Component {
  YOLKA_COMPONENT(Animator)
 public:
  enum class ParamKind : int { Bool, Int, Float };
  struct Param {
    std::string name;
    ParamKind kind = ParamKind::Bool;
    bool b = false;
    int i = 0;
    float f = 0.0f;
  };

  Animator();
  ~Animator() override;

  // Tuning (editor)
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  std::string defaultState;  // empty: the first listed state
  float speed = 1.0f;

  // Raised on entering a state, and for each state event.
  Signal<const std::string&> stateEntered;
  Signal<const std::string&> eventRaised;

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  bool hasParameter(std::string_view name) const { return findParam(name) != nullptr; }
  const std::vector<Param>& parameters() const { return params_; }

  // Enters a state from its start, even when it is the current one. An unknown
  // name (on a controller that lists states) is refused with a log line.
  bool play(std::string_view state);
  const std::string& currentState() const { return current_; }
  bool isInState(std::string_view state) const { return current_ == state; }
  float stateTime() const { return stateTime_; }
  // Time in the state over its length: 1 at the end of one pass.
  float normalizedTime() const;
  // How many times a state has been entered so far (replays included).
  int entries() const { return entries_; }

  void awake() override;
  void update() override;
  void reflect(Visitor& v) override;

 private:
  Param* findParam(std::string_view name);
  const Param* findParam(std::string_view name) const;
  Param& param(std::string_view name, ParamKind kind);
  const AnimState* findState(std::string_view name) const;
  void enter(std::string_view state);
  bool holds(const AnimTransition& t) const;
  void applyTransitions();
  void reflectParameters(Visitor& v);
  // Binds the play / setBool / setInteger operations for the console (string arguments).
  void playOp(std::string state) { play(state); }
  void setBoolOp(std::string name, bool v) { setBool(name, v); }
  void setIntegerOp(std::string name, int v) { setInteger(name, v); }
  void setFloatOp(std::string name, float v) { setFloat(name, v); }

  std::vector<Param> params_;
  std::string current_;
  float stateTime_ = 0.0f;
  int entries_ = 0;
};

}  // namespace yolka

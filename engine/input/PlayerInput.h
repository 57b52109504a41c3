#pragma once
// PlayerInput: the player's input component. It names the control scheme in use
// ("KeyboardMouse", "Touch" or "Gamepad"), follows the device the player last
// touched while autoSwitch is on, and reads the move / look / jump / sprint
// actions from the keyboard and a game controller. Touch controls write the
// player's input directly, through the on-screen controls.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/input/Keys.h"

namespace yolka {

class Input;

class PlayerInput : public Component {
  YOLKA_COMPONENT(PlayerInput)
 public:
  // Before ordinary components, so their update sees this frame's actions.
  static constexpr int kExecutionOrder = -800;

  std::string currentControlScheme = "KeyboardMouse";
  bool autoSwitch = true;
  // Degrees-per-second-like scale of the controller's look stick, per frame.
  float gamepadLookScale = 10.0f;
  // Look units per pixel of a captured mouse: a mouse covers far more pixels
  // for the same turn than a finger dragging across a phone.
  float mouseLookScale = 0.15f;
  // The keyboard's keys for each action, comma-separated names ("W,Up"); the game's
  // settings rebind them. A name that is no key is skipped with one log line.
  std::string forwardKeys = "W,Up";
  std::string backKeys = "S,Down";
  std::string leftKeys = "A,Left";
  std::string rightKeys = "D,Right";
  std::string jumpKeys = "Space";
  std::string sprintKeys = "LeftShift,RightShift";

  // Switches by name; an unknown name is refused with a log line.
  bool switchControlScheme(const std::string& scheme);

  // This frame's actions.
  glm::vec2 move() const { return move_; }
  glm::vec2 look() const { return look_; }
  bool jump() const { return jump_; }
  bool sprint() const { return sprint_; }

  // Emitted from update when an action changes (look: every frame it is non-zero).
  Signal<glm::vec2> onMove;
  Signal<glm::vec2> onLook;
  Signal<bool> onJump;
  Signal<bool> onSprint;
  Signal<const std::string&> controlsChanged;

  void awake() override;
  void update() override;
  void reflect(Visitor& v) override;

  static bool isControlScheme(std::string_view name);

 private:
  // One action's keys, parsed again only when its text changes (no strings churned per frame).
  struct KeySet {
    std::string parsedFrom;
    bool parsed = false;
    Key keys[4] = {};
    int count = 0;
  };
  bool held(const Input& in, const std::string& names, KeySet& set);
  Input* input_ = nullptr;
  KeySet forward_, back_, left_, right_, jumpKeys_, sprintKeys_;
  glm::vec2 move_{0.0f};
  glm::vec2 look_{0.0f};
  bool jump_ = false;
  bool sprint_ = false;
};

}  // namespace yolka

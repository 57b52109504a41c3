#pragma once
// The SDL back-end of the input module: turns SDL events into Input's raw
// events. Window points become drawable pixels with y up; the mouse's own
// touch-emulation fingers are dropped (Input makes the mouse a touch itself);
// game controllers are opened on hot-plug and keyed by instance id.

#include <unordered_map>

#include <SDL2/SDL.h>

namespace yolka {

class Input;

class SdlInput {
 public:
  explicit SdlInput(Input& input) : input_(input) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // window: where the event happened (for the pixel scale); may be null.
  void handle(const SDL_Event& e, SDL_Window* window);
  // While false, keyboard, text and mouse events are not passed on (a console has them).
  void setKeyboardMouseEnabled(bool on) { keyboardMouse_ = on; }

  // Window point to drawable pixels, origin bottom-left.
  static void toScreen(SDL_Window* window, float x, float y, float& outX, float& outY);

 private:
  void ensureControllers();
  Input& input_;
  bool keyboardMouse_ = true;
  bool controllersReady_ = false;
  std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace yolka

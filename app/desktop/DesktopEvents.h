#pragma once
// The desktop window's events, for modules that need SDL input (interface,
// touch, audio focus). A runtime module, so a back-end reaches it without
// linking the desktop app:
//
//   auto& events = rt.module<DesktopEvents>();
//   int id = events.event.connect([](const SDL_Event& e) { ... });
//   ...
//   events.event.disconnect(id);
//
// Every SDL event reaches `event` at the start of the frame, before rt.step,
// on the main thread. `paused` tells when the game pauses for focus loss or
// minimising (true) and resumes (false).

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include "engine/core/Signal.h"

namespace yolka {

class Runtime;

struct DesktopEvents {
  explicit DesktopEvents(Runtime&) {}

  Signal<const SDL_Event&> event;
  Signal<bool> paused;
  // A lost GL context came back empty (a browser under memory pressure): every GL
  // object is gone, and whoever kept one makes it again. The 3D device is new by then.
  Signal<> glRestored;
  // The game window while the desktop loop runs, null otherwise.
  SDL_Window* window = nullptr;
  // Set by a module that takes the mouse (a menu is open): the free camera then leaves it alone.
  bool mouseWanted = false;
};

}  // namespace yolka

#pragma once
// The desktop front end: an SDL2 window with an OpenGL ES 3.0 context (GL 3.3
// core where ES is missing), the GL render device, the frame loop with frame
// pacing and focus pause, and screenshots.
//
// main.cpp parses the flags it leaves over with parseDesktopOptions, prints
// desktopUsageText() with its --help, and without --headless calls
// runDesktopGame (app/Game.h), which loads the start scene and calls runDesktop.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace yolka {

class Runtime;

struct DesktopOptions {
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  std::optional<bool> vsync;           // unset: the quality settings decide
  std::optional<int> fps;              // frame-rate target at start; unset: the quality settings decide
  std::optional<long> flushTriangles;  // unset: the GL device's default for its renderer
  std::optional<float> renderScale;    // the 3D view's scale; unset: the quality level's
  std::string screenshot;              // PNG written after `frames` frames, then the game exits
  std::optional<long long> frames;     // run this many frames, then exit
  // Set: each frame's time comes from here, not the clock (a recording played back);
  // false ends the loop. The keyboard then no longer flies the sandbox's camera.
  std::function<bool(float& dt)> nextFrame;
};

// Exit codes of runDesktop besides 0: 1 the screenshot could not be written,
// 3 no window or GL context could be had (no display).
constexpr int kDesktopNoDisplay = 3;

// Parses the desktop flag at args[index] (and its value, advancing index).
// Returns false with error set for a bad value; error stays empty and false is
// returned when the flag is not a desktop flag.
bool parseDesktopOption(const std::vector<std::string>& args, size_t& index, DesktopOptions& out,
                        std::string& error);
// All of args; an error text for the first flag that is unknown or bad.
std::optional<std::string> parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out);
const char* desktopUsageText();

// Runs the loaded scene in a window until it is closed (or `frames` ran).
// Each frame: SDL events, rt.step(dt) (which renders), swap.
int runDesktop(Runtime& rt, const DesktopOptions& options);

}  // namespace yolka

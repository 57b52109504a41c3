/*
 * Turns command-line flags into DesktopOptions and runs the game in an SDL window. runDesktop gets
 * a window and context, hands a GL device to the runtime's Graphics, then loops: drain SDL events,
 * apply changed settings, feed the free camera, step the runtime, swap, and sleep to the pacer's
 * deadline. The start options are copied into QualitySettings, which the loop reads again every
 * frame, so later changes there take effect. The device needs a current context for its whole
 * life, so it is made after the context and dropped before it.
 */
#include "app/desktop/Desktop.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <stb_image_write.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/ParseNumber.h"
#include "app/desktop/DesktopEvents.h"
#include "app/desktop/FramePacer.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/GlQueries.h"

namespace yolka {

const char* desktopUsageText() {
  return "desktop window (without --headless):\n"
         "  --fullscreen        fill the screen\n"
         "  --windowed          a window (default)\n"
         "  --resolution WxH    window size in pixels (default 1280x720)\n"
         "  --vsync on|off      wait for vertical blanks (default: the quality settings)\n"
         "  --fps N             frame-rate target until a scene sets one (default 60)\n"
         "  --flush-triangles N on a software renderer, hand its threads the frame so far after\n"
         "                      every N triangles (0 never; default 6000 there, 0 on a GPU)\n"
         "  --render-scale S    draw the 3D view at S (0.25 to 1) of the window's size and scale it\n"
         "                      up; the interface keeps the full size (default: the quality level's)\n"
         "  --screenshot FILE   save a PNG after --frames N frames (default 10), then exit\n"
         "  in the window: mouse looks (click to capture, Esc releases), WASD / arrows move,\n"
         "  Space / E rise, Ctrl / Q sink, Shift runs; ` opens the console, F3 the frame's cost,\n"
         "  F9 saves a recording of the session (the last two minutes marked) for --replay\n";
}

// Each option is stored only after its value has passed the checks, so a bad value leaves o as it
// was. On success k rests on the last argument used, either the flag or its value, and the
// caller's own increment moves on from there.
bool parseDesktopOption(const std::vector<std::string>& args, size_t& k, DesktopOptions& o,
                        std::string& error) {
  error.clear();
  const std::string& a = args[k];
  // Takes the next argument whatever it looks like: in "--vsync --fps", "--fps" becomes the value
  // and is refused. With no argument left it returns false and k stays put.
  auto value = [&](std::string& v) {
    if (k + 1 >= args.size()) return false;
    v = args[++k];
    return true;
  };
  std::string v;
  if (a == "--fullscreen") {
    o.fullscreen = true;
  } else if (a == "--windowed") {
    o.fullscreen = false;
  } else if (a == "--resolution") {
    int w = 0, h = 0;
    bool ok = value(v);
    // "1280x720" splits at index 4 into 1280 and 720; without an x, or without a value, the
    // position is npos and the flag is refused.
    size_t x = ok ? v.find('x') : std::string::npos;
    const std::string_view text = v;
    ok =
        ok && x != std::string::npos && parseWhole(text.substr(0, x), w) && parseWhole(text.substr(x + 1), h);
    if (!ok || w < 160 || h < 120 || w > 16384 || h > 16384) {
      error = "--resolution takes WIDTHxHEIGHT, from 160x120 to 16384x16384 (say 1280x720)";
      return false;
    }
    o.width = w;
    o.height = h;
  } else if (a == "--vsync") {
    if (!value(v) || (v != "on" && v != "off")) {
      error = "--vsync takes on or off";
      return false;
    }
    o.vsync = v == "on";
  } else if (a == "--fps") {
    int fps = 0;
    if (!value(v) || !parseWhole(v, fps) || fps < 10 || fps > 1000) {
      error = "--fps takes frames per second from 10 to 1000";
      return false;
    }
    o.fps = fps;
  } else if (a == "--flush-triangles") {
    long n = -1;
    if (!value(v) || !parseWhole(v, n) || n < 0) {
      error = "--flush-triangles takes a count of triangles, 0 or more";
      return false;
    }
    o.flushTriangles = n;
  } else if (a == "--render-scale") {
    // strtof: the web build's library has no floating-point from_chars.
    char* end = nullptr;
    const float scale = value(v) && !v.empty() ? std::strtof(v.c_str(), &end) : 0.0f;
    // A missing or empty value leaves end null, which is tested before it is read. In "0.5x" end
    // stops at the x, so trailing text is refused. The range is written as a negated test so that
    // NaN, which fails every comparison, is refused as well.
    if (!end || *end != '\0' || !(scale >= 0.25f && scale <= 1.0f)) {
      error = "--render-scale takes a fraction of the window's size from 0.25 to 1 (say 0.75)";
      return false;
    }
    o.renderScale = scale;
  } else if (a == "--screenshot") {
    if (!value(v) || v.empty()) {
      error = "--screenshot takes a PNG file name";
      return false;
    }
    o.screenshot = v;
  } else {
    // error is still empty here, which is how the caller tells a foreign flag from a bad value.
    return false;
  }
  return true;
}

std::optional<std::string> parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& o) {
  // For "--fps 30 --windowed" the parser moves k from 0 to 1 and the loop's increment takes it to
  // 2, the next flag.
  for (size_t k = 0; k < args.size(); ++k) {
    std::string error;
    if (parseDesktopOption(args, k, o, error)) continue;
    return error.empty() ? "unknown option " + args[k] : error;
  }
  return std::nullopt;
}

namespace {

// Writes named fields of a component through its reflection (the free camera's inputs).
class FieldWriter : public Visitor {
 public:
  FieldWriter(std::string_view name, Value value) : name_(name), value_(std::move(value)) {}
  void visitField(std::string_view n, const FieldRef& f) override {
    // A component with no field of this name is left unchanged, and nothing reports it.
    if (n == name_) f.set(value_);
  }
  bool wantsCallables() const override { return false; }

 private:
  // Only a view: the name's characters must outlive the writer, as the string literals used below
  // do.
  std::string_view name_;
  Value value_;
};

void writeField(Component& c, std::string_view name, Value v) {
  FieldWriter w(name, std::move(v));
  c.reflect(w);
}

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool gles = true;
};

// Leaves nothing behind on failure: the window is destroyed again if its context cannot be made,
// so the caller can try the other profile with the same Window.
bool createWindow(const DesktopOptions& o, bool gles, Window& out) {
  // Attributes persist between windows, so the second attempt must not inherit those of the first.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  out.window =
      SDL_CreateWindow("Yolka", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!out.window) return false;
  out.context = SDL_GL_CreateContext(out.window);
  if (!out.context) {
    SDL_DestroyWindow(out.window);
    out.window = nullptr;
    return false;
  }
  out.gles = gles;
  return true;
}

// Zero or less turns waiting off, and any positive count waits for single blanks: 2 acts like 1.
// Interval -1 lets a frame that missed its blank swap at once instead of waiting for the next one.
void applySwapInterval(int vSyncCount) {
  if (vSyncCount <= 0) {
    SDL_GL_SetSwapInterval(0);
    return;
  }
  // Adaptive vsync first; not every driver has it.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

// Reads the frame back through the device, so it has to run after the frame is drawn and before
// the buffers are swapped. Pixels are four bytes each, which makes a row of a 1280-pixel frame
// 5120 bytes.
bool savePng(GlDevice& gl, const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!gl.readPixels(rgba, w, h)) {
    logError("screenshot: reading the frame back failed");
    return false;
  }
  // Opaque: the window's alpha is not part of the picture.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    logError("screenshot: cannot write " + path);
    return false;
  }
  logInfo("screenshot: " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

}  // namespace

int runDesktop(Runtime& rt, const DesktopOptions& o) {
  const bool screenshotMode = !o.screenshot.empty();
  // An explicit frame count wins, a screenshot alone gets 10, and -1 means no limit.
  const long long frameLimit = o.frames ? *o.frames : (screenshotMode ? 10 : -1);

  // GLES on X11 goes through EGL; mouse and touch stay separate (the interface maps them itself).
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    logError(std::string("desktop: no video (") + SDL_GetError() +
             "); use --headless to run without a window");
    return kDesktopNoDisplay;
  }
  Window win;
  if (!createWindow(o, true, win)) {
    logWarning(std::string("desktop: no OpenGL ES 3.0 context (") + SDL_GetError() +
               "), trying OpenGL 3.3 core");
    if (!createWindow(o, false, win)) {
      logError(std::string("desktop: no OpenGL context either (") + SDL_GetError() + ")");
      SDL_Quit();
      return kDesktopNoDisplay;
    }
  }
  SDL_GL_MakeCurrent(win.window, win.context);
  logInfo(std::string("GL_RENDERER: ") + glq::string(GL_RENDERER));

  auto owned = std::make_unique<GlDevice>(win.gles);
  // setDevice takes the ownership below, but the loop still needs the device to set its size and
  // read its pixels.
  GlDevice* gl = owned.get();
  if (o.flushTriangles) gl->setFlushTriangles(*o.flushTriangles);
  if (!gl->ok()) {
    // The device goes first, while the context its GL objects belong to still exists.
    owned.reset();
    SDL_GL_DeleteContext(win.context);
    SDL_DestroyWindow(win.window);
    SDL_Quit();
    return kDesktopNoDisplay;
  }
  Graphics& graphics = Graphics::of(rt);
  graphics.setDevice(std::move(owned));
  QualitySettings& quality = QualitySettings::of(rt);
  if (o.vsync) quality.vSyncCount = *o.vsync ? 1 : 0;
  if (o.fps) quality.targetFrameRate = *o.fps;
  if (o.renderScale) quality.setRenderScaleSetting(*o.renderScale);
  FramePacer pacer;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point epoch = Clock::now();
  // Seconds since epoch; the sleep at the end of the frame adds the pacer's answer to the same
  // epoch to get back to a clock time.
  const auto clockSeconds = [epoch] { return std::chrono::duration<double>(Clock::now() - epoch).count(); };
  double firstFrameStart = -1.0, lastFrameStart = -1.0;
  long long pacedFrames = 0;
  // Differs from both 0 and 1, so the first frame applies the swap interval.
  int appliedVsync = -1;

  DesktopEvents& events = rt.module<DesktopEvents>();
  events.window = win.window;

  int code = 0;
  bool running = true, paused = false, mouseCaptured = false;
  long long frames = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  glm::vec2 look(0.0f);

  // A call that changes nothing returns early, so losing focus and then being minimised emits
  // paused only once. Pausing also releases a captured mouse, and resuming does not capture it
  // again; that takes another click.
  auto setPaused = [&](bool p) {
    // A counted run (a screenshot, a measurement, a replay) plays on without focus: other windows
    // may take it.
    if (frameLimit >= 0 || o.nextFrame || p == paused) return;
    paused = p;
    if (p && mouseCaptured) {
      SDL_SetRelativeMouseMode(SDL_FALSE);
      mouseCaptured = false;
    }
    events.paused.emit(p);
    // Restarts the frame clock, so the time spent paused does not show up in the next dt.
    last = SDL_GetPerformanceCounter();
  };

  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      events.event.emit(e);
      switch (e.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_WINDOWEVENT:
          // Hidden: a browser tab in the background, or a window on another desktop.
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
              e.window.event == SDL_WINDOWEVENT_HIDDEN)
            setPaused(true);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
              e.window.event == SDL_WINDOWEVENT_SHOWN)
            setPaused(false);
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE && mouseCaptured) {
            SDL_SetRelativeMouseMode(SDL_FALSE);
            mouseCaptured = false;
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which != SDL_TOUCH_MOUSEID && !mouseCaptured && !events.mouseWanted &&
              !screenshotMode) {
            // SDL returns 0 on success; where relative mode is not supported the mouse simply
            // stays free.
            mouseCaptured = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
          }
          break;
        case SDL_MOUSEMOTION:
          if (mouseCaptured && e.motion.which != SDL_TOUCH_MOUSEID)
            look += glm::vec2(e.motion.xrel, e.motion.yrel);
          break;
        default:
          break;
      }
    }
    if (!running) break;
    // The game may ask for the mouse back (a menu over the view).
    if (mouseCaptured && !Input::of(rt).cursorLocked()) {
      SDL_SetRelativeMouseMode(SDL_FALSE);
      mouseCaptured = false;
    }
    // While paused, events are still polled but nothing is stepped, drawn or counted.
    if (paused) {
#ifdef __EMSCRIPTEN__
      emscripten_sleep(100);  // the page's events arrive only while the loop yields
#else
      // With a null event SDL leaves what arrived in the queue, so the poll at the top of the loop
      // still sees it; the wait merely keeps the loop from spinning.
      SDL_WaitEventTimeout(nullptr, 100);
#endif
      continue;
    }

    if (quality.vSyncCount != appliedVsync) {
      appliedVsync = quality.vSyncCount;
      applySwapInterval(screenshotMode ? 0 : appliedVsync);
    }
    int dw = 0, dh = 0;
    // The size in pixels, which on a high-density display can exceed the window's size; asking
    // every frame also picks up resizes.
    SDL_GL_GetDrawableSize(win.window, &dw, &dh);
    gl->setSize(dw, dh);

    // The free camera of the sandbox reads its inputs from reflected fields.
    Component* cam = o.nextFrame ? nullptr : rt.findComponentByType("FreeCamera", false);
    if (cam) {
      const Uint8* keys = SDL_GetKeyboardState(nullptr);
      glm::vec3 move(0.0f);
      // Opposite keys cancel to 0, while D and the right arrow held together still count as 1.
      move.x = float(keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT]) -
               float(keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT]);
      move.z = float(keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP]) -
               float(keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN]);
      move.y = float(keys[SDL_SCANCODE_SPACE] || keys[SDL_SCANCODE_E]) -
               float(keys[SDL_SCANCODE_LCTRL] || keys[SDL_SCANCODE_Q]);
      const bool fast = keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT];
      writeField(*cam, "moveInput", Value::vector(glm::vec4(move, 0.0f), 3));
      writeField(*cam, "lookInput", Value::vector(glm::vec4(look, 0.0f, 0.0f), 2));
      writeField(*cam, "fastInput", Value::boolean(fast));
    }
    // Cleared even when there is no camera, so old motion cannot pile up and turn a later one with
    // a jerk.
    look = glm::vec2(0.0f);

    const Uint64 now = SDL_GetPerformanceCounter();
    // Screenshots use a fixed step, so the game time reached does not depend on the machine's
    // speed: 10 frames are always a sixth of a second.
    float dt = screenshotMode ? 1.0f / 60.0f : float(double(now - last) / freq);
    last = now;
    // A long stall, such as 2 seconds of loading, reaches the game as a quarter of a second.
    dt = std::clamp(dt, 0.0f, 0.25f);
    // nextFrame may replace dt, and as this comes after the clamp its value goes to the step
    // unchanged. When it returns false the loop ends without running that frame.
    if (o.nextFrame && !o.nextFrame(dt)) break;
    rt.step(dt);
    ++frames;

    if (screenshotMode && frames >= frameLimit) {
      // Saved before the swap, because the back buffer's contents are undefined afterwards.
      if (!savePng(*gl, o.screenshot)) code = 1;
      break;
    }
    SDL_GL_SwapWindow(win.window);
    if (frameLimit >= 0 && frames >= frameLimit) break;

    if (!screenshotMode) {
      // Vsync alone does not pace every display (Xvfb has none): sleep to the target's deadline.
      const int target = quality.targetFrameRate > 0 ? quality.targetFrameRate : 60;
      // At 60 fps, a first call at 1.000 s gives 1.0167; if the next frame ends late, at 1.020,
      // the answer is 1.0333, so the lost time is won back. A deadline already past makes the
      // sleep return at once.
      const double start = pacer.nextStart(clockSeconds(), target);
#ifdef __EMSCRIPTEN__
      // The browser draws the frame and delivers input only while the loop yields to it.
      emscripten_sleep(static_cast<unsigned>(std::max(0.0, (start - clockSeconds()) * 1000.0)));
#else
      std::this_thread::sleep_until(
          epoch + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(start)));
#endif
      lastFrameStart = clockSeconds();
      if (firstFrameStart < 0.0) firstFrameStart = lastFrameStart;
      ++pacedFrames;
    }
  }
  // The last frame leaves the loop before pacing, so a run of 120 frames has 119 stamps, taken at
  // the starts of frames 2 to 120, with 118 intervals between them. At least two stamps are needed
  // to measure anything.
  if (frameLimit > 0 && pacedFrames > 1) {
    // From the start of the second frame to the start of the last: what the pacing achieved.
    const double seconds = lastFrameStart - firstFrameStart;
    if (seconds > 0.0)
      logInfo("desktop: " + std::to_string(pacedFrames - 1) + " frames in " + std::to_string(seconds) +
              " s (" + std::to_string(double(pacedFrames - 1) / seconds) + " fps)");
  }

  // Modules that look at the window must find null before it is destroyed below.
  events.window = nullptr;
  if (mouseCaptured) SDL_SetRelativeMouseMode(SDL_FALSE);
  // The GL device goes while its context is still current; the runtime carries on headless.
  graphics.setDevice(nullptr);
  SDL_GL_DeleteContext(win.context);
  SDL_DestroyWindow(win.window);
  SDL_Quit();
  return code;
}

}  // namespace yolka

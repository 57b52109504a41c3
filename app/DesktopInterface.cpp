#include "app/DesktopInterface.h"

#include <imgui.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <iostream>
#endif

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/Inspector.h"
#include "app/InspectorWindow.h"
#include "app/QuickPressLatch.h"
#include "app/desktop/DesktopEvents.h"
#include "engine/core/Runtime.h"
#include "engine/core/System.h"
#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Ui.h"
#include "engine/ui/gl/ImGuiUiPainter.h"
#include "game/localization/Localization.h"

namespace yolka {

namespace {
#ifdef __EMSCRIPTEN__
// The page's own scripts (tools, the browser checks) type console lines as the
// overlay does; what they print goes to the browser's console.
std::vector<std::string>* pageLines = nullptr;
#endif
constexpr size_t kHistoryLines = 400;
constexpr int kMouseButtonKey = 1000;  // latch ids of mouse buttons, above every scancode
constexpr float kStoreNoticeSeconds = 15.0f;

// What the player is told when this game's progress is not being kept.
const char* storeNotice(PrefStore::Keeping k, bool russian) {
  switch (k) {
    case PrefStore::Keeping::OtherGameOwnsIt:
      return russian ? "Ёлка уже открыта в другом окне: в этом окне прогресс не сохраняется."
                     : "Yolka is already open in another window: progress in this one is not saved.";
    case PrefStore::Keeping::CannotWrite:
      return russian ? "Прогресс не сохраняется: нет места на диске или файл только для чтения."
                     : "Progress is not being saved: the disk is full or the file is read-only.";
    case PrefStore::Keeping::CannotRead:
      return russian ? "Сохранённый прогресс не прочитан: эта игра начата заново и ничего не сохранит."
                     : "Saved progress could not be read: this game starts afresh and saves nothing.";
    case PrefStore::Keeping::Kept:
      break;
  }
  return nullptr;
}
}  // namespace

// A System too: lines typed into the console run at the start of the next frame,
// like any other input, not in the middle of painting.
struct DesktopInterface::Impl : System {
  Runtime& rt;
  Console* console;
  Ui& ui;
  DesktopEvents& events;
  Graphics& graphics;
  ImGuiUiPainter* painter = nullptr;  // owned by the interface module
  SdlInput sdl;
  int eventConnection = 0;
  int overlayConnection = 0;
  int restoredConnection = 0;

  bool open = false;
  bool showStats = false;               // F3: the last frame's statistics in a corner
  bool watching = false;                // a replay plays: the window only shows it
  std::function<void()> saveRecording;  // F9
  std::string notice;
  double noticeUntil = 0.0;
  bool swallowText = false;  // the key that opens the console also types a character
  bool focusInput = false;
  bool scrollDown = false;
  float noticeShown = 0.0f;  // seconds the store's notice has been on screen
  char line[512] = {};
  // Typed characters and Enters in the order they came: ImGui holds Enter as a key
  // state, so several lines typed within one frame would merge. Each frame hands it
  // the characters up to one Enter, and only while the line is being edited.
  struct Typed {
    std::string text;  // empty: Enter
  };
  std::vector<Typed> typedKeys;
  bool enterDown = false;
  bool inputActive = false;  // the line took keys last frame
  std::vector<std::string> history;
  std::vector<std::string> pending;
#ifdef __EMSCRIPTEN__
  std::vector<std::string> fromPage;
#endif
  QuickPressLatch latch;
  Inspector inspector{rt};
  InspectorWindow inspectorWindow{rt, inspector};
  bool flyKeys[6] = {};  // W S A D Q E while the inspector's pause flies the camera
  glm::vec2 flyTurn{0.0f};

  Impl(Runtime& r, Console* c)
      : rt(r),
        console(c),
        ui(r.module<Ui>()),
        events(r.module<DesktopEvents>()),
        graphics(Graphics::of(r)),
        sdl(r.module<Input>()) {
    auto owned = std::make_unique<ImGuiUiPainter>();
    painter = owned.get();
    ui.setPainter(std::move(owned));
    // Painted from the renderer's overlay hook, so it always lands on the finished frame.
    ui.setPaintInRender(false);
    painter->setWidgets([this] {
      drawStoreNotice();
      drawStats();
      drawNotice();
      inspectorWindow.draw();
      drawConsole();
    });
    eventConnection = events.event.connect([this](const SDL_Event& e) { onEvent(e); });
    restoredConnection = events.glRestored.connect([this] { painter->glContextLost(); });
    rt.addSystem(*this);
    overlayConnection = graphics.overlay.connect([this](int w, int h) {
      feedTyped();
      ui.setScreenSize({float(w), float(h)});
      painter->setDeltaTime(rt.time().unscaledDeltaTime);
      ui.paint();
      // The painted frame saw the quick presses down; now they may go up.
      ImGuiIO& io = painter->io();
      latch.frameDone([&io](int key) {
        if (key >= kMouseButtonKey)
          io.MouseDown[key - kMouseButtonKey] = false;
        else
          io.KeysDown[key] = false;
      });
    });
  }

  ~Impl() override {
    rt.removeSystem(*this);
    events.event.disconnect(eventConnection);
    events.glRestored.disconnect(restoredConnection);
    graphics.overlay.disconnect(overlayConnection);
    events.mouseWanted = false;
    painter->setWidgets({});
    ui.setPainter(nullptr);
    ui.setPaintInRender(true);
  }

  void onEvent(const SDL_Event& e) {
    // A replay brings its own input, focus included: the window's live focus would release
    // the recorded keys whenever another window takes it.
    const bool liveFocus = e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                                         e.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
    if (watching && ((e.type != SDL_WINDOWEVENT || liveFocus) &&
                     !(e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F3)))
      return;
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F3) {
      showStats = !showStats;
      return;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F9) {
      if (saveRecording) saveRecording();
      return;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F2) {
      inspectorWindow.setOpen(!inspectorWindow.open());
      updateCapture();
      return;
    }
    if (console && e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
      open = !open;
      typedKeys.clear();
      inputActive = false;
      swallowText = true;
      focusInput = open;
      updateCapture();
      return;
    }
    if (open || inspectorWindow.open()) {
      feedImGui(e);
      if (!open) inspectorKeys(e);
      if (e.type == SDL_WINDOWEVENT) sdl.handle(e, events.window);
      return;
    }
    // A press on the interface keeps the mouse free; elsewhere the camera may capture it.
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) {
      float x = 0, y = 0;
      SdlInput::toScreen(events.window, float(e.button.x), float(e.button.y), x, y);
      // A look area lets the mouse be captured; the game may also want it free.
      events.mouseWanted = ui.isPointerOverControl({x, y}) || !rt.module<Input>().cursorLocked();
    }
    sdl.handle(e, events.window);
  }

  // The console and the inspector take the keyboard and the mouse from the game while open.
  void updateCapture() {
    const bool taken = open || inspectorWindow.open();
    sdl.setKeyboardMouseEnabled(!taken);
    if (taken) rt.module<Input>().releaseAll();  // none may stay held below
    events.mouseWanted = taken;
    if (taken && SDL_GetRelativeMouseMode()) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (!inspectorWindow.open()) std::fill(std::begin(flyKeys), std::end(flyKeys), false);
  }

  // Keys the inspector's text fields do not want: arrows move the selection, WASD / Q / E fly.
  void inspectorKeys(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_RMASK))
      flyTurn += glm::vec2(float(e.motion.xrel), float(e.motion.yrel));
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return;
    const SDL_Scancode sc = e.key.keysym.scancode;
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Scancode fly[6] = {SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_A,
                                 SDL_SCANCODE_D, SDL_SCANCODE_Q, SDL_SCANCODE_E};
    const bool typing = painter->io().WantTextInput;
    for (int k = 0; k < 6; ++k)
      if (sc == fly[k]) flyKeys[k] = down && !typing;
    if (!down || typing) return;
    const float step = (e.key.keysym.mod & KMOD_SHIFT) ? 1.0f : 0.1f;
    glm::vec3 by(0.0f);
    if (sc == SDL_SCANCODE_LEFT) by.x = -step;
    if (sc == SDL_SCANCODE_RIGHT) by.x = step;
    if (sc == SDL_SCANCODE_UP) by.z = step;
    if (sc == SDL_SCANCODE_DOWN) by.z = -step;
    if (sc == SDL_SCANCODE_PAGEUP) by.y = step;
    if (sc == SDL_SCANCODE_PAGEDOWN) by.y = -step;
    if (by != glm::vec3(0.0f)) inspectorWindow.moveSelection(by);
  }

  void feedImGui(const SDL_Event& e) {
    ImGuiIO& io = painter->io();
    auto scale = [&](float x, float y) {
      int ww = 1, wh = 1, dw = 1, dh = 1;
      if (events.window) {
        SDL_GetWindowSize(events.window, &ww, &wh);
        SDL_GL_GetDrawableSize(events.window, &dw, &dh);
      }
      return ImVec2(x * float(dw) / float(std::max(ww, 1)), y * float(dh) / float(std::max(wh, 1)));
    };
    switch (e.type) {
      case SDL_TEXTINPUT:
        if (swallowText) {
          swallowText = false;
          const std::string typed = e.text.text;
          if (typed == "`" || typed == "~" || typed == "ё" || typed == "Ё") break;
        }
        typedKeys.push_back({e.text.text});
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const int sc = e.key.keysym.scancode;
        if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) {
          if (e.type == SDL_KEYDOWN) typedKeys.push_back({});
          break;
        }
        if (sc >= 0 && sc < IM_ARRAYSIZE(io.KeysDown)) {
          if (e.type == SDL_KEYDOWN) {
            latch.down(sc);
            io.KeysDown[sc] = true;
          } else if (latch.up(sc)) {
            io.KeysDown[sc] = false;
          }
        }
        const SDL_Keymod mod = SDL_GetModState();
        io.KeyShift = mod & KMOD_SHIFT;
        io.KeyCtrl = mod & KMOD_CTRL;
        io.KeyAlt = mod & KMOD_ALT;
        break;
      }
      case SDL_MOUSEMOTION:
        io.MousePos = scale(float(e.motion.x), float(e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button >= 1 && e.button.button <= 3) {
          const int b = e.button.button - 1;
          if (e.type == SDL_MOUSEBUTTONDOWN) {
            latch.down(kMouseButtonKey + b);
            io.MouseDown[b] = true;
          } else if (latch.up(kMouseButtonKey + b)) {
            io.MouseDown[b] = false;
          }
        }
        break;
      case SDL_MOUSEWHEEL:
        io.MouseWheel += float(e.wheel.y);
        break;
      default:
        break;
    }
  }

  void feedTyped() {
    ImGuiIO& io = painter->io();
    const bool wasDown = enterDown;
    if (enterDown) io.KeysDown[SDL_SCANCODE_RETURN] = false;
    enterDown = false;
    // After an Enter the line takes focus again a frame later; what comes next waits for it.
    // The console's line, or else the inspector's fields, whichever is open.
    const bool takes = open ? inputActive : inspectorWindow.open();
    if (!takes || wasDown) return;
    size_t used = 0;
    for (; used < typedKeys.size(); ++used) {
      if (typedKeys[used].text.empty()) {
        io.KeysDown[SDL_SCANCODE_RETURN] = true;
        enterDown = true;
        ++used;
        break;
      }
      io.AddInputCharactersUTF8(typedKeys[used].text.c_str());
    }
    typedKeys.erase(typedKeys.begin(), typedKeys.begin() + static_cast<std::ptrdiff_t>(used));
  }

  void frameBegin() override {
    if (inspectorWindow.open() && inspectorWindow.paused()) {
      const glm::vec3 move(float(flyKeys[3]) - float(flyKeys[2]), float(flyKeys[5]) - float(flyKeys[4]),
                           float(flyKeys[0]) - float(flyKeys[1]));
      inspectorWindow.flyCamera(move, flyTurn, rt.time().unscaledDeltaTime);
    }
    flyTurn = glm::vec2(0.0f);
    swallowText = false;  // the key's character comes with the key, in the same batch of events
    std::vector<std::string> lines;
    lines.swap(pending);
    for (const std::string& l : lines) run(l);
#ifdef __EMSCRIPTEN__
    lines.clear();
    lines.swap(fromPage);
    for (const std::string& l : lines) {
      const size_t from = history.size();
      run(l);
      for (size_t i = std::min(from, history.size()); i < history.size(); ++i)
        std::cout << history[i] << "\n";
      std::cout.flush();
    }
#endif
  }

  void run(const std::string& text) {
    history.push_back("> " + text);
    std::ostringstream out, err;
    const Console::Status s = console->execute(text, out, err);
    // Normal output goes into the history before errors, whatever order they were written in. Each
    // block is split because drawConsole draws one entry per line; an empty block adds nothing.
    for (const std::string& block : {out.str(), err.str()}) {
      std::istringstream lines(block);
      for (std::string l; std::getline(lines, l);) history.push_back(l);
    }
    if (s == Console::Status::Quit) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    // Drops the oldest entries: with 410 lines the first 10 go. The test is needed because with
    // fewer lines than the limit the end of the range would lie before the beginning.
    if (history.size() > kHistoryLines) history.erase(history.begin(), history.end() - kHistoryLines);
    scrollDown = true;
  }

  void drawStats() {
    if (!showStats) return;
    ImGuiIO& io = ImGui::GetIO();
    // Bottom left, under the move stick: the top right holds the coins, the pause button and an
    // advert's close button, which the line must not cover.
    ImGui::SetNextWindowPos(ImVec2(8.0f, io.DisplaySize.y - 8.0f), ImGuiCond_Always, ImVec2(0.0f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("stats", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextUnformatted(graphics.statsLine().c_str());
    ImGui::End();
  }

  void drawNotice() {
    if (notice.empty() || rt.time().unscaledTime > noticeUntil) return;
    ImGuiIO& io = ImGui::GetIO();
    // Above the stored keys' notice, which has the bottom edge.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y - 64.0f), ImGuiCond_Always,
                            ImVec2(0.5f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.7f);
    ImGui::Begin("notice", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextUnformatted(notice.c_str());
    ImGui::End();
  }

  void drawStoreNotice() {
    const PrefStore::Keeping k = Prefs::store().keeping();
    if (k == PrefStore::Keeping::Kept || noticeShown > kStoreNoticeSeconds) return;
    noticeShown += rt.time().unscaledDeltaTime;
    const Localization* texts = Localization::Instance();
    const char* text = storeNotice(k, texts && texts->Language() == SystemLanguage::Russian);
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y - 12.0f), ImGuiCond_Always,
                            ImVec2(0.5f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.8f);
    ImGui::Begin("store notice", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextUnformatted(text);
    ImGui::End();
  }

  void drawConsole() {
    if (!open || !console) return;
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, io.DisplaySize.y * 0.45f));
    ImGui::SetNextWindowBgAlpha(0.85f);
    ImGui::Begin("console", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    const float footer = ImGui::GetFrameHeightWithSpacing() + 4.0f;
    ImGui::BeginChild("log", ImVec2(0, -footer));
    if (history.empty())
      ImGui::TextDisabled("Console: press, touch, key, get, set, call, ls, dump ... The ` key closes it.");
    for (const std::string& l : history) ImGui::TextUnformatted(l.c_str());
    if (scrollDown) ImGui::SetScrollHereY(1.0f);
    scrollDown = false;
    ImGui::EndChild();
    ImGui::SetNextItemWidth(-1.0f);
    if (focusInput) ImGui::SetKeyboardFocusHere();
    focusInput = false;
    const bool entered = ImGui::InputText("##line", line, sizeof line, ImGuiInputTextFlags_EnterReturnsTrue);
    inputActive = ImGui::IsItemActive();
    if (entered) {
      if (line[0]) pending.emplace_back(line);
      line[0] = 0;
      focusInput = true;
    }
    ImGui::End();
  }
};

DesktopInterface::DesktopInterface(Runtime& rt, Console* console)
    : impl_(std::make_unique<Impl>(rt, console)) {
#ifdef __EMSCRIPTEN__
  // Set only when there is a console, because run uses the console pointer without a check.
  if (console) pageLines = &impl_->fromPage;
#endif
  // ImGui's keys by SDL scancode, so the console's text field can edit.
  ImGuiIO& io = impl_->painter->io();
  io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
  io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
  io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
  io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
  io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
  io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
  io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
  io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
  io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
  io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
  io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
  io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
  io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
  io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
}

DesktopInterface::~DesktopInterface() {
#ifdef __EMSCRIPTEN__
  // Cleared only if it still points to this object's queue: another interface created later may
  // have taken it over, and its lines must keep arriving.
  if (pageLines == &impl_->fromPage) pageLines = nullptr;
#endif
}

bool DesktopInterface::consoleOpen() const {
  return impl_->open;
}

const std::vector<std::string>& DesktopInterface::consoleHistory() const {
  return impl_->history;
}

void DesktopInterface::watchOnly() {
  impl_->watching = true;
  impl_->events.mouseWanted = true;  // never captured for looking
}

void DesktopInterface::setSaveRecording(std::function<void()> save) {
  impl_->saveRecording = std::move(save);
}

void DesktopInterface::openInspector(const std::string& path) {
  impl_->inspector.select(path.empty() ? nullptr : impl_->rt.findPath(path));
  impl_->inspectorWindow.setOpen(true);
  impl_->updateCapture();
}

void DesktopInterface::notify(std::string text) {
  impl_->notice = std::move(text);
  impl_->noticeUntil = impl_->rt.time().unscaledTime + 5.0;
}

}  // namespace yolka

#ifdef __EMSCRIPTEN__
// Called by the page: yolka._yolka_console_line(ptr). Runs at the start of the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void yolka_console_line(const char* line) {
  // The text is copied into the queue, so the page may free its buffer once this returns. Without
  // an interface to receive it, or with an empty line, the call does nothing.
  if (yolka::pageLines && line && *line) yolka::pageLines->emplace_back(line);
}
#endif

#include "app/Replay.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "app/Console.h"
#include "app/ConsoleCommands.h"
#include "app/DesktopInterface.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "app/desktop/Desktop.h"
#include "engine/ads/Ads.h"
#include "engine/ads/local/LocalAdProvider.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

namespace yolka {
namespace {

// Lines the recorded run had refused are refused again (a bot's press of a hidden
// button): counted, and the first one told, rather than a line each.
struct Refusals {
  int count = 0;
  std::string first;
};

// Runs a recorded console line; a bot's deferred scene load has a word of its own.
void runLine(Console& console, const std::string& line, Refusals& refused) {
  static const std::string kSceneLoad = "scene-load ";
  if (line.rfind(kSceneLoad, 0) == 0) {
    console.runtime().scenes().load(line.substr(kSceneLoad.size()));
    return;
  }
  std::ostringstream out, errors;
  if (console.execute(line, out, errors) == Console::Status::Error && refused.count++ == 0) {
    refused.first = errors.str();
    if (!refused.first.empty() && refused.first.back() == '\n') refused.first.pop_back();
  }
}

// Checks the world where the recording did (at the start of the next frame) and
// runs the lines a frame ran after its input.
class Player final : public Input::Tap, public System {
 public:
  Player(Runtime& rt, Console& console, const Recording& r, Refusals& refused)
      : rt_(rt), console_(console), r_(r), refused_(refused) {
    start_ = rt.time().frameCount;
    Input::of(rt).setTap(this);
    rt.addSystem(*this);
  }
  ~Player() override {
    rt_.removeSystem(*this);
    Input::of(rt_).setTap(nullptr);
  }
  void setFrame(const Recording::Frame* f) { frame_ = f; }
  // Compares the world with a check of the recording at that frame, if it has one.
  void compare(int64_t frame) {
    while (check_ < r_.checks.size() && r_.checks[check_].frame < frame) ++check_;
    if (check_ >= r_.checks.size() || r_.checks[check_].frame != frame) return;
    ++checked_;
    if (worldChecksum(rt_) != r_.checks[check_].sum && diverged_ == 0) diverged_ = frame;
  }
  int64_t diverged() const { return diverged_; }
  int checked() const { return checked_; }

 private:
  void frameInput(const std::vector<Input::RawEvent>&, const std::string&) override {
    compare(rt_.time().frameCount - start_ - 1);
  }
  void frameBegin() override {
    if (frame_)
      for (const std::string& l : frame_->during) runLine(console_, l, refused_);
    frame_ = nullptr;
  }

  Runtime& rt_;
  Console& console_;
  const Recording& r_;
  Refusals& refused_;
  int64_t start_ = 0;
  const Recording::Frame* frame_ = nullptr;
  size_t check_ = 0;
  int checked_ = 0;
  int64_t diverged_ = 0;
};

std::string keysText(const std::vector<std::pair<std::string, PrefStore::Stored>>& keys) {
  std::ostringstream out;
  for (const auto& [key, value] : keys) out << key << " = " << storedText(value) << "\n";
  return out.str();
}

}  // namespace

int runReplay(const AppOptions& o, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<Recording> rec = readRecording(o.replay, error);
  if (!rec) {
    err << "yolka: replay: " << error << "\n";
    return 2;
  }
  // A replay never touches the player's own stored keys.
  MemoryPrefStore prefs;
  for (const auto& [key, value] : rec->prefs) {
    if (auto* i = std::get_if<int32_t>(&value))
      prefs.setInt(key, *i);
    else if (auto* f = std::get_if<float>(&value))
      prefs.setFloat(key, *f);
    else
      prefs.setString(key, std::get<std::string>(value));
  }
  Prefs::use(&prefs);
  int code = 0;
  {
    Runtime rt;
    rt.random().setSeed(rec->seed);
    if (rec->maxDeltaTime > 0.0f) rt.time().maximumDeltaTime = rec->maxDeltaTime;
    installHeadlessModules(rt);
    if (rec->adverts == "local") rt.emplaceModule<Ads>(rt, makeLocalAdProvider());
    AppOptions start = o;
    start.scene = rec->scene;
    start.layoutsDir = rec->layouts.empty() ? o.layoutsDir : rec->layouts;
    start.lang = rec->lang;
    if (!loadStartScene(rt, start)) {
      err << "yolka: replay: no scene '" << rec->scene << "' in this build\n";
      Prefs::use(nullptr);
      return 2;
    }
    Console console(rt, prefs);
    addConsoleCommands(console);
    Refusals refused;
    Player player(rt, console, *rec, refused);
    Input& input = Input::of(rt);
    Ui& ui = rt.module<Ui>();
    float dt = 1.0f / 60.0f;
    size_t next = 0;
    int64_t k = 0;
    // Readies the next recorded frame (its input, its lines, its frame time); false after the last.
    auto nextFrame = [&](float& frameTime) {
      if (k >= rec->end) return false;
      ++k;
      const Recording::Frame* f =
          next < rec->frames.size() && rec->frames[next].index == k ? &rec->frames[next++] : nullptr;
      if (f) {
        if (f->dt) dt = *f->dt;
        if (f->screen) ui.setScreenSize(*f->screen);
        if (f->rendering) rt.setRendering(*f->rendering);
        for (const std::string& l : f->before) runLine(console, l, refused);
        for (const Input::RawEvent& e : f->events) input.feedRaw(e);
        if (!f->text.empty()) input.textInput(f->text);
      }
      player.setFrame(f);
      frameTime = dt;
      return true;
    };
    // Watching: headless up to the mark (the last minutes F9 kept), then in a window.
    const int64_t windowFrom = o.watch ? rec->mark : rec->end;
    float frameTime = dt;
    while (k < windowFrom && nextFrame(frameTime)) rt.step(frameTime);
    if (o.watch && k < rec->end) {
      DesktopOptions window;
      for (const Recording::Frame& f : rec->frames)
        if (f.screen) {  // the recorded screen, so that touches land where they did
          window.width = static_cast<int>(f.screen->x);
          window.height = static_cast<int>(f.screen->y);
          break;
        }
      window.nextFrame = nextFrame;
      DesktopInterface shown(rt, nullptr);
      shown.watchOnly();
      logInfo("replay: watching from frame " + std::to_string(k + 1) + " of " + std::to_string(rec->end));
      runDesktop(rt, window);
      while (nextFrame(frameTime)) rt.step(frameTime);  // a closed window: the rest unseen
    }
    // Lines run after the last frame, then the world as the recording left it.
    if (next < rec->frames.size())
      for (const std::string& l : rec->frames[next].before) runLine(console, l, refused);
    player.compare(rec->end);

    std::ostringstream where, ignored;
    console.execute("where", where, ignored);
    out << where.str();
    const std::string keys = keysText(storedKeys(prefs));
    out << keys;
    if (refused.count > 0)
      out << "replay: " << refused.count
          << " recorded line(s) refused, as in the recorded run (first: " << refused.first << ")\n";
    if (player.diverged() > 0) {
      out << "replay: diverged at frame " << player.diverged() << " of " << rec->end
          << " (the world's transforms differ from the recording's there)\n";
      code = 1;
    } else if (rec->hasFinal && (where.str() != rec->where + "\n" || keys != keysText(rec->finalPrefs))) {
      out << "replay: ended elsewhere than the recording: it ended with\n"
          << rec->where << "\n"
          << keysText(rec->finalPrefs);
      code = 1;
    } else {
      out << "replay: " << rec->end << " frames, " << player.checked()
          << " checks, the same world as recorded\n";
    }
  }
  Prefs::use(nullptr);
  return code;
}

}  // namespace yolka

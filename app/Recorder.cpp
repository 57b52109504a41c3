/*
 * Writes a session down as text while it runs. The input module calls frameInput as the tap once a
 * frame, and that adds only what changed since the last frame, plus the events and typed text;
 * console lines and bot actions arrive between or inside those calls and are filed under the frame
 * they act on. Frame numbers count from startFrame_, so the first recorded frame is 1. The text
 * only grows, and saving appends a separate footer to a copy, so recording can go on afterwards.
 */
#include "app/Recorder.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Ui.h"

namespace yolka {

namespace {
// The inputs the window writes into a fly camera's fields itself.
class FlyInputs final : public Visitor {
 public:
  std::string move, look, fast;
  void visitField(std::string_view n, const FieldRef& f) override {
    if (n == "moveInput") move = f.get().format();
    if (n == "lookInput") look = f.get().format();
    if (n == "fastInput") fast = f.get().format();
  }
  bool wantsCallables() const override { return false; }
};
}  // namespace

// The header goes in first because the reader expects it before any frame, and startFrame_ is
// taken before the tap can deliver input.
Recorder::Recorder(Runtime& rt, const Recording& start) : rt_(rt) {
  text_.header(start);
  startFrame_ = rt.time().frameCount;
  Input::of(rt).setTap(this);
  rt.addSystem(*this);
  rt.setService<Recorder>(this);
}

Recorder::~Recorder() {
  // Another recorder may have taken the service since; then it is left in place.
  if (rt_.service<Recorder>() == this) rt_.setService<Recorder>(nullptr);
  rt_.removeSystem(*this);
  Input::of(rt_).setTap(nullptr);
}

Recorder* Recorder::of(Runtime& rt) {
  return rt.service<Recorder>();
}

bool Recorder::actsOnWorld(std::string_view c) {
  // key and touch reach the input module, which the recording already hears.
  return c == "set" || c == "call" || c == "press" || c == "trigger" || c == "prefs" || c == "load" ||
         c == "timescale";
}

void Recorder::consoleLine(std::string_view line) {
  const size_t from = line.find_first_not_of(" \t");
  if (from == std::string_view::npos) return;
  const std::string_view rest = line.substr(from);
  const std::string_view command = rest.substr(0, rest.find_first_of(" \t"));
  if (!actsOnWorld(command)) return;
  if (command == "prefs") {  // only its writes
    // A bare "prefs" has nothing after it; min keeps substr inside the text and the verb comes out
    // empty.
    const std::string_view verb = rest.substr(std::min(rest.size(), command.size() + 1));
    if (verb.rfind("set", 0) != 0 && verb.rfind("clear", 0) != 0) return;
  }
  action(rest);
}

// Between frames the line belongs to the frame about to start: after frame 41 it goes under "@ 42"
// as before. Inside a frame, from frameInput to afterUpdate, it is a during line of the current
// one.
void Recorder::action(std::string_view line) {
  const int64_t now = rt_.time().frameCount - startFrame_;
  if (inFrame_) {
    open(now);
    text_.during(line);
  } else {
    open(now + 1);
    text_.before(line);
  }
}

// Writes the "@" line once for a frame, on its first entry, so a frame with nothing new takes no
// space.
void Recorder::open(int64_t index) {
  if (open_ == index) return;
  open_ = index;
  text_.frame(index);
}

void Recorder::frameInput(const std::vector<Input::RawEvent>& events, const std::string& typed) {
  inFrame_ = true;
  const int64_t index = rt_.time().frameCount - startFrame_;
  // The world as the previous frame (and the lines run since) left it.
  if (index > 1 && (index - 1) % Recording::kCheckEvery == 0) {
    text_.check(index - 1, worldChecksum(rt_));
    // This frame's delta is already in unscaledTime; taking it off gives the time at which the
    // checked frame ended.
    stamps_.push_back({index - 1, rt_.time().unscaledTime - rt_.time().unscaledDeltaTime});
  }
  const float dt = rt_.time().unscaledDeltaTime;
  // Compared by bits, as a replay needs the very same float. dt_ starts at -1, so the first frame
  // writes its own.
  if (std::memcmp(&dt, &dt_, sizeof dt) != 0) {
    open(index);
    text_.dt(dt);
    dt_ = dt;
  }
  const glm::vec2 screen = rt_.module<Ui>().screenSize();
  if (screen != screen_) {
    open(index);
    text_.screen(screen);
    screen_ = screen;
  }
  if (rt_.rendering() != rendering_) {
    open(index);
    rendering_ = rt_.rendering();
    text_.rendering(rendering_);
  }
  // The window feeds the sandbox's fly camera past the input module: keep what it wrote.
  if (Component* fly = rt_.findComponentByType("FreeCamera", false)) {
    FlyInputs now;
    fly->reflect(now);
    auto keep = [&](const std::string& field, const std::string& value, std::string& last) {
      if (value == last) return;
      open(index);
      text_.during("set @FreeCamera." + field + " " + value);
      last = value;
    };
    keep("moveInput", now.move, flyMove_);
    keep("fastInput", now.fast, flyFast_);
    // The last value is reset below, so an equal turn in two frames running, say "3,0" twice, is
    // written twice.
    if (now.look != "0,0") keep("lookInput", now.look, flyLook_);
    flyLook_ = "0,0";  // the camera spends it every frame
  }
  if (!events.empty() || !typed.empty()) open(index);
  for (const Input::RawEvent& e : events) text_.event(e);
  if (!typed.empty()) text_.text(typed);
}

int64_t Recorder::frames() const {
  return rt_.time().frameCount - startFrame_;
}

std::string Recorder::text(double markSeconds, bool final, const std::string& where,
                           const PrefStore* prefs) const {
  RecordingText tail;
  const int64_t end = frames();
  Recording r;
  r.end = end;
  if (markSeconds > 0.0) {
    const double from = rt_.time().unscaledTime - markSeconds;
    // Stamps are in time order, so the last match wins: at 300 s with 120 s marked, it is the
    // latest check at or before 180 s.
    for (const Stamp& s : stamps_)
      if (s.time <= from) r.mark = s.frame;
  }
  if (end > 0) tail.check(end, worldChecksum(rt_));
  if (final) {
    r.hasFinal = true;
    r.where = where;
    if (prefs) r.finalPrefs = storedKeys(*prefs);
  }
  tail.footer(r);
  return text_.str() + tail.str();
}

bool Recorder::save(const std::string& path, std::string& error, double markSeconds) const {
  return writeRecordingText(text(markSeconds, false, {}, nullptr), path, error);
}

}  // namespace yolka

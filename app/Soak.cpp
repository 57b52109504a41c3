/*
 * Plays a running game with random input for a set time and tallies what happens. runSoak hooks
 * the log and the scene-change signal to fill one SoakReport, then alternates the bot's
 * beforeFrame with a runtime step. The bot adds to the same report by reference, and its presses
 * and calls also go to a Recorder when there is one. Both hooks capture runSoak's locals, so they
 * come off before it returns.
 */
#include "app/Soak.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

#include "app/Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"

namespace yolka {
namespace {

// Linux gives ru_maxrss in kilobytes. It is the high-water mark of the whole process, so memory
// used before the soak counts too.
long peakResidentKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// A bound operation of a live component.
struct Bound {
  Component* owner;
  std::string name;
  Operation op;
};

class OperationCollector final : public Visitor {
 public:
  Component* owner = nullptr;
  std::vector<Bound>* out = nullptr;
  void visitOperation(std::string_view n, const Operation& op) override {
    out->push_back({owner, std::string(n), op});
  }
};

class Bot {
 public:
  Bot(Runtime& rt, uint64_t seed, SoakReport& report)
      : rt_(rt), input_(rt.module<Input>()), ui_(rt.module<Ui>()), random_(seed), report_(report) {}

  // Held input ages first, so a finger or key put down now lasts its full count of frames. One
  // roll then starts at most one action: at 60 frames a second, on average 2 touches, 3 keys, 1
  // press and half a call each second.
  void beforeFrame() {
    moveFingers();
    releaseKeys();
    const float roll = random_.value();
    if (roll < 1.0f / 30.0f)
      touch();
    else if (roll < 1.0f / 30.0f + 1.0f / 20.0f)
      key();
    else if (roll < 1.0f / 30.0f + 1.0f / 20.0f + 1.0f / 60.0f)
      press();
    else if (roll < 1.0f / 30.0f + 1.0f / 20.0f + 1.0f / 60.0f + 1.0f / 120.0f)
      call();
  }

  // Lifts every finger and key, so the run ends with no input held.
  void releaseAll() {
    for (Finger& f : fingers_) input_.touchUp(f.id, f.at);
    fingers_.clear();
    for (Held& h : keys_) input_.keyEvent(h.key, false);
    keys_.clear();
  }

 private:
  struct Finger {
    int64_t id;
    glm::vec2 at, velocity;
    int framesLeft;
  };
  struct Held {
    Key key;
    int framesLeft;
  };

  glm::vec2 screen() const { return glm::max(ui_.screenSize(), glm::vec2(1.0f)); }

  void touch() {
    if (fingers_.size() >= 2) return;
    const glm::vec2 s = screen();
    // Braces evaluate left to right, which keeps the draws in one order for a given seed. The
    // integer range leaves out its top, so a finger stays 1 to 89 frames.
    Finger f{nextFinger_++, {random_.range(0.0f, s.x), random_.range(0.0f, s.y)}, {}, random_.range(1, 90)};
    // A tap, or a drag across part of the screen (the sticks, the look area).
    if (random_.value() < 0.6f) f.velocity = {random_.range(-12.0f, 12.0f), random_.range(-12.0f, 12.0f)};
    input_.touchDown(f.id, f.at);
    fingers_.push_back(f);
    ++report_.touches;
  }

  void moveFingers() {
    const glm::vec2 s = screen();
    for (size_t k = 0; k < fingers_.size();) {
      Finger& f = fingers_[k];
      // A finger is lifted where it last was, without a final move. After the erase k stays put,
      // because the next finger has moved into its place.
      if (--f.framesLeft <= 0) {
        input_.touchUp(f.id, f.at);
        fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(k));
        continue;
      }
      if (f.velocity != glm::vec2(0.0f)) {
        f.at = glm::clamp(f.at + f.velocity, glm::vec2(0.0f), s);
        input_.touchMove(f.id, f.at);
      }
      ++k;
    }
  }

  void key() {
    // The draw runs from 1 to Count - 1, so key 0 is left out. A key already down is skipped,
    // which keeps one entry and one release for each press.
    const Key k = static_cast<Key>(random_.range(1, static_cast<int>(Key::Count)));
    for (const Held& h : keys_)
      if (h.key == k) return;
    input_.keyEvent(k, true);
    keys_.push_back({k, random_.range(1, 120)});
    ++report_.keys;
  }

  void releaseKeys() {
    for (size_t k = 0; k < keys_.size();) {
      if (--keys_[k].framesLeft <= 0) {
        input_.keyEvent(keys_[k].key, false);
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(k));
        continue;
      }
      ++k;
    }
  }

  // A button the scene shows now, pressed as a finger would (refused presses are no fault).
  void press() {
    std::vector<Button*> buttons;
    rt_.findObjectsOfType(buttons);
    std::erase_if(buttons,
                  [](Button* b) { return !b->gameObject().activeInHierarchy() || !b->isInteractable(); });
    if (buttons.empty()) return;
    Button* b = buttons[static_cast<size_t>(random_.range(0, static_cast<int>(buttons.size())))];
    const std::string path = b->gameObject().path();
    // Only accepted presses are counted, but refused ones are recorded too; a replay runs them
    // again and tallies the refusals.
    if (ui_.press(b->gameObject())) ++report_.presses;
    if (Recorder* r = Recorder::of(rt_)) r->action("press " + path);
  }

  // An operation a live component binds, with arguments drawn by kind; a call whose
  // arguments do not convert does nothing.
  void call() {
    // Gathered afresh for each call, because the raw owner pointers last only as long as the
    // components do.
    std::vector<Bound> ops;
    OperationCollector collect;
    collect.out = &ops;
    for (auto& o : rt_.objects()) {
      if (!o->activeInHierarchy()) continue;
      for (auto& c : o->components()) {
        if (c->destroying() || !c->enabled()) continue;
        collect.owner = c.get();
        c->reflect(collect);
      }
    }
    if (ops.empty()) return;
    Bound& b = ops[static_cast<size_t>(random_.range(0, static_cast<int>(ops.size())))];
    std::vector<Value> args;
    for (int k = 0; k < b.op.arity; ++k) {
      switch (random_.range(0, 3)) {
        case 0: {
          // Within what the operation takes: an index past its list is refused, a fault of the bot's.
          const IntRange r = b.op.ints.value_or(IntRange{0, 5});
          // An empty range gives up the whole call. With the default of 0 to 5 the draw gives 0 to
          // 4.
          if (r.to <= r.from) return;
          args.push_back(Value::integer(random_.range(r.from, r.to)));
          break;
        }
        case 1:
          args.push_back(Value::real(random_.range(0.0f, 1.0f), true));
          break;
        default:
          args.push_back(Value::boolean(random_.value() < 0.5f));
      }
    }
    const std::string what = "soak call " + b.name;
    if (Recorder* r = Recorder::of(rt_)) {
      std::string line =
          "call " + b.owner->gameObject().path() + "@" + std::string(b.owner->typeName()) + "." + b.name;
      for (const Value& v : args) line += " " + v.format();
      r->action(line);
    }
    rt_.guard(*b.owner, what.c_str(), [&] { b.op.call(args); });
    ++report_.calls;
  }

  Runtime& rt_;
  Input& input_;
  Ui& ui_;
  Random random_;
  SoakReport& report_;
  std::vector<Finger> fingers_;
  std::vector<Held> keys_;
  int64_t nextFinger_ = 1;
};

}  // namespace

SoakReport runSoak(Runtime& rt, float dt, double minutes, uint64_t seed) {
  SoakReport report;
  // Declared ahead of the sink because the lambda reads it by reference and setLogSink fills it
  // only on return. While it is empty, lines go to stderr.
  LogSink previous;
  previous = setLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) {
      if (report.errors++ == 0) report.firstError = std::string(line);
    } else if (level == LogLevel::Warning) {
      ++report.warnings;
    }
    if (previous) {
      previous(level, line);
    } else {
      const char* prefix = level == LogLevel::Error     ? "error: "
                           : level == LogLevel::Warning ? "warning: "
                                                        : "";
      std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
  });
  const int loadConnection =
      rt.scenes().activeSceneChanged.connect([&](const Scene&, const Scene&) { ++report.loads; });
  {
    Bot bot(rt, seed, report);
    const long long frames =
        static_cast<long long>(std::ceil(minutes * 60.0 / dt - 1e-6));  // 2 min at 1/60 s: 7200
    // A press of Exit leaves the scene soaked; after a while elsewhere the bot goes back,
    // so the scene gets most of the run and the ways in and out are soaked too.
    const std::string home = rt.scenes().active().name;
    // With a float dt of 1/60 the quotient falls just under 600 and truncates to 599, so the 600th
    // frame in a row away from home triggers the return.
    const long long awayLimit = static_cast<long long>(10.0 / dt);
    long long away = 0;
    for (long long k = 0; k < frames; ++k) {
      bot.beforeFrame();
      rt.step(dt);
      ++report.frames;
      away = rt.scenes().active().name == home ? 0 : away + 1;
      // While another load is pending, away keeps growing and the test repeats next frame. Input
      // is released before the load so that nothing held elsewhere carries over into home.
      if (away > awayLimit && !rt.scenes().loadPending()) {
        bot.releaseAll();
        rt.scenes().load(home);
        if (Recorder* r = Recorder::of(rt)) r->action("scene-load " + home);
        away = 0;
      }
    }
    // The extra step lets the game take in the releases. It is not added to report.frames, so 7200
    // reported frames mean 7201 steps.
    bot.releaseAll();
    rt.step(dt);
  }
  rt.scenes().activeSceneChanged.disconnect(loadConnection);
  report.peakKb = peakResidentKb();
  setLogSink(std::move(previous));
  return report;
}

void printSoakReport(std::ostream& out, const SoakReport& r) {
  // Adding 512 rounds to the nearest megabyte: 1535 KB prints as 1, 1536 KB as 2.
  out << "soak: " << r.frames << " frames, " << r.errors << " errors, " << r.warnings << " warnings; "
      << r.touches << " touches, " << r.keys << " keys, " << r.presses << " presses, " << r.calls
      << " calls, " << r.loads << " scene loads; peak memory " << (r.peakKb + 512) / 1024 << " MB\n";
  if (r.errors > 0) out << "soak: first error: " << r.firstError << "\n";
}

}  // namespace yolka

#pragma once
// Records a session as it is played: every frame's input as the input module
// consumed it, the frame time and screen size, the console lines that act on
// the world (typed, scripted, or a bot's), and a checksum of the world every
// few frames. Installed as the runtime's Recorder service, so the console and
// the bots tell it what they did.
//
//   Recorder recorder(rt, start);   // after the stored keys are open, before the scene loads
//   ...                             // play
//   recorder.save(path, error);     // the session so far

#include <string>
#include <string_view>
#include <vector>

#include "app/Recording.h"
#include "engine/core/System.h"
#include "engine/input/Input.h"

namespace yolka {

class Runtime;

class Recorder final : public Input::Tap, public System {
 public:
  // start holds the seed, scene, layouts, language and stored keys the session starts from.
  Recorder(Runtime& rt, const Recording& start);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  static Recorder* of(Runtime& rt);

  // A console line that acts on the world (set, call, press, load ...); lines that
  // only read, and those that feed the input module (key, touch), are left out.
  void consoleLine(std::string_view line);
  // A bot's action in the console's words, always kept.
  void action(std::string_view line);

  int64_t frames() const;
  // The whole session so far, with its last `markSeconds` marked for watching;
  // final adds how it ended (the where line and the stored keys) for a replay to compare.
  std::string text(double markSeconds, bool final, const std::string& where, const PrefStore* prefs) const;
  // Writes the session so far; false with the reason in error.
  bool save(const std::string& path, std::string& error, double markSeconds = 0.0) const;

  // Whether a console command changes the world (and so goes into a recording).
  static bool actsOnWorld(std::string_view command);

 private:
  void frameInput(const std::vector<Input::RawEvent>& events, const std::string& text) override;
  void afterUpdate() override { inFrame_ = false; }
  void open(int64_t index);

  Runtime& rt_;
  RecordingText text_;
  int64_t startFrame_ = 0;
  int64_t open_ = 0;  // the frame whose lines the text ends with
  bool inFrame_ = false;
  float dt_ = -1.0f;
  glm::vec2 screen_{-1.0f};
  bool rendering_ = true;
  std::string flyMove_ = "0,0,0", flyLook_ = "0,0", flyFast_ = "false";
  struct Stamp {
    int64_t frame;
    double time;
  };
  std::vector<Stamp> stamps_;  // unscaled time at each check, to find where the last minutes begin
};

}  // namespace yolka

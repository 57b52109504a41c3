#pragma once
// A recorded session: where it started (seed, scene, stored keys) and, frame by
// frame, what the game consumed (the frame time, the screen size, raw input
// events, typed text, console lines that act on the world), with a checksum of
// the world's transforms every few frames so a replay that drifts says where.
//
// The file is text, one item a line, so a diff shows what two sessions did
// differently:
//
//   yrec 1
//   seed 3
//   scene "1"
//   pref int sl 2
//   begin
//   @ 1
//   dt 0.016666668
//   screen 1280 720
//   @ 12
//   k W 1                      # a key went down
//   td 1 640 200               # a finger (raw id, x, y)
//   before "set /A@B.c 1"      # a console line run before the frame
//   check 60 9f3c0e1a27b4d5c6  # the world after frame 60
//   end 600
//   where "at 0,1.8,0 yaw 0  # /Player"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"

namespace yolka {

class Runtime;

struct Recording {
  static constexpr int kVersion = 1;
  // A checksum of the world every this many frames.
  static constexpr int64_t kCheckEvery = 30;

  struct Frame {
    int64_t index = 0;        // 1 is the first frame after the start
    std::optional<float> dt;  // from this frame on
    std::optional<glm::vec2> screen;
    std::optional<bool> rendering;
    std::vector<Input::RawEvent> events;
    std::string text;
    std::vector<std::string> before;  // console lines run between the previous frame and this one
    std::vector<std::string> during;  // console lines run inside this frame, after the input
  };
  struct Check {
    int64_t frame;  // the world as that frame left it
    uint64_t sum;
  };

  uint64_t seed = 1;
  std::string scene;    // as --scene took it; empty: the menu
  std::string layouts;  // --layouts, when given
  std::string lang;     // --lang, when given
  std::string adverts;  // "local": the window's stand-in adverts (they stop the game's time); empty: headless
  float maxDeltaTime = 0.0f;                                     // 0: the runtime's default
  std::vector<std::pair<std::string, PrefStore::Stored>> prefs;  // the stored keys at the start
  std::vector<Frame> frames;                                     // only frames that carry something, in order
  std::vector<Check> checks;
  int64_t end = 0;   // frames recorded
  int64_t mark = 0;  // a frame worth starting to watch from (the last two minutes); 0: the start
  // How the recorded run ended, for the replay to compare against.
  std::string where;
  std::vector<std::pair<std::string, PrefStore::Stored>> finalPrefs;
  bool hasFinal = false;
};

// Builds a recording's text as the session goes, a line at a time: a recorder
// keeps hours of play in a few megabytes this way.
class RecordingText {
 public:
  void header(const Recording& start);  // yrec, seed, scene ... begin
  void frame(int64_t index);            // "@ N": what follows belongs to frame N
  void dt(float seconds);
  void screen(glm::vec2 size);
  void rendering(bool on);
  void event(const Input::RawEvent& e);
  void text(std::string_view typed);
  void before(std::string_view consoleLine);
  void during(std::string_view consoleLine);
  void check(int64_t frame, uint64_t sum);
  // mark (when > 0), end, and how the run ended when final.
  void footer(const Recording& end);
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// Writes r; false with the reason in error when the file cannot be written.
bool writeRecording(const Recording& r, const std::string& path, std::string& error);
std::string recordingText(const Recording& r);
// Writes text (a whole recording) to path; false with the reason in error.
bool writeRecordingText(const std::string& text, const std::string& path, std::string& error);
// Reads a recording; nullopt with "FILE:LINE: what" in error for a truncated,
// foreign or newer file.
std::optional<Recording> readRecording(const std::string& path, std::string& error);
std::optional<Recording> readRecording(std::istream& in, const std::string& name, std::string& error);

// A checksum of every active object's world position and rotation, in creation order.
uint64_t worldChecksum(const Runtime& rt);

// The stored keys as a recording holds them, sorted by key.
std::vector<std::pair<std::string, PrefStore::Stored>> storedKeys(const PrefStore& prefs);

}  // namespace yolka

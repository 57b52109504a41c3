/*
 * Defines the text form of a recording, both ways. RecordingText writes it line by line, Reader
 * parses it back into a Recording, and recordingText turns a whole Recording into text through the
 * same writer. The text runs in a fixed order: version line, header up to "begin", frames opened
 * by "@", then "end" and the final state. Writer and reader share no table of line kinds, so a new
 * kind has to be added to both. worldChecksum gives the sum that check lines carry.
 */
#include "app/Recording.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/ParseNumber.h"
#include "engine/core/Runtime.h"

namespace yolka {
namespace {

using Kind = Input::RawKind;

// Floats as the shortest text that reads back to the same bits (and keeps -0).
std::string num(float x) {
  // The longest shortest-form float takes about 15 characters, so to_chars cannot run out of room
  // and ec needs no test.
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, p);
}

// Newlines and carriage returns have to be escaped because the reader takes the file line by line:
// a raw one would cut the string in two. Quotes and backslashes get a backslash in front, so a"b
// becomes "a\"b". Other bytes, UTF-8 included, pass unchanged.
std::string quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
      case '\\':
        out += '\\';
        out += c;
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

// Words of a line; a quoted word loses its quotes and escapes. False on an open quote.
bool words(std::string_view line, std::vector<std::string>& out) {
  // The vector is reused from line to line, so the words of the last line go first.
  out.clear();
  size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
    if (k >= line.size()) break;
    std::string w;
    // A quoted word may be empty and still counts as a word, which keeps the word counts right for
    // empty values. It ends at its closing quote even when no space follows.
    if (line[k] == '"') {
      ++k;
      bool closed = false;
      while (k < line.size()) {
        const char c = line[k++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && k < line.size()) {
          const char e = line[k++];
          // An escape other than n, r or t stands for the character itself, which covers the quote
          // and the backslash.
          w += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        } else {
          w += c;
        }
      }
      if (!closed) return false;
    } else {
      while (k < line.size() && line[k] != ' ' && line[k] != '\t') w += line[k++];
    }
    out.push_back(std::move(w));
  }
  return true;
}

// The type is written out because the value alone does not tell it: the float 1 and the int 1 both
// print as 1. The same layout serves "pref" and "final" lines, so pref() reads both.
std::string prefLine(const char* verb, const std::string& key, const PrefStore::Stored& v) {
  std::string out = verb;
  if (auto* i = std::get_if<int32_t>(&v))
    out += " int " + quote(key) + " " + std::to_string(*i);
  else if (auto* f = std::get_if<float>(&v))
    out += " float " + quote(key) + " " + num(*f);
  else
    out += " string " + quote(key) + " " + quote(std::get<std::string>(v));
  return out;
}

// The word order here is the contract with Reader::frameLine. Pressing button 0 at 100, 200 gives
// "mb 0 1 100 200": code, down flag, then the point.
std::string eventLine(const Input::RawEvent& e) {
  const std::string id = std::to_string(e.id);
  const std::string at = num(e.position.x) + " " + num(e.position.y);
  switch (e.kind) {
    case Kind::TouchDown:
      return "td " + id + " " + at;
    case Kind::TouchMove:
      return "tm " + id + " " + at;
    case Kind::TouchUp:
      return "tu " + id + " " + at;
    case Kind::TouchCancel:
      return "tc " + id;
    case Kind::MouseMove:
      return "mm " + at;
    case Kind::MouseButton:
      return "mb " + std::to_string(e.code) + " " + (e.down ? "1 " : "0 ") + at;
    case Kind::Wheel:
      return "mw " + num(e.value);
    case Kind::MouseLook:
      return "ml " + at;
    case Kind::Key: {
      // By name, so a recording outlives a renumbering of the keys.
      const std::string_view name = keyName(static_cast<Key>(e.code));
      return "k " + (name.empty() ? std::to_string(e.code) : std::string(name)) + (e.down ? " 1" : " 0");
    }
    case Kind::PadAdded:
      return "pa " + id + " " + quote(e.name);
    case Kind::PadRemoved:
      return "pr " + id;
    case Kind::PadButton:
      return "pb " + id + " " + std::to_string(e.code) + (e.down ? " 1" : " 0");
    case Kind::PadAxis:
      return "px " + id + " " + std::to_string(e.code) + " " + num(e.value);
    case Kind::Focus:
      return std::string("focus ") + (e.down ? "1" : "0");
    case Kind::ReleaseAll:
      return "release";
  }
  return "release";
}

// Reads one recording from a stream. It keeps references to the stream and the error text, so both
// must outlive it, and w_ holds the words of the current line only.
class Reader {
 public:
  Reader(std::istream& in, std::string name, std::string& error)
      : in_(in), name_(std::move(name)), error_(error) {}

  // A small state machine: header lines until "begin", frame lines until "end", then only "where"
  // and "final". The first bad line ends it with nullopt and the reason in error_.
  std::optional<Recording> read() {
    Recording r;
    if (!next() || w_.size() != 2 || w_[0] != "yrec")
      return fail("not a Yolka recording (the first line is not \"yrec VERSION\")");
    int version = 0;
    if (!parseWhole(w_[1], version)) return fail("bad version " + w_[1]);
    // Tested before the rest is read, so a newer file gets this message and not a complaint about
    // some line kind it has added.
    if (version > Recording::kVersion)
      return fail("recording version " + w_[1] + " is newer than this game reads (" +
                  std::to_string(Recording::kVersion) + "); replay it with the build that made it");
    if (version < 1) return fail("bad version " + w_[1]);
    bool begun = false, ended = false;
    Recording::Frame* frame = nullptr;
    while (next()) {
      // Blank lines and lines holding only a comment leave no words and are skipped.
      if (w_.empty()) continue;
      const std::string& v = w_[0];
      if (!begun) {
        // A known word with a bad value falls through to the header error at the end of this
        // block.
        if (v == "seed" && w_.size() == 2 && parseWhole(w_[1], r.seed)) continue;
        if (v == "scene" && w_.size() == 2) {
          r.scene = w_[1];
          continue;
        }
        if (v == "layouts" && w_.size() == 2) {
          r.layouts = w_[1];
          continue;
        }
        if (v == "lang" && w_.size() == 2) {
          r.lang = w_[1];
          continue;
        }
        if (v == "ads" && w_.size() == 2 && w_[1] == "local") {
          r.adverts = w_[1];
          continue;
        }
        if (v == "maxdt" && w_.size() == 2 && number(w_[1], r.maxDeltaTime)) continue;
        if (v == "pref") {
          auto p = pref();
          if (!p) return std::nullopt;
          r.prefs.push_back(std::move(*p));
          continue;
        }
        if (v == "begin" && w_.size() == 1) {
          begun = true;
          continue;
        }
        return fail("unknown header line (seed, scene, layouts, lang, ads, maxdt, pref or begin)");
      }
      if (ended) {
        if (v == "where" && w_.size() == 2) {
          r.where = w_[1];
          r.hasFinal = true;
          continue;
        }
        if (v == "final") {
          auto p = pref();
          if (!p) return std::nullopt;
          r.finalPrefs.push_back(std::move(*p));
          continue;
        }
        return fail("only where and final lines follow end");
      }
      if (v == "@") {
        int64_t index = 0;
        if (w_.size() != 2 || !parseWhole(w_[1], index)) return fail("@ takes a frame number");
        const int64_t last = r.frames.empty() ? 0 : r.frames.back().index;
        // Indexes must rise strictly, starting at 1 or above since last is 0 at first: after "@ 5"
        // a second "@ 5" is refused and "@ 9" is fine. Gaps are frames in which nothing was
        // recorded.
        if (index <= last) return fail("frame " + w_[1] + " comes after frame " + std::to_string(last));
        r.frames.push_back({});
        // Fetched again after each push_back, because growing the vector can move the frames and
        // leave an old pointer dangling.
        frame = &r.frames.back();
        frame->index = index;
        continue;
      }
      // A check belongs to no open frame and leaves frame as it is, so it may stand before the
      // first "@" or between a frame's own lines.
      if (v == "check") {
        Recording::Check c{};
        if (w_.size() != 3 || !parseWhole(w_[1], c.frame) || !hex(w_[2], c.sum))
          return fail("check takes a frame and a hexadecimal sum");
        r.checks.push_back(c);
        continue;
      }
      if (v == "mark") {
        if (w_.size() != 2 || !parseWhole(w_[1], r.mark) || r.mark < 0) return fail("mark takes a frame");
        continue;
      }
      if (v == "end") {
        if (w_.size() != 2 || !parseWhole(w_[1], r.end) || r.end < 0) return fail("end takes a frame count");
        // A frame past the end holds only the lines run after the last one.
        if (!r.frames.empty() && r.frames.back().index > r.end + 1)
          return fail("end " + w_[1] + " comes before the last frame");
        ended = true;
        continue;
      }
      if (!frame) return fail("a frame's line before the first \"@ FRAME\"");
      if (!frameLine(*frame)) return std::nullopt;
    }
    // A file whose writing broke off has no "end", so it is refused here, not taken for a shorter
    // session.
    if (!begun || !ended)
      return fail("the recording is cut short (no " + std::string(begun ? "end" : "begin") + " line)");
    return r;
  }

 private:
  // Puts the words of the next line into w_, without its comment; false at the end of the stream.
  // number_ counts blank lines too, so errors name the real line.
  bool next() {
    std::string line;
    if (!std::getline(in_, line)) return false;
    ++number_;
    // getline leaves the carriage return of a file with Windows line ends, and it would stick to
    // the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A comment: "#" at the start or after a space, outside quotes.
    bool quoted = false;
    for (size_t k = 0; k < line.size(); ++k) {
      // Steps over an escaped character, so the quote in \" does not end the string and a # after
      // it stays text.
      if (line[k] == '\\' && quoted) {
        ++k;
      } else if (line[k] == '"') {
        quoted = !quoted;
      } else if (!quoted && line[k] == '#' && (k == 0 || line[k - 1] == ' ')) {
        line.resize(k);
        break;
      }
    }
    if (!words(line, w_)) {
      fail("an unterminated string");
      w_ = {"?"};  // read() then stops at the unknown line's error
    }
    return true;
  }

  std::nullopt_t fail(const std::string& what) {
    // Only the first reason is kept. After an unterminated string the caller fails again on the
    // "?" word, and that vaguer text must not replace the real one.
    if (error_.empty()) error_ = name_ + ":" + std::to_string(number_) + ": " + what;
    return std::nullopt;
  }

  // Refuses "nan" and "inf", which from_chars accepts, and a value such as 1e39 that fits a double
  // but not a float.
  static bool number(const std::string& s, float& out) {
    double d = 0;
    if (!parseWhole(s, d) || !std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return std::isfinite(out);
  }
  // The point has to be the last two words, so this also checks the length: "td 1 100 200" has
  // four words and is read with from = 2.
  bool point(size_t from, glm::vec2& out) const {
    return w_.size() == from + 2 && number(w_[from], out.x) && number(w_[from + 1], out.y);
  }
  // The whole word must be hexadecimal digits without 0x, and a sum beyond 64 bits is refused.
  static bool hex(const std::string& s, uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return ec == std::errc() && p == s.data() + s.size();
  }
  static bool flag(const std::string& s, bool& out) {
    if (s != "0" && s != "1") return false;
    out = s == "1";
    return true;
  }

  // Expects type, key and value after the first word. Keys with spaces are quoted and so still
  // count as one word.
  std::optional<std::pair<std::string, PrefStore::Stored>> pref() {
    if (w_.size() != 4) return fail("pref takes int|float|string KEY VALUE");
    if (w_[1] == "int") {
      int32_t i = 0;
      if (!parseWhole(w_[3], i)) return fail("not a 32-bit integer: " + w_[3]);
      return std::pair{w_[2], PrefStore::Stored(i)};
    }
    if (w_[1] == "float") {
      float f = 0;
      if (!number(w_[3], f)) return fail("not a float: " + w_[3]);
      return std::pair{w_[2], PrefStore::Stored(f)};
    }
    if (w_[1] == "string") return std::pair{w_[2], PrefStore::Stored(w_[3])};
    return fail("a stored key is int, float or string, not " + w_[1]);
  }

  // Adds the line in w_ to the open frame. dt, screen and render replace an earlier value in the
  // same frame; events, console lines and text are added to what is there, so their order in the
  // file counts.
  bool frameLine(Recording::Frame& f) {
    const std::string& v = w_[0];
    Input::RawEvent e;
    // Pushes e as it stands at the call, so its fields must be filled before ok() runs.
    auto ok = [&] {
      f.events.push_back(e);
      return true;
    };
    auto bad = [&](const char* usage) {
      fail(std::string("bad line; ") + usage);
      return false;
    };
    if (v == "dt") {
      float dt = 0;
      // Zero is allowed here, unlike for --dt.
      if (w_.size() != 2 || !number(w_[1], dt) || dt < 0.0f || dt > 1.0f)
        return bad("dt takes seconds in [0, 1]");
      f.dt = dt;
      return true;
    }
    if (v == "screen") {
      glm::vec2 s;
      if (!point(1, s) || !(s.x > 0.0f) || !(s.y > 0.0f)) return bad("screen takes a width and a height");
      f.screen = s;
      return true;
    }
    if (v == "render") {
      bool on = false;
      if (w_.size() != 2 || !flag(w_[1], on)) return bad("render takes 0 or 1");
      f.rendering = on;
      return true;
    }
    if (v == "text") {
      if (w_.size() != 2) return bad("text takes one string");
      f.text += w_[1];
      return true;
    }
    if (v == "before" || v == "during") {
      if (w_.size() != 2) return bad("before and during take one console line");
      (v == "before" ? f.before : f.during).push_back(w_[1]);
      return true;
    }
    if (v == "td" || v == "tm" || v == "tu") {
      e.kind = v == "td" ? Kind::TouchDown : v == "tm" ? Kind::TouchMove : Kind::TouchUp;
      if (w_.size() != 4 || !parseWhole(w_[1], e.id) || !point(2, e.position))
        return bad("td, tm and tu take a finger id and a point");
      return ok();
    }
    if (v == "tc") {
      e.kind = Kind::TouchCancel;
      if (w_.size() != 2 || !parseWhole(w_[1], e.id)) return bad("tc takes a finger id");
      return ok();
    }
    if (v == "mm" || v == "ml") {
      e.kind = v == "mm" ? Kind::MouseMove : Kind::MouseLook;
      if (!point(1, e.position)) return bad("mm and ml take a point");
      return ok();
    }
    if (v == "mb") {
      e.kind = Kind::MouseButton;
      // The size is tested first, as w_ must not be indexed past its end; the same holds for the
      // other line kinds.
      if (w_.size() != 5 || !parseWhole(w_[1], e.code) || e.code < 0 || e.code > 2 || !flag(w_[2], e.down) ||
          !point(3, e.position))
        return bad("mb takes a button 0-2, 0 or 1, and a point");
      return ok();
    }
    if (v == "mw") {
      e.kind = Kind::Wheel;
      if (w_.size() != 2 || !number(w_[1], e.value)) return bad("mw takes a number");
      return ok();
    }
    if (v == "k") {
      e.kind = Kind::Key;
      // keyFromName is called only when the line has three words; otherwise the empty optional
      // leads to the usage error.
      std::optional<Key> key = w_.size() == 3 ? keyFromName(w_[1]) : std::nullopt;
      if (!key || !flag(w_[2], e.down)) return bad("k takes a key name and 0 or 1");
      e.code = static_cast<int>(*key);
      return ok();
    }
    if (v == "pa") {
      e.kind = Kind::PadAdded;
      if (w_.size() != 3 || !parseWhole(w_[1], e.id)) return bad("pa takes an id and a name");
      e.name = w_[2];
      return ok();
    }
    if (v == "pr") {
      e.kind = Kind::PadRemoved;
      if (w_.size() != 2 || !parseWhole(w_[1], e.id)) return bad("pr takes an id");
      return ok();
    }
    if (v == "pb") {
      e.kind = Kind::PadButton;
      // The code is held below Count, so whoever uses it as a button index gets one in range.
      if (w_.size() != 4 || !parseWhole(w_[1], e.id) || !parseWhole(w_[2], e.code) || e.code < 0 ||
          e.code >= static_cast<int>(GamepadButton::Count) || !flag(w_[3], e.down))
        return bad("pb takes an id, a button and 0 or 1");
      return ok();
    }
    if (v == "px") {
      e.kind = Kind::PadAxis;
      if (w_.size() != 4 || !parseWhole(w_[1], e.id) || !parseWhole(w_[2], e.code) || e.code < 0 ||
          e.code >= static_cast<int>(GamepadAxis::Count) || !number(w_[3], e.value))
        return bad("px takes an id, an axis and a value");
      return ok();
    }
    if (v == "focus") {
      e.kind = Kind::Focus;
      if (w_.size() != 2 || !flag(w_[1], e.down)) return bad("focus takes 0 or 1");
      return ok();
    }
    if (v == "release" && w_.size() == 1) {
      e.kind = Kind::ReleaseAll;
      return ok();
    }
    return bad("unknown frame line");
  }

  std::istream& in_;
  std::string name_;
  std::string& error_;
  std::vector<std::string> w_;
  int number_ = 0;
};

// Carries on from the sum passed in, so the order of the calls counts as well as the data.
uint64_t mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t k = 0; k < n; ++k) h = (h ^ p[k]) * 1099511628211ull;  // FNV-1a
  return h;
}

}  // namespace

// Empty or unset values are left out, and the reader then keeps the defaults of Recording. Seed
// and scene are always written.
void RecordingText::header(const Recording& r) {
  text_ += "yrec " + std::to_string(Recording::kVersion) + "\n";
  text_ += "seed " + std::to_string(r.seed) + "\n";
  text_ += "scene " + quote(r.scene) + "\n";
  if (!r.layouts.empty()) text_ += "layouts " + quote(r.layouts) + "\n";
  if (!r.lang.empty()) text_ += "lang " + quote(r.lang) + "\n";
  if (!r.adverts.empty()) text_ += "ads " + r.adverts + "\n";
  if (r.maxDeltaTime > 0.0f) text_ += "maxdt " + num(r.maxDeltaTime) + "\n";
  for (const auto& [key, value] : r.prefs) text_ += prefLine("pref", key, value) + "\n";
  text_ += "begin\n";
}
void RecordingText::frame(int64_t index) {
  text_ += "@ " + std::to_string(index) + "\n";
}
void RecordingText::dt(float seconds) {
  text_ += "dt " + num(seconds) + "\n";
}
void RecordingText::screen(glm::vec2 s) {
  text_ += "screen " + num(s.x) + " " + num(s.y) + "\n";
}
void RecordingText::rendering(bool on) {
  text_ += on ? "render 1\n" : "render 0\n";
}
void RecordingText::event(const Input::RawEvent& e) {
  text_ += eventLine(e) + "\n";
}
void RecordingText::text(std::string_view typed) {
  text_ += "text " + quote(typed) + "\n";
}
void RecordingText::before(std::string_view line) {
  text_ += "before " + quote(line) + "\n";
}
void RecordingText::during(std::string_view line) {
  text_ += "during " + quote(line) + "\n";
}
void RecordingText::check(int64_t frame, uint64_t sum) {
  char hex[20];
  // Sixteen digits and the closing zero take 17 of the 20 bytes.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sum));
  text_ += "check " + std::to_string(frame) + " " + hex + "\n";
}
// "mark" has to come before "end", after which the reader takes only "where" and "final". "where"
// is written even when empty, because reading it is what sets hasFinal again.
void RecordingText::footer(const Recording& r) {
  if (r.mark > 0) text_ += "mark " + std::to_string(r.mark) + "\n";
  text_ += "end " + std::to_string(r.end) + "\n";
  if (r.hasFinal) {
    text_ += "where " + quote(r.where) + "\n";
    for (const auto& [key, value] : r.finalPrefs) text_ += prefLine("final", key, value) + "\n";
  }
}

std::string recordingText(const Recording& r) {
  RecordingText t;
  t.header(r);
  size_t check = 0;
  // Writes the checks of frames before the given one. The cursor only moves forward, so r.checks
  // must be in frame order. A check of frame 60 lands after the lines of frame 60 and before "@
  // 61".
  auto checksBefore = [&](int64_t frame) {
    for (; check < r.checks.size() && r.checks[check].frame < frame; ++check)
      t.check(r.checks[check].frame, r.checks[check].sum);
  };
  for (const Recording::Frame& f : r.frames) {
    checksBefore(f.index);
    t.frame(f.index);
    if (f.dt) t.dt(*f.dt);
    if (f.screen) t.screen(*f.screen);
    if (f.rendering) t.rendering(*f.rendering);
    // The kinds are kept in separate lists, so a frame comes out in this fixed order even if its
    // lines were mixed in the file it was read from.
    for (const std::string& l : f.before) t.before(l);
    for (const Input::RawEvent& e : f.events) t.event(e);
    if (!f.text.empty()) t.text(f.text);
    for (const std::string& l : f.during) t.during(l);
  }
  // Flushes the checks left over after the last frame; they would be refused after "end".
  checksBefore(INT64_MAX);
  t.footer(r);
  return t.str();
}

bool writeRecordingText(const std::string& text, const std::string& path, std::string& error) {
  // Binary mode keeps the newlines as written on every platform; an existing file is replaced.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  out << text;
  // Pushes the buffered text out now, so that a full disk shows in the stream state tested next
  // and not unseen in the destructor.
  out.flush();
  if (!out) {
    error = "writing " + path + " failed: " + std::strerror(errno);
    return false;
  }
  return true;
}

bool writeRecording(const Recording& r, const std::string& path, std::string& error) {
  return writeRecordingText(recordingText(r), path, error);
}

std::optional<Recording> readRecording(std::istream& in, const std::string& name, std::string& error) {
  // Reader keeps the first error it finds, so a text left from an earlier call would hide the new
  // one.
  error.clear();
  return Reader(in, name, error).read();
}

std::optional<Recording> readRecording(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return readRecording(in, path, error);
}

// Sums position and rotation of the active objects, bit for bit, in the order of rt.objects(). The
// smallest drift in a float changes it, and so does the same set of objects in another order.
// Scale and component fields are not covered.
uint64_t worldChecksum(const Runtime& rt) {
  uint64_t h = 14695981039346656037ull;
  for (const auto& o : rt.objects()) {
    if (!o->activeInHierarchy()) continue;
    const glm::vec3 p = o->transform().position();
    const glm::quat q = o->transform().rotation();
    // Seven floats in a row have no padding between them, so no stray bytes get into the sum.
    const float v[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    h = mix(h, v, sizeof v);
  }
  return h;
}

// Copies the keys out, so the result does not change when the store is written to later.
std::vector<std::pair<std::string, PrefStore::Stored>> storedKeys(const PrefStore& prefs) {
  return {prefs.all().begin(), prefs.all().end()};
}

}  // namespace yolka

#pragma once
// The console: one command per line, "#" starts a comment. The same commands
// run from a script in the headless runner, from standard input, and from the
// desktop game's console overlay.

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldPath.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"

namespace yolka {

// What a TARGET in a command names: an object, and maybe one of its components.
using ConsoleTarget = FieldTarget;

// A stored value as the console prints it: 3, 0.25, "text".
std::string storedText(const PrefStore::Stored& value);

class Console {
 public:
  enum class Status { Ok, Error, ExpectFailed, Quit };
  using Args = std::span<const std::string>;
  // A command prints to out; it reports a bad line by returning an error text.
  using Handler = std::function<std::optional<std::string>(Console& console, Args args, std::ostream& out)>;

  Console(Runtime& rt, PrefStore& prefs);

  // Steps the game n frames; scripts' wait and frames use it. Without one, they are refused.
  void setStepper(std::function<void(int frames)> step, float frameTime);

  // Runs one line. Errors and failed expectations are written to err.
  Status execute(std::string_view line, std::ostream& out, std::ostream& err);
  // Runs lines until the end or the first bad line; failed expectations do not stop it.
  // Returns Ok, Error (a bad line) or ExpectFailed (all lines ran, some expectation failed).
  Status runScript(std::istream& in, std::ostream& out, std::ostream& err);

  // Asked after each script line; true ends the script (the game asked to quit).
  void setStopCheck(std::function<bool()> stop) { stop_ = std::move(stop); }

  // Told every line that ran without an error (a session recorder keeps those that act, the
  // layout saver the fields they set).
  void addLineObserver(std::function<void(std::string_view line)> ran) { ran_.push_back(std::move(ran)); }

  // Other modules add their commands (press, touch, key, trigger ...).
  void addCommand(std::string name, std::string usage, Handler handler);

  Runtime& runtime() { return rt_; }
  PrefStore& prefs() { return prefs_; }

  // Helpers commands share.
  static std::vector<std::string> tokenize(std::string_view line, std::string& error);
  std::optional<ConsoleTarget> resolveTarget(std::string_view text, std::string& error) const;
  // Resolves "TARGET.FIELD.SUB" and reads the value.
  std::optional<Value> read(std::string_view targetAndField, std::string& error) const;
  // A literal, or an object reference written as a target ("/A/B", "#tag", "@Type", "null").
  std::optional<Value> parseValue(std::string_view text, std::string& error) const;
  void steps(int frames);

 private:
  struct Command {
    std::string usage;
    Handler handler;
  };
  void addBuiltins();

  Runtime& rt_;
  PrefStore& prefs_;
  std::map<std::string, Command, std::less<>> commands_;
  std::function<void(int)> step_;
  std::function<bool()> stop_;
  std::vector<std::function<void(std::string_view)>> ran_;
  float frameTime_ = 1.0f / 60.0f;
  bool expectFailed_ = false;
};

}  // namespace yolka

/*
 * Runs text commands against a live Runtime and its PrefStore, a single line through execute or a
 * whole stream through runScript. execute splits the line into tokens, looks the first up in the
 * table addCommand fills, and hands the rest to that handler, which returns an error text or
 * nothing. Handlers reach objects by resolving target and field text, and the dump helpers walk
 * them with reflection visitors to write JSON. A failed expect travels through expectFailed_
 * rather than as an error, so a script can go on past it. wait and frames refuse to run until
 * setStepper has supplied a step function.
 */
#include "app/Console.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include "app/ParseNumber.h"
#include "engine/core/FieldPath.h"
#include "engine/core/Reflect.h"
#include "engine/prefs/PrefStore.h"

namespace yolka {
namespace {

// ------------------------------------------------------------ dump

void jsonString(std::ostream& out, std::string_view s) {
  out << '"';
  for (char c : s) {
    switch (c) {
      case '"':
        out << "\\\"";
        break;
      case '\\':
        out << "\\\\";
        break;
      case '\n':
        out << "\\n";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out << buf;
        } else {
          out << c;
        }
    }
  }
  out << '"';
}

// Strings are escaped, vectors become arrays of v.size numbers, and an object reference becomes
// its text v.s or null when it points at nothing. The remaining kinds are written as format()
// gives them, without quotes, so a new kind whose text is not valid JSON needs its own case.
void jsonValue(std::ostream& out, const Value& v) {
  switch (v.kind) {
    case Value::Kind::String:
      jsonString(out, v.s);
      break;
    case Value::Kind::Vector:
      out << '[';
      for (int k = 0; k < v.size; ++k) out << (k ? "," : "") << formatFloat(v.v[k]);
      out << ']';
      break;
    case Value::Kind::Object:
      if (v.obj)
        jsonString(out, v.s);
      else
        out << "null";
      break;
    default:
      out << v.format();
  }
}

// Writes the members of one JSON object as a component's reflect call reports them. The caller
// writes the braces around it. first_ belongs to one object, so each nested object needs a visitor
// of its own; sharing one would put a comma right after the inner opening brace.
class DumpVisitor final : public Visitor {
 public:
  explicit DumpVisitor(std::ostream& out) : out_(out) {}

  void visitField(std::string_view n, const FieldRef& f) override {
    key(n);
    jsonValue(out_, f.get());
  }
  void visitProperty(std::string_view n, const Property& p) override {
    key(n);
    jsonValue(out_, p.get());
  }
  void visitNested(std::string_view n, const Nested& x) override {
    key(n);
    out_ << '{';
    DumpVisitor inner(out_);
    x.reflect(x.object, inner);
    out_ << '}';
  }
  // The commas are written here by index, because ElementDump keeps no state between elements. A
  // list of three gives two commas, an empty one gives [].
  void visitList(std::string_view n, const ListRef& l) override {
    key(n);
    out_ << '[';
    for (size_t k = 0; k < l.size; ++k) {
      if (k) out_ << ',';
      ElementDump e(out_);
      l.element(e, k, "item");
    }
    out_ << ']';
  }

 private:
  // Array elements have no key in JSON, so this visitor drops the name it is given (the "item"
  // passed above) and writes the bare value. A nested element goes back to DumpVisitor, since its
  // own members do need keys.
  class ElementDump final : public Visitor {
   public:
    explicit ElementDump(std::ostream& out) : out_(out) {}
    void visitField(std::string_view, const FieldRef& f) override { jsonValue(out_, f.get()); }
    void visitProperty(std::string_view, const Property& p) override { jsonValue(out_, p.get()); }
    void visitNested(std::string_view, const Nested& x) override {
      out_ << '{';
      DumpVisitor inner(out_);
      x.reflect(x.object, inner);
      out_ << '}';
    }

   private:
    std::ostream& out_;
  };

  // Starts a member: the separating comma for all but the first one, then the quoted name and a
  // colon. Call it exactly once before each value.
  void key(std::string_view n) {
    if (!first_) out_ << ',';
    first_ = false;
    jsonString(out_, n);
    out_ << ':';
  }
  std::ostream& out_;
  bool first_ = true;
};

// Writes the object and, by recursion, its whole subtree. Inactive objects are included; "active"
// is the object's own flag, whatever its parents' state.
void dumpObject(std::ostream& out, GameObject& o) {
  out << "{\"name\":";
  jsonString(out, o.name());
  out << ",\"path\":";
  jsonString(out, o.path());
  out << ",\"tag\":";
  jsonString(out, o.tag());
  out << ",\"layer\":" << o.layer() << ",\"active\":" << (o.activeSelf() ? "true" : "false")
      << ",\"components\":[";
  bool first = true;
  for (auto& c : o.components()) {
    // Skipped before the comma is written, so a component on its way out leaves no empty slot in
    // the array.
    if (c->destroying()) continue;
    if (!first) out << ',';
    first = false;
    out << "{\"type\":";
    jsonString(out, c->typeName());
    out << ",\"fields\":{";
    DumpVisitor v(out);
    c->reflect(v);
    // Lower runs first in every phase; within one order, creation order.
    out << "},\"executionOrder\":" << c->executionOrder() << "}";
  }
  out << "],\"children\":[";
  // The same flag serves the second array, so it has to be reset; otherwise an object with
  // components would begin its children with a comma.
  first = true;
  for (Transform* t : o.transform().children()) {
    if (!first) out << ',';
    first = false;
    dumpObject(out, t->gameObject());
  }
  out << "]}";
}

// One line per object, indented two spaces per level: a grandchild of the listed object starts
// after four. Components being destroyed are left out, disabled ones stay and are marked (off).
void listObject(std::ostream& out, GameObject& o, int depth) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.path();
  if (!o.activeSelf()) out << " (inactive)";
  out << " [";
  bool first = true;
  for (auto& c : o.components()) {
    if (c->destroying()) continue;
    out << (first ? "" : ", ") << c->typeName();
    if (!c->enabled()) out << " (off)";
    first = false;
  }
  out << "]\n";
  for (Transform* t : o.transform().children()) listObject(out, t->gameObject(), depth + 1);
}

std::optional<int> parseInt(std::string_view s) {
  int v = 0;
  if (!parseWhole(s, v)) return std::nullopt;
  return v;
}

// Infinity and NaN are refused here so that callers need only a sign check: NaN < 0 is false, so a
// NaN would pass the tests in wait and timescale.
std::optional<double> parseNumber(std::string_view s) {
  double v = 0;
  if (!parseWhole(s, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The most frames one wait or frames line may run.
constexpr double kMaxFrames = std::numeric_limits<int>::max();

// Lets expect name a mistyped operator in its own message, before the expected value is parsed or
// compared.
bool isOperator(std::string_view op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

}  // namespace

// ------------------------------------------------------------ console

std::string storedText(const PrefStore::Stored& value) {
  // Tries the int and float alternatives, then takes what is left as a string. std::get throws
  // std::bad_variant_access for another alternative, so a new stored type needs a branch here.
  if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) return formatFloat(*f);
  return Value::string(std::get<std::string>(value)).format();
}

Console::Console(Runtime& rt, PrefStore& prefs) : rt_(rt), prefs_(prefs) {
  addBuiltins();
}

// step advances the game by the number of frames it is given; frameTime is the length of one in
// seconds. wait divides by it, so it must be above 0 for a wait to run.
void Console::setStepper(std::function<void(int)> step, float frameTime) {
  step_ = std::move(step);
  frameTime_ = frameTime;
}

// Does nothing without a stepper. wait and frames check step_ themselves first, so that a script
// gets an error and does not carry on as if time had passed.
void Console::steps(int frames) {
  if (step_) step_(frames);
}

// Registering a name again replaces the earlier command, built-in ones included.
void Console::addCommand(std::string name, std::string usage, Handler handler) {
  commands_[std::move(name)] = Command{std::move(usage), std::move(handler)};
}

std::vector<std::string> Console::tokenize(std::string_view line, std::string& error) {
  return tokenizeLine(line, error);
}

std::optional<ConsoleTarget> Console::resolveTarget(std::string_view text, std::string& error) const {
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // free function that takes the Runtime.
  return yolka::resolveTarget(rt_, text, error);
}

// A field or property gives its current value and a list its element count, so a list of four
// reads as 4 and can be used in expect. An operation or nested object has no single value and sets
// error.
std::optional<Value> Console::read(std::string_view text, std::string& error) const {
  auto r = resolveField(rt_, text, error);
  if (!r) return std::nullopt;
  switch (r->kind) {
    case FieldSlot::Kind::Field:
      return r->field.get();
    case FieldSlot::Kind::Property:
      return r->property.get();
    case FieldSlot::Kind::List:
      return Value::integer(static_cast<int64_t>(r->list.size));
    default:
      error = std::string(text) + " is not a value (use dump to see what it holds)";
      return std::nullopt;
  }
}

std::optional<Value> Console::parseValue(std::string_view text, std::string& error) const {
  return parseFieldValue(rt_, text, error);
}

Console::Status Console::execute(std::string_view line, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto tokens = tokenize(line, error);
  if (!error.empty()) {
    err << "error: " << error << "\n";
    return Status::Error;
  }
  // A line without tokens is accepted at once; it reaches neither a handler nor the ran_
  // callbacks.
  if (tokens.empty()) return Status::Ok;
  auto it = commands_.find(tokens[0]);
  if (it == commands_.end()) {
    err << "error: unknown command '" << tokens[0] << "'; commands:";
    for (auto& [name, c] : commands_) err << " " << name;
    err << "\n";
    return Status::Error;
  }
  // Cleared before each command, because the expect handler only ever sets it. Without this, one
  // failed expect would mark the lines after it as failed too.
  expectFailed_ = false;
  // A view into tokens, not a copy, so a handler must not keep it past its return. For a command
  // alone it is empty.
  const Args args(tokens.data() + 1, tokens.size() - 1);
  std::optional<std::string> e;
  try {
    e = it->second.handler(*this, args, out);
  } catch (const std::exception& x) {
    // A getter, setter or command that throws refuses the line; the console, and the game, go on.
    err << "error: " << tokens[0] << " failed: " << x.what() << "\n";
    return Status::Error;
  } catch (...) {
    err << "error: " << tokens[0] << " failed with an unknown exception\n";
    return Status::Error;
  }
  // A returned text means the handler refused the line; the command's usage is added here, so
  // handlers need not repeat it.
  if (e) {
    err << "error: " << *e << " (usage: " << it->second.usage << ")\n";
    return Status::Error;
  }
  // Reached by each line its handler accepted, a failed expect included, but not by lines that
  // were refused or threw.
  for (auto& ran : ran_) ran(line);
  if (expectFailed_) {
    err << "expect failed: " << line << "\n";
    return Status::ExpectFailed;
  }
  return Status::Ok;
}

// An error ends the script at once, since later lines may rest on what the failed one should have
// done. A failed expect is reported and the script goes on, so one run shows them all; the result
// is then ExpectFailed even if a later stop ends the loop early.
Console::Status Console::runScript(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  bool failed = false;
  while (std::getline(in, line)) {
    ++number;
    // Errors are collected per line so that the line number can be put in front of them.
    std::ostringstream errors;
    const Status s = execute(line, out, errors);
    if (s == Status::Error) {
      err << "line " << number << ": " << errors.str();
      return Status::Error;
    }
    if (s == Status::ExpectFailed) {
      err << "line " << number << ": " << errors.str();
      failed = true;
    }
    // stop_ is asked after each line that did not end in an error, so a stop takes effect between
    // commands, not within one.
    if (s == Status::Quit || (stop_ && stop_())) break;
  }
  return failed ? Status::ExpectFailed : Status::Ok;
}

void Console::addBuiltins() {
  using R = std::optional<std::string>;

  // Prints the tokens joined by single spaces, so the original spacing between them is not kept.
  addCommand("echo", "echo TEXT", [](Console&, Args a, std::ostream& out) -> R {
    for (size_t k = 0; k < a.size(); ++k) out << (k ? " " : "") << a[k];
    out << "\n";
    return std::nullopt;
  });

  addCommand("wait", "wait SECONDS", [](Console& c, Args a, std::ostream&) -> R {
    if (a.size() != 1) return "wait takes one number of seconds";
    auto s = parseNumber(a[0]);
    if (!s || *s < 0) return "not a number of seconds: " + a[0];
    if (!c.step_) return "wait works in scripts and headless runs only";
    // Rounds up to whole frames, with a small allowance for rounding error. At a float frame time
    // of 0.02, 0.1 seconds divides to about 5.0000001; without the 1e-6 that would round up to 6
    // frames, with it to 5.
    const double frames = std::ceil(*s / c.frameTime_ - 1e-6);
    // Written as a negated <= so that NaN is refused as well. The check must come before the cast,
    // as converting a double beyond int's range is undefined.
    if (!(frames <= kMaxFrames))
      return "wait " + a[0] + " is longer than the longest wait, " + formatDouble(kMaxFrames * c.frameTime_) +
             " seconds";
    c.steps(static_cast<int>(std::max(frames, 0.0)));
    return std::nullopt;
  });

  addCommand("frames", "frames N", [](Console& c, Args a, std::ostream&) -> R {
    if (a.size() != 1) return "frames takes one count";
    auto n = parseInt(a[0]);
    if (!n || *n < 0) return "not a frame count: " + a[0];
    if (!c.step_) return "frames works in scripts and headless runs only";
    c.steps(*n);
    return std::nullopt;
  });

  addCommand("timescale", "timescale X", [](Console& c, Args a, std::ostream& out) -> R {
    if (a.size() != 1) return "timescale takes one number";
    auto x = parseNumber(a[0]);
    // Parsed as a double, then narrowed. A failure in either step and a negative number share one
    // message; 0 is accepted.
    const auto scale = x ? toFloat(*x) : std::nullopt;
    if (!scale || *scale < 0) return "a time scale is a number of 0 or more: " + a[0];
    c.rt_.setTimeScale(*scale);
    return std::nullopt;
  });

  addCommand("load", "load INDEX|NAME", [](Console& c, Args a, std::ostream&) -> R {
    if (a.size() != 1) return "load takes a build index or a scene name";
    // Text that parses as an integer is taken as a build index, anything else as a scene name, so
    // a scene named only with digits cannot be loaded by name.
    const bool ok = parseInt(a[0]) ? c.rt_.scenes().loadNow(*parseInt(a[0])) : c.rt_.scenes().loadNow(a[0]);
    if (!ok) return "no such scene: " + a[0];
    return std::nullopt;
  });

  addCommand("where", "where", [](Console& c, Args a, std::ostream& out) -> R {
    if (!a.empty()) return "where takes nothing";
    // The free camera a designer flies, else the player's root, else the main camera.
    GameObject* o = nullptr;
    if (Component* fly = c.rt_.findComponentByType("FreeCamera", false)) o = &fly->gameObject();
    if (!o) o = c.rt_.findWithTag("cont");
    if (!o) o = c.rt_.findWithTag("MainCamera");
    if (!o) return "this scene has no free camera, no player (#cont) and no main camera";
    // Centimetres and tenths of a degree: what a layout line needs, in the form it takes.
    auto round = [](float x, float step) { return formatFloat(std::round(x / step) * step + 0.0f); };
    const glm::vec3 p = o->transform().position();
    // fmod keeps the sign of its input, so negative angles are shifted up by a turn: -90 becomes
    // 270, and 725 becomes 5.
    float yaw = std::fmod(o->transform().eulerAngles().y, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    out << "at " << round(p.x, 0.01f) << "," << round(p.y, 0.01f) << "," << round(p.z, 0.01f) << " yaw "
        << round(yaw, 0.1f) << "  # " << o->path() << "\n";
    return std::nullopt;
  });

  addCommand("ls", "ls [PATH]", [](Console& c, Args a, std::ostream& out) -> R {
    if (a.size() > 1) return "ls takes at most one path";
    if (a.empty()) {
      std::vector<GameObject*> roots;
      c.rt_.rootObjects(roots);
      for (GameObject* o : roots) listObject(out, *o, 0);
      return std::nullopt;
    }
    std::string error;
    auto t = c.resolveTarget(a[0], error);
    if (!t) return error;
    listObject(out, *t->object, 0);
    return std::nullopt;
  });

  addCommand("dump", "dump [PATH]", [](Console& c, Args a, std::ostream& out) -> R {
    if (a.size() > 1) return "dump takes at most one path";
    if (a.empty()) {
      std::vector<GameObject*> roots;
      c.rt_.rootObjects(roots);
      // Without a path the roots are wrapped in one array; with a path the output is that single
      // object, not an array.
      out << '[';
      for (size_t k = 0; k < roots.size(); ++k) {
        if (k) out << ',';
        dumpObject(out, *roots[k]);
      }
      out << "]\n";
      return std::nullopt;
    }
    std::string error;
    auto t = c.resolveTarget(a[0], error);
    if (!t) return error;
    dumpObject(out, *t->object);
    out << "\n";
    return std::nullopt;
  });

  addCommand("get", "get TARGET.FIELD", [](Console& c, Args a, std::ostream& out) -> R {
    if (a.size() != 1) return "get takes one TARGET.FIELD";
    std::string error;
    auto v = c.read(a[0], error);
    if (!v) return error;
    out << a[0] << " = " << v->format() << "\n";
    return std::nullopt;
  });

  addCommand("set", "set TARGET.FIELD VALUE", [](Console& c, Args a, std::ostream&) -> R {
    if (a.size() != 2) return "set takes TARGET.FIELD and one value";
    std::string error;
    // Target and value are both resolved before anything is assigned, so a mistake in either
    // leaves the field as it was.
    auto r = resolveField(c.rt_, a[0], error);
    if (!r) return error;
    auto v = c.parseValue(a[1], error);
    if (!v) return error;
    // Lists, operations, nested objects and properties without a setter are turned away here,
    // which keeps "cannot be set" apart from a value of the wrong type.
    if (r->kind != FieldSlot::Kind::Field && !(r->kind == FieldSlot::Kind::Property && r->property.set))
      return a[0] + " cannot be set";
    if (!r->assign(*v, error)) return a[1] + " does not fit " + a[0];
    return std::nullopt;
  });

  addCommand("call", "call TARGET.OPERATION [ARGS...]", [](Console& c, Args a, std::ostream&) -> R {
    if (a.empty()) return "call takes TARGET.OPERATION";
    std::string error;
    auto r = resolveField(c.rt_, a[0], error);
    if (!r) return error;
    if (r->kind != FieldSlot::Kind::Operation) return a[0] + " is not an operation";
    std::vector<Value> args;
    for (size_t k = 1; k < a.size(); ++k) {
      auto v = c.parseValue(a[k], error);
      if (!v) return error;
      args.push_back(*v);
    }
    const Operation op = r->operation;
    // The count is checked before the call so the message can name both numbers; op.call then
    // judges whether the values themselves fit.
    if (static_cast<int>(args.size()) != op.arity)
      return a[0] + " takes " + std::to_string(op.arity) + " argument(s), got " + std::to_string(args.size());
    // An operation that throws (a missing reference, a component not started yet) fails as a
    // button's would: one log line naming the component, and the game goes on.
    bool fits = true;
    if (r->owner)
      c.rt_.guard(*r->owner, a[0].c_str(), [&] { fits = op.call(args); });
    else
      fits = op.call(args);
    if (!fits) return "the arguments do not fit " + a[0];
    return std::nullopt;
  });

  // World distance between two targets, shared by distance and expect. Both handlers capture it by
  // value, since they run long after this local is gone.
  auto distance = [](Console& c, std::string_view x, std::string_view y,
                     std::string& error) -> std::optional<float> {
    auto a = c.resolveTarget(x, error);
    if (!a) return std::nullopt;
    auto b = c.resolveTarget(y, error);
    if (!b) return std::nullopt;
    return glm::distance(a->object->transform().position(), b->object->transform().position());
  };

  addCommand("distance", "distance TARGET TARGET", [distance](Console& c, Args a, std::ostream& out) -> R {
    if (a.size() != 2) return "distance takes two targets";
    std::string error;
    auto d = distance(c, a[0], a[1], error);
    if (!d) return error;
    out << "distance " << a[0] << " " << a[1] << " = " << formatFloat(*d) << "\n";
    return std::nullopt;
  });

  addCommand("expect", "expect TARGET.FIELD OP VALUE | expect distance TARGET TARGET OP VALUE",
             [distance](Console& c, Args a, std::ostream& out) -> R {
               std::string error;
               std::optional<Value> actual;
               std::string what, op, expectedText;
               // The first word decides the form. Both branches fill the same four variables, so
               // the comparison and the report below are written once.
               if (!a.empty() && a[0] == "distance") {
                 if (a.size() != 5) return "expect distance takes two targets, an operator and a number";
                 auto d = distance(c, a[1], a[2], error);
                 if (!d) return error;
                 actual = Value::real(*d, true);
                 what = "distance " + a[1] + " " + a[2];
                 op = a[3];
                 expectedText = a[4];
               } else {
                 if (a.size() != 3) return "expect takes TARGET.FIELD, an operator and a value";
                 actual = c.read(a[0], error);
                 if (!actual) return error;
                 what = a[0];
                 op = a[1];
                 expectedText = a[2];
               }
               if (!isOperator(op)) return "unknown operator " + op + " (== != < <= > >=)";
               auto expected = c.parseValue(expectedText, error);
               if (!expected) return error;
               // Three outcomes: no result means the two values cannot be compared and the line is
               // an error, false is a failed expectation, true passes.
               auto result = compareValues(*actual, op, *expected);
               if (!result) return "cannot compare " + actual->format() + " " + op + " " + expected->format();
               out << "expect " << what << " " << op << " " << expectedText << ": "
                   << (*result ? "ok" : "FAILED") << " (" << actual->format() << ")\n";
               // Returns nothing even on failure, since the line itself was valid. With two
               // targets 3 apart, "expect distance A B < 2" prints FAILED with the actual value,
               // and execute turns the flag into ExpectFailed.
               if (!*result) c.expectFailed_ = true;
               return std::nullopt;
             });

  addCommand(
      "prefs",
      "prefs get KEY | prefs set int|float|string KEY VALUE | prefs has KEY | prefs list | prefs clear",
      [](Console& c, Args a, std::ostream& out) -> R {
        if (a.empty()) return "prefs takes get, set, has or clear";
        const std::string& verb = a[0];
        // Each verb is matched together with its word count, so a known verb with too few or too
        // many words falls through to the last message.
        if (verb == "get" && a.size() == 2) {
          const auto* v = c.prefs_.find(a[1]);
          // A key that is not set prints null and is not an error; has tells it apart from a
          // stored text.
          out << a[1] << " = " << (v ? storedText(*v) : "null") << "\n";
          return std::nullopt;
        }
        if (verb == "list" && a.size() == 1) {
          for (const auto& [key, value] : c.prefs_.all()) out << key << " = " << storedText(value) << "\n";
          return std::nullopt;
        }
        if (verb == "has" && a.size() == 2) {
          out << a[1] << " " << (c.prefs_.hasKey(a[1]) ? "is set" : "is not set") << "\n";
          return std::nullopt;
        }
        if (verb == "clear" && a.size() == 1) {
          c.prefs_.deleteAll();
          return std::nullopt;
        }
        if (verb == "set" && a.size() == 4) {
          const std::string& kind = a[1];
          auto v = Value::parse(a[3]);
          if (kind == "int") {
            // The parsed integer is wider than the store's, so the range is checked before the
            // cast: 2147483648 is refused rather than wrapped.
            if (!v || v->kind != Value::Kind::Int || v->i < INT32_MIN || v->i > INT32_MAX)
              return "not a 32-bit integer: " + a[3];
            c.prefs_.setInt(a[2], static_cast<int32_t>(v->i));
          } else if (kind == "float") {
            // Whole numbers are accepted too, so 3 can be stored as a float without writing 3.0.
            const auto x = v && (v->kind == Value::Kind::Int || v->kind == Value::Kind::Float)
                               ? toFloat(v->number())
                               : std::nullopt;
            if (!x) return "not a 32-bit float: " + a[3];
            c.prefs_.setFloat(a[2], *x);
          } else if (kind == "string") {
            // A quoted string, or a bare word taken as it stands.
            c.prefs_.setString(a[2], v && v->kind == Value::Kind::String ? v->s : a[3]);
          } else {
            return "the kind is int, float or string, not " + kind;
          }
          return std::nullopt;
        }
        return "bad prefs command";
      });
}

}  // namespace yolka

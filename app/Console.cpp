#include "app/Console.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/ParseNumber.h"
#include "engine/prefs/PrefStore.h"

namespace yolka {
namespace {

// ------------------------------------------------------------ reflection walk

// What one name in a field path turned out to be.
struct Found {
  enum class Kind { None, Field, Property, Nested, List, Operation } kind = Kind::None;
  FieldRef field{FieldKind::Int, nullptr};
  Property property;
  Nested nested{nullptr, nullptr};
  ListRef list{0, {}};
  Operation operation;
  Component* owner = nullptr;  // the component that listed it, when one did
};

class FindVisitor final : public Visitor {
 public:
  explicit FindVisitor(std::string_view name) : name_(name) {}
  Found found;
  Component* visiting = nullptr;

  void visitField(std::string_view n, const FieldRef& f) override {
    if (hit(n)) found.kind = Found::Kind::Field, found.field = f;
  }
  void visitProperty(std::string_view n, const Property& p) override {
    if (hit(n)) found.kind = Found::Kind::Property, found.property = p;
  }
  void visitNested(std::string_view n, const Nested& x) override {
    if (hit(n)) found.kind = Found::Kind::Nested, found.nested = x;
  }
  void visitList(std::string_view n, const ListRef& l) override {
    if (hit(n)) found.kind = Found::Kind::List, found.list = l;
  }
  void visitOperation(std::string_view n, const Operation& o) override {
    if (hit(n)) found.kind = Found::Kind::Operation, found.operation = o, found.owner = visiting;
  }

 private:
  bool hit(std::string_view n) const { return found.kind == Found::Kind::None && n == name_; }
  std::string_view name_;
};

// A place in the walk: an object, a component, or a nested reflected value.
struct Node {
  GameObject* object = nullptr;
  Component* component = nullptr;
  Nested nested{nullptr, nullptr};

  std::string describe() const {
    if (component) return describeObject(component);
    if (object) return object->path();
    return "value";
  }
};

Found findIn(const Node& node, std::string_view name) {
  FindVisitor v(name);
  if (node.nested.object) {
    node.nested.reflect(node.nested.object, v);
  } else if (node.component) {
    v.visiting = node.component;
    node.component->reflect(v);
  } else if (node.object) {
    GameObject* o = node.object;
    v.property(
        "name", [o] { return Value::string(o->name()); },
        [o](const Value& x) {
          if (x.kind != Value::Kind::String) return false;
          o->setName(x.s);
          return true;
        });
    v.property(
        "tag", [o] { return Value::string(o->tag()); },
        [o](const Value& x) {
          if (x.kind != Value::Kind::String) return false;
          o->setTag(x.s);
          return true;
        });
    v.property(
        "layer", [o] { return Value::integer(o->layer()); },
        [o](const Value& x) {
          const auto layer = x.kind == Value::Kind::Int ? toInt32(x.i) : std::nullopt;
          if (!layer) return false;
          o->setLayer(*layer);
          return true;
        });
    v.property(
        "active", [o] { return Value::boolean(o->activeSelf()); },
        [o](const Value& x) {
          if (!x.isNumber()) return false;
          o->setActive(x.number() != 0.0);
          return true;
        });
    v.readOnly("activeInHierarchy", [o] { return Value::boolean(o->activeInHierarchy()); });
    // Then the components, in order: "/Walker.position" reads the transform's.
    for (auto& c : o->components()) {
      if (v.found.kind != Found::Kind::None) break;
      v.visiting = c.get();
      c->reflect(v);
    }
  }
  return v.found;
}

// Turns an element of a list into a Found, by visiting just that element.
Found listElement(const ListRef& list, size_t index) {
  class ElementVisitor final : public Visitor {
   public:
    Found found;
    void visitField(std::string_view, const FieldRef& f) override { found.kind = Found::Kind::Field, found.field = f; }
    void visitNested(std::string_view, const Nested& n) override { found.kind = Found::Kind::Nested, found.nested = n; }
    void visitProperty(std::string_view, const Property& p) override {
      found.kind = Found::Kind::Property, found.property = p;
    }
  } v;
  if (index < list.size) list.element(v, index, "item");
  return v.found;
}

// A handle's target as a place in the walk: a component, or else an object.
Node nodeOf(Object& o) {
  if (auto* c = dynamic_cast<Component*>(&o)) return Node{&c->gameObject(), c, {}};
  return Node{static_cast<GameObject*>(&o), nullptr, {}};
}

// Steps into a found name that holds more fields: a nested value or a handle's target.
bool descend(const Found& f, Node& node, std::string& error, std::string_view name) {
  if (f.kind == Found::Kind::Nested) {
    node = Node{nullptr, nullptr, f.nested};
    return true;
  }
  if (f.kind == Found::Kind::Field && f.field.kind == FieldKind::Ref) {
    Object* o = static_cast<RefBase*>(f.field.ptr)->object();
    if (!o) {
      error = std::string(name) + " is empty (null)";
      return false;
    }
    node = nodeOf(*o);
    return true;
  }
  if (f.kind == Found::Kind::Property) {
    Value v = f.property.get();
    if (v.kind == Value::Kind::Object && v.obj) {
      node = nodeOf(*v.obj);
      return true;
    }
  }
  error = std::string(name) + " has no fields";
  return false;
}

std::vector<std::string_view> splitDots(std::string_view s) {
  std::vector<std::string_view> out;
  while (true) {
    const size_t dot = s.find('.');
    out.push_back(s.substr(0, dot));
    if (dot == std::string_view::npos) break;
    s = s.substr(dot + 1);
  }
  return out;
}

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

  void key(std::string_view n) {
    if (!first_) out_ << ',';
    first_ = false;
    jsonString(out_, n);
    out_ << ':';
  }
  std::ostream& out_;
  bool first_ = true;
};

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
    if (c->destroying()) continue;
    if (!first) out << ',';
    first = false;
    out << "{\"type\":";
    jsonString(out, c->typeName());
    out << ",\"fields\":{";
    DumpVisitor v(out);
    c->reflect(v);
    out << "}}";
  }
  out << "],\"children\":[";
  first = true;
  for (Transform* t : o.transform().children()) {
    if (!first) out << ',';
    first = false;
    dumpObject(out, t->gameObject());
  }
  out << "]}";
}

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

std::optional<double> parseNumber(std::string_view s) {
  double v = 0;
  if (!parseWhole(s, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The most frames one wait or frames line may run.
constexpr double kMaxFrames = std::numeric_limits<int>::max();

bool isOperator(std::string_view op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

}  // namespace

// ------------------------------------------------------------ console

Console::Console(Runtime& rt, PrefStore& prefs) : rt_(rt), prefs_(prefs) { addBuiltins(); }

void Console::setStepper(std::function<void(int)> step, float frameTime) {
  step_ = std::move(step);
  frameTime_ = frameTime;
}

void Console::steps(int frames) {
  if (step_) step_(frames);
}

void Console::addCommand(std::string name, std::string usage, Handler handler) {
  commands_[std::move(name)] = Command{std::move(usage), std::move(handler)};
}

std::vector<std::string> Console::tokenize(std::string_view line, std::string& error) {
  std::vector<std::string> out;
  size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && std::isspace(static_cast<unsigned char>(line[k]))) ++k;
    if (k >= line.size()) break;
    // A comment: "#" starting the line, or "#" standing alone ("wait 1 # settle").
    // Elsewhere "#tag" is a target.
    if (line[k] == '#' && (out.empty() || k + 1 == line.size() || std::isspace(static_cast<unsigned char>(line[k + 1]))))
      break;
    std::string token;
    bool quoted = false;
    while (k < line.size() && (quoted || !std::isspace(static_cast<unsigned char>(line[k])))) {
      const char c = line[k++];
      token.push_back(c);
      if (c == '\\' && quoted && k < line.size()) {
        token.push_back(line[k++]);
      } else if (c == '"') {
        quoted = !quoted;
      }
    }
    if (quoted) {
      error = "unterminated string: " + token;
      return {};
    }
    out.push_back(std::move(token));
  }
  return out;
}

std::optional<ConsoleTarget> Console::resolveTarget(std::string_view text, std::string& error) const {
  if (text.empty()) {
    error = "missing target";
    return std::nullopt;
  }
  // The first part runs to the first '@' after the first character.
  const size_t at = text.find('@', 1);
  const std::string_view head = text.substr(0, at);
  const std::string_view type = at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
  ConsoleTarget t;
  if (head.front() == '/') {
    t.object = rt_.findPath(head);
    if (!t.object) {
      error = "no object at " + std::string(head);
      return std::nullopt;
    }
  } else if (head.front() == '#') {
    t.object = rt_.findWithTag(head.substr(1));
    if (!t.object) {
      error = "no active object tagged " + std::string(head.substr(1));
      return std::nullopt;
    }
  } else if (head.front() == '@') {
    t.component = rt_.findComponentByType(head.substr(1), true);
    if (!t.component) {
      error = "no component of type " + std::string(head.substr(1));
      return std::nullopt;
    }
    t.object = &t.component->gameObject();
  } else {
    error = "a target starts with / (path), # (tag) or @ (type): " + std::string(text);
    return std::nullopt;
  }
  if (!type.empty()) {
    t.component = t.object->componentByType(type);
    if (!t.component) {
      error = t.object->path() + " has no " + std::string(type);
      return std::nullopt;
    }
  }
  return t;
}

namespace {
// Splits "TARGET.FIELD.SUB" into the target and its field path. Object names
// may not hold '.', '@' or spaces in console paths.
bool splitTargetField(std::string_view s, std::string_view& target, std::string_view& fields) {
  const size_t lastAt = s.rfind('@');
  const size_t from = lastAt == std::string_view::npos || lastAt == 0 ? 1 : lastAt;
  const size_t dot = s.find('.', from);
  if (dot == std::string_view::npos) return false;
  target = s.substr(0, dot);
  fields = s.substr(dot + 1);
  return !fields.empty();
}

struct Resolved {
  Found found;
  std::string path;
};

std::optional<Resolved> resolveField(const Console& console, std::string_view text, std::string& error) {
  std::string_view target, fields;
  if (!splitTargetField(text, target, fields)) {
    error = "expected TARGET.FIELD, got " + std::string(text);
    return std::nullopt;
  }
  auto t = console.resolveTarget(target, error);
  if (!t) return std::nullopt;
  Node node{t->object, t->component, {}};
  const auto names = splitDots(fields);
  Found f;
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string_view name = names[k];
    if (f.kind == Found::Kind::List) {
      size_t index;
      if (!parseWhole(name, index) || index >= f.list.size) {
        error = "index " + std::string(name) + " is outside 0.." + std::to_string(f.list.size) + " of the list";
        return std::nullopt;
      }
      f = listElement(f.list, index);
    } else {
      f = findIn(node, name);
      if (f.kind == Found::Kind::None) {
        error = node.describe() + " has no field " + std::string(name);
        return std::nullopt;
      }
    }
    if (k + 1 < names.size() && f.kind != Found::Kind::List && !descend(f, node, error, name)) return std::nullopt;
  }
  return Resolved{std::move(f), std::string(text)};
}
}  // namespace

std::optional<Value> Console::read(std::string_view text, std::string& error) const {
  auto r = resolveField(*this, text, error);
  if (!r) return std::nullopt;
  switch (r->found.kind) {
    case Found::Kind::Field:
      return r->found.field.get();
    case Found::Kind::Property:
      return r->found.property.get();
    case Found::Kind::List:
      return Value::integer(static_cast<int64_t>(r->found.list.size));
    default:
      error = std::string(text) + " is not a value (use dump to see what it holds)";
      return std::nullopt;
  }
}

std::optional<Value> Console::parseValue(std::string_view text, std::string& error) const {
  if (text == "null") return Value::none();
  if (!text.empty() && (text.front() == '/' || text.front() == '#' || text.front() == '@')) {
    auto t = resolveTarget(text, error);
    if (!t) return std::nullopt;
    Object* o = t->component ? static_cast<Object*>(t->component) : t->object;
    return Value::object(o, describeObject(o));
  }
  auto v = Value::parse(text);
  if (!v) error = "not a value: " + std::string(text) + " (numbers, true/false, \"strings\", x,y,z)";
  return v;
}

Console::Status Console::execute(std::string_view line, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto tokens = tokenize(line, error);
  if (!error.empty()) {
    err << "error: " << error << "\n";
    return Status::Error;
  }
  if (tokens.empty()) return Status::Ok;
  auto it = commands_.find(tokens[0]);
  if (it == commands_.end()) {
    err << "error: unknown command '" << tokens[0] << "'; commands:";
    for (auto& [name, c] : commands_) err << " " << name;
    err << "\n";
    return Status::Error;
  }
  expectFailed_ = false;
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
  if (e) {
    err << "error: " << *e << " (usage: " << it->second.usage << ")\n";
    return Status::Error;
  }
  if (expectFailed_) {
    err << "expect failed: " << line << "\n";
    return Status::ExpectFailed;
  }
  return Status::Ok;
}

Console::Status Console::runScript(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  bool failed = false;
  while (std::getline(in, line)) {
    ++number;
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
    if (s == Status::Quit || (stop_ && stop_())) break;
  }
  return failed ? Status::ExpectFailed : Status::Ok;
}

void Console::addBuiltins() {
  using R = std::optional<std::string>;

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
    const double frames = std::ceil(*s / c.frameTime_ - 1e-6);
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
    const auto scale = x ? toFloat(*x) : std::nullopt;
    if (!scale || *scale < 0) return "a time scale is a number of 0 or more: " + a[0];
    c.rt_.setTimeScale(*scale);
    return std::nullopt;
  });

  addCommand("load", "load INDEX|NAME", [](Console& c, Args a, std::ostream&) -> R {
    if (a.size() != 1) return "load takes a build index or a scene name";
    const bool ok = parseInt(a[0]) ? c.rt_.scenes().loadNow(*parseInt(a[0])) : c.rt_.scenes().loadNow(a[0]);
    if (!ok) return "no such scene: " + a[0];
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
    auto r = resolveField(c, a[0], error);
    if (!r) return error;
    auto v = c.parseValue(a[1], error);
    if (!v) return error;
    bool ok;
    if (r->found.kind == Found::Kind::Field)
      ok = r->found.field.set(*v);
    else if (r->found.kind == Found::Kind::Property && r->found.property.set)
      ok = r->found.property.set(*v);
    else
      return a[0] + " cannot be set";
    if (!ok) return a[1] + " does not fit " + a[0];
    return std::nullopt;
  });

  addCommand("call", "call TARGET.OPERATION [ARGS...]", [](Console& c, Args a, std::ostream&) -> R {
    if (a.empty()) return "call takes TARGET.OPERATION";
    std::string error;
    auto r = resolveField(c, a[0], error);
    if (!r) return error;
    if (r->found.kind != Found::Kind::Operation) return a[0] + " is not an operation";
    std::vector<Value> args;
    for (size_t k = 1; k < a.size(); ++k) {
      auto v = c.parseValue(a[k], error);
      if (!v) return error;
      args.push_back(*v);
    }
    const Operation op = r->found.operation;
    if (static_cast<int>(args.size()) != op.arity)
      return a[0] + " takes " + std::to_string(op.arity) + " argument(s), got " + std::to_string(args.size());
    // An operation that throws (a missing reference, a component not started yet) fails as a
    // button's would: one log line naming the component, and the game goes on.
    bool fits = true;
    if (r->found.owner)
      c.rt_.guard(*r->found.owner, a[0].c_str(), [&] { fits = op.call(args); });
    else
      fits = op.call(args);
    if (!fits) return "the arguments do not fit " + a[0];
    return std::nullopt;
  });

  auto distance = [](Console& c, std::string_view x, std::string_view y, std::string& error) -> std::optional<float> {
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
               auto result = compareValues(*actual, op, *expected);
               if (!result) return "cannot compare " + actual->format() + " " + op + " " + expected->format();
               out << "expect " << what << " " << op << " " << expectedText << ": "
                   << (*result ? "ok" : "FAILED") << " (" << actual->format() << ")\n";
               if (!*result) c.expectFailed_ = true;
               return std::nullopt;
             });

  addCommand("prefs", "prefs get KEY | prefs set int|float|string KEY VALUE | prefs has KEY | prefs clear",
             [](Console& c, Args a, std::ostream& out) -> R {
               if (a.empty()) return "prefs takes get, set, has or clear";
               const std::string& verb = a[0];
               if (verb == "get" && a.size() == 2) {
                 const auto* v = c.prefs_.find(a[1]);
                 out << a[1] << " = ";
                 if (!v)
                   out << "null";
                 else if (auto* i = std::get_if<int32_t>(v))
                   out << *i;
                 else if (auto* f = std::get_if<float>(v))
                   out << formatFloat(*f);
                 else
                   out << Value::string(std::get<std::string>(*v)).format();
                 out << "\n";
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
                   if (!v || v->kind != Value::Kind::Int || v->i < INT32_MIN || v->i > INT32_MAX)
                     return "not a 32-bit integer: " + a[3];
                   c.prefs_.setInt(a[2], static_cast<int32_t>(v->i));
                 } else if (kind == "float") {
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

#include "engine/core/FieldPath.h"

#include <cctype>

#include <charconv>
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {
namespace {

// ------------------------------------------------------------ reflection walk

// What one name in a field path turned out to be.
using Found = FieldSlot;

// Reflection reports members one after another and cannot be asked for one by name, so this
// visitor compares every reported name and copies the matching one into found. The kind is set
// together with its payload, since later code reads only the payload that the kind names.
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
  // An operation also needs the component it belongs to, so findIn sets visiting before each
  // component's reflect. It stays null while a nested value is searched.
  void visitOperation(std::string_view n, const Operation& o) override {
    if (hit(n)) found.kind = Found::Kind::Operation, found.operation = o, found.owner = visiting;
  }

 private:
  // The first match wins: once found has a kind, later members of the same name are ignored.
  bool hit(std::string_view n) const { return found.kind == Found::Kind::None && n == name_; }
  std::string_view name_;
};

// A place in the walk: an object, a component, or a nested reflected value.
struct Node {
  // A component node also carries its object, so describe and findIn test for the component before
  // the object. A nested node carries neither and is known by its non-null nested.object.
  GameObject* object = nullptr;
  Component* component = nullptr;
  Nested nested{nullptr, nullptr};

  std::string describe() const {
    if (component) return describeObject(component);
    if (object) return object->path();
    return "value";
  }
};

// Searches one level only and returns kind None when nothing matches. The order of tests matters:
// nested value, then component, then object.
Found findIn(const Node& node, std::string_view name) {
  FindVisitor v(name);
  if (node.nested.object) {
    node.nested.reflect(node.nested.object, v);
  } else if (node.component) {
    v.visiting = node.component;
    node.component->reflect(v);
  } else if (node.object) {
    GameObject* o = node.object;
    // The object's own properties are offered before its components, so "name" means the object's
    // name even if a component has a field called that. The lambdas hold the raw object pointer
    // and run later, when the slot is read or set. A setter that returns false makes assign report
    // that the value does not fit.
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
          // Only an integer that toInt32 accepts becomes a layer; another kind of value, such as
          // 2.5, is refused instead of rounded.
          const auto layer = x.kind == Value::Kind::Int ? toInt32(x.i) : std::nullopt;
          if (!layer) return false;
          o->setLayer(*layer);
          return true;
        });
    v.property(
        "active", [o] { return Value::boolean(o->activeSelf()); },
        [o](const Value& x) {
          // Zero switches the object off and any other number switches it on.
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
    void visitField(std::string_view, const FieldRef& f) override {
      found.kind = Found::Kind::Field, found.field = f;
    }
    void visitNested(std::string_view, const Nested& n) override {
      found.kind = Found::Kind::Nested, found.nested = n;
    }
    void visitProperty(std::string_view, const Property& p) override {
      found.kind = Found::Kind::Property, found.property = p;
    }
  } v;
  // The name "item" is only a label, as this visitor ignores names. An index past the end visits
  // nothing and leaves the kind None.
  if (index < list.size) list.element(v, index, "item");
  return v.found;
}

// A handle's target as a place in the walk: a component, or else an object.
Node nodeOf(Object& o) {
  // The static_cast below relies on a handle's target being either a Component or a GameObject.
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
    // An empty handle gets its own message, so the user can tell a missing target from a field
    // that cannot be entered.
    Object* o = static_cast<RefBase*>(f.field.ptr)->object();
    if (!o) {
      error = std::string(name) + " is empty (null)";
      return false;
    }
    node = nodeOf(*o);
    return true;
  }
  if (f.kind == Found::Kind::Property) {
    // This runs the getter, as the property's current value decides where the walk goes. A null
    // object or a plain value falls through to the error below.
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
    // With no dot left, substr takes the whole rest and the loop ends, so there is at least one
    // name. Neighbouring dots give an empty name: "a..b" becomes "a", "" and "b".
    const size_t dot = s.find('.');
    out.push_back(s.substr(0, dot));
    if (dot == std::string_view::npos) break;
    s = s.substr(dot + 1);
  }
  return out;
}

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

// The whole text must be digits that fit size_t: "12" passes, while "", "-1", "1a" and an
// overflowing number fail.
bool wholeIndex(std::string_view s, size_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Collects the names a node offers.
class NameVisitor final : public Visitor {
 public:
  explicit NameVisitor(std::vector<std::string>& out) : out_(out) {}
  void visitField(std::string_view n, const FieldRef&) override { add(n); }
  void visitProperty(std::string_view n, const Property&) override { add(n); }
  void visitNested(std::string_view n, const Nested&) override { add(n); }
  void visitList(std::string_view n, const ListRef&) override { add(n); }
  void visitOperation(std::string_view n, const Operation&) override { add(n); }

 private:
  void add(std::string_view n) {
    if (!n.empty()) out_.emplace_back(n);
  }
  std::vector<std::string>& out_;
};

}  // namespace

// What a field of this kind takes, as a designer writes it: the end of "... does not fit".
static const char* expectedValue(FieldKind k) {
  switch (k) {
    case FieldKind::Bool:
      return "true or false";
    case FieldKind::Int:
      return "a whole number (32-bit int)";
    case FieldKind::Float:
      return "a number (32-bit float)";
    case FieldKind::Double:
      return "a number";
    case FieldKind::String:
      return "a \"quoted string\"";
    case FieldKind::Vec2:
      return "a vector x,y";
    case FieldKind::Vec3:
      return "a vector x,y,z";
    case FieldKind::Vec4:
      return "a vector x,y,z,w";
    case FieldKind::Quat:
      return "a rotation x,y,z,w";
    case FieldKind::Ref:
      return "an object of the field's type, or null";
  }
  return "a value of the field's type";
}

bool FieldSlot::assign(const Value& v, std::string& error) const {
  bool ok;
  if (kind == Kind::Field)
    ok = field.set(v);
  else if (kind == Kind::Property && property.set)
    ok = property.set(v);
  else {
    // Nested values, lists, operations and properties without a setter end here.
    error = "cannot be set";
    return false;
  }
  if (!ok)
    error =
        v.format() + " does not fit" +
        (kind == Kind::Field ? std::string("; the field takes ") + expectedValue(field.kind) : std::string());
  return ok;
}

// A blank line and a failed one both return no tokens; only the failure writes error, so clear it
// before the call. Quotes and backslashes stay in the token: say "a b" gives say and "a b" with
// its quotes.
std::vector<std::string> tokenizeLine(std::string_view line, std::string& error) {
  std::vector<std::string> out;
  size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && std::isspace(static_cast<unsigned char>(line[k]))) ++k;
    if (k >= line.size()) break;
    // A comment: "#" starting the line, or "#" standing alone ("wait 1 # settle").
    // Elsewhere "#tag" is a target.
    if (line[k] == '#' &&
        (out.empty() || k + 1 == line.size() || std::isspace(static_cast<unsigned char>(line[k + 1]))))
      break;
    std::string token;
    bool quoted = false;
    while (k < line.size() && (quoted || !std::isspace(static_cast<unsigned char>(line[k])))) {
      const char c = line[k++];
      token.push_back(c);
      // Inside quotes a backslash takes the next character along, so an escaped quote does not end
      // the string.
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

std::optional<FieldTarget> resolveTarget(const Runtime& rt, std::string_view text, std::string& error) {
  if (text.empty()) {
    error = "missing target";
    return std::nullopt;
  }
  // The first part runs to the first '@' after the first character.
  const size_t at = text.find('@', 1);
  // The search from index 1 keeps a leading '@' in the head: "/Walker@Transform" splits into
  // "/Walker" and "Transform", while "@Transform" is all head.
  const std::string_view head = text.substr(0, at);
  const std::string_view type = at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
  FieldTarget t;
  if (head.front() == '/') {
    t.object = rt.findPath(head);
    if (!t.object) {
      error = "no object at " + std::string(head);
      return std::nullopt;
    }
  } else if (head.front() == '#') {
    t.object = rt.findWithTag(head.substr(1));
    if (!t.object) {
      error = "no active object tagged " + std::string(head.substr(1));
      return std::nullopt;
    }
  } else if (head.front() == '@') {
    t.component = rt.findComponentByType(head.substr(1), true);
    if (!t.component) {
      error = "no component of type " + std::string(head.substr(1));
      return std::nullopt;
    }
    t.object = &t.component->gameObject();
  } else {
    error = "a target starts with / (path), # (tag) or @ (type): " + std::string(text);
    return std::nullopt;
  }
  // A type after the head picks a component on the object just found, replacing one found by a
  // leading '@'.
  if (!type.empty()) {
    t.component = t.object->componentByType(type);
    if (!t.component) {
      error = t.object->path() + " has no " + std::string(type);
      return std::nullopt;
    }
  }
  return t;
}

// Each round resolves one name against the node the round before left. For "items.2.speed",
// "items" is found as a list, "2" selects an element and enters it, and "speed" is found inside
// that.
std::optional<FieldSlot> resolveField(const Runtime& rt, std::string_view text, std::string& error) {
  std::string_view target, fields;
  if (!splitTargetField(text, target, fields)) {
    error = "expected TARGET.FIELD, got " + std::string(text);
    return std::nullopt;
  }
  auto t = resolveTarget(rt, target, error);
  if (!t) return std::nullopt;
  Node node{t->object, t->component, {}};
  const auto names = splitDots(fields);
  Found f;
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string_view name = names[k];
    if (f.kind == Found::Kind::List) {
      size_t index;
      if (!wholeIndex(name, index) || index >= f.list.size) {
        error =
            "index " + std::string(name) + " is outside 0.." + std::to_string(f.list.size) + " of the list";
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
    // The last name is not entered, so a path ending at a handle returns the handle itself, ready
    // for assignment. A list is not entered either, because the next name is its index.
    if (k + 1 < names.size() && f.kind != Found::Kind::List && !descend(f, node, error, name))
      return std::nullopt;
  }
  return f;
}

std::optional<Value> parseFieldValue(const Runtime& rt, std::string_view text, std::string& error) {
  if (text == "null") return Value::none();
  // These three characters mark a target, so a string that begins with one must be quoted to be
  // read as text.
  if (!text.empty() && (text.front() == '/' || text.front() == '#' || text.front() == '@')) {
    auto t = resolveTarget(rt, text, error);
    if (!t) return std::nullopt;
    // A target that names a component yields the component, not its object.
    Object* o = t->component ? static_cast<Object*>(t->component) : t->object;
    return Value::object(o, describeObject(o));
  }
  auto v = Value::parse(text);
  if (!v) error = "not a value: " + std::string(text) + " (numbers, true/false, \"strings\", x,y,z)";
  return v;
}

// Appends to out without clearing it or removing duplicates, so two components with a field of the
// same name list it twice.
void fieldNames(GameObject& o, Component* c, std::vector<std::string>& out) {
  NameVisitor v(out);
  if (c) {
    c->reflect(v);
    return;
  }
  for (const char* n : {"name", "tag", "layer", "active"}) out.emplace_back(n);
  for (auto& comp : o.components()) comp->reflect(v);
}

}  // namespace yolka

/*
 * Prints component types with their fields, defaults and operations. For each type that can be
 * made, one default copy is built and walked by a Lister, which gathers the entries, and Glosses
 * then finds each field's comment in the source file to end its line with. A type without a make
 * function gets its heading and a note. The Lister must finish before printing starts, since
 * fields and operations are printed as two groups.
 */
#include "app/ListComponents.h"

#include <cctype>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {
namespace {

const char* kindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Double:
      return "double";
    case FieldKind::String:
      return "string";
    case FieldKind::Vec2:
      return "vec2";
    case FieldKind::Vec3:
      return "vec3";
    case FieldKind::Vec4:
      return "vec4";
    case FieldKind::Quat:
      return "quat";
    case FieldKind::Ref:
      return "Ref";
  }
  // Reached by a value that has no case above.
  return "?";
}

struct Entry {
  std::string name;
  std::string type;
  std::string value;  // the default, as `set` takes it; empty for computed ones
  std::string note;   // "required" / "optional" for references, "computed", "list"
};

// Walks one default-made copy: its fields with their defaults, nested ones by dotted names.
class Lister : public Visitor {
 public:
  std::vector<Entry> fields;
  std::vector<std::string> ops;

  void visitField(std::string_view name, const FieldRef& f) override {
    Entry e{prefix_ + std::string(name), kindName(f.kind), {}, {}};
    // The kind alone would say just "Ref", so the type held is asked of the reference itself. The
    // cast relies on ptr being a RefBase for this kind.
    if (f.kind == FieldKind::Ref) {
      e.type = "Ref<" + std::string(static_cast<RefBase*>(f.ptr)->targetName()) + ">";
      e.value = "null";
      e.note = f.optional ? "optional" : "required";
    } else {
      e.value = f.get().format();
    }
    fields.push_back(std::move(e));
  }
  void visitProperty(std::string_view name, const Property& p) override {
    // The prefix test limits this to the component's own flag: an "enabled" inside a nested part
    // is still listed.
    if (prefix_.empty() && name == "enabled") return;  // every component's: not worth a line each
    // The getter is not called, so the value stays empty and the note tells whether the property
    // can be set.
    fields.push_back({prefix_ + std::string(name), "property", {}, p.set ? "computed" : "read-only"});
  }
  void visitNested(std::string_view name, const Nested& n) override {
    const std::string saved = prefix_;
    // Inside "light" the prefix is "light.", so "range" is listed as "light.range". It is put back
    // afterwards, or the fields that follow would carry it too.
    prefix_ += std::string(name) + ".";
    n.reflect(n.object, *this);
    prefix_ = saved;
  }
  void visitList(std::string_view name, const ListRef& l) override {
    fields.push_back({prefix_ + std::string(name), "list", "[" + std::to_string(l.size) + " items]",
                      l.resize ? "" : "fixed length"});
  }
  void visitOperation(std::string_view name, const Operation& op) override {
    std::string s = prefix_ + std::string(name) + "(";
    // Each argument shows as an underscore: arity 2 gives "name(_, _)" and arity 0 gives "name()".
    for (int k = 0; k < op.arity; ++k) s += k ? ", _" : "_";
    ops.push_back(s + ")");
  }

 private:
  std::string prefix_;
};

// The header's own words for a member: the comment at the end of its line, or the
// comment lines just above it. Empty when the source is not at hand (an installed
// game) or the field's name is not the member's.
class Glosses {
 public:
  explicit Glosses(const std::string& path) {
#ifdef YOLKA_SOURCE_ROOT
    // A file that cannot be opened yields no lines, and each lookup then returns an empty text.
    std::ifstream in(std::string(YOLKA_SOURCE_ROOT) + "/" + path);
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
#else
    (void)path;
#endif
  }

  std::string of(std::string_view field) const {
    // The last part of a dotted name is searched for: "light.range" looks for "range". A name
    // without a dot is used whole.
    const std::string name(
        field.substr(field.rfind('.') == std::string_view::npos ? 0 : field.rfind('.') + 1));
    // The first line that declares the name decides, even when it turns out to have no comment.
    for (size_t k = 0; k < lines_.size(); ++k) {
      const std::string& line = lines_[k];
      const size_t comment = line.find("//");
      // The comment is cut off first, so a name mentioned in one does not count as a declaration.
      // Without a comment the whole line is kept.
      const std::string code = line.substr(0, comment);
      if (!declares(code, name)) continue;
      if (comment != std::string::npos) return trim(line.substr(comment + 2));
      std::string above;
      // Climbs from the line above and puts each comment line in front, so the text reads in its
      // written order. It stops at the first line of another sort, and the loop's test also holds
      // for k = 0.
      for (size_t j = k; j-- > 0;) {
        const std::string t = trim(lines_[j]);
        if (!t.starts_with("//")) break;
        above = trim(t.substr(2)) + (above.empty() ? "" : " " + above);
      }
      return above;
    }
    return {};
  }

 private:
  static bool ident(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  }
  // "  float speed = 3.5f;" declares speed; "  void speed();" or "x = speed;" do not.
  static bool declares(const std::string& code, const std::string& name) {
    for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
      // The name must stand as a whole word: "speed" inside "speedLimit" is passed over and the
      // search goes on from the next character.
      if (at == 0 || ident(code[at - 1]) || (at + name.size() < code.size() && ident(code[at + name.size()])))
        continue;
      const std::string before = trim(code.substr(0, at));
      // A declaration has a type before the name. Nothing at all, or an ending such as "=" or
      // "->", means the name is being used there.
      if (before.empty() || before.back() == '=' || before.back() == '(' || before.back() == ',' ||
          before.back() == '.' || before.ends_with("->") || before.starts_with("return"))
        continue;
      // After the name comes an initialiser, an array size or the end of the statement. An opening
      // bracket of a function fails this test.
      const std::string after = trim(code.substr(at + name.size()));
      if (after.starts_with("=") || after.starts_with("{") || after.starts_with(";") ||
          after.starts_with("["))
        return true;
    }
    return false;
  }
  static std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    // Also drops the carriage return that getline leaves on lines with Windows endings.
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
  }
  std::vector<std::string> lines_;
};

}  // namespace

// The filter must equal the whole name, and an empty one lists everything. False means that no
// type matched, which lets the caller report an unknown name.
bool printComponents(std::ostream& out, std::string_view nameFilter) {
  Runtime rt;  // a constructor may ask for the clock or the random source
  bool any = false;
  for (const ComponentType& t : componentTypes()) {
    if (!nameFilter.empty() && t.name != nameFilter) continue;
    any = true;
    out << t.name << "  " << t.file << "\n";
    if (!t.make) {
      out << "  (no scene makes one by itself: its fields are listed with the classes made from it)\n";
      continue;
    }
    // The copy is owned here and freed at the end of each round. It belongs to no scene, so its
    // fields show what its constructor set.
    std::unique_ptr<Component> copy(t.make());
    Lister lister;
    copy->reflect(lister);
    const Glosses glosses(t.file);
    for (const Entry& e : lister.fields) {
      std::ostringstream line;
      line << "  " << e.name << ": " << e.type;
      if (!e.value.empty()) line << " = " << e.value;
      if (!e.note.empty()) line << ", " << e.note;
      const std::string gloss = glosses.of(e.name);
      if (!gloss.empty()) line << "  // " << gloss;
      out << line.str() << "\n";
    }
    for (const std::string& op : lister.ops) out << "  op " << op << "\n";
  }
  return any;
}

}  // namespace yolka

#include "scenes/LayoutLoader.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/FieldPath.h"
#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {

// Holds the folder given to setLayoutDirectory(). An empty path means none was chosen, and
// layoutDirectory() then looks elsewhere.
std::filesystem::path& chosenDirectory() {
  static std::filesystem::path dir;
  return dir;
}

// Counts the single-letter insertions, deletions and replacements that turn a into b, keeping one
// row of the table instead of all of it. "lnk" to "link" gives 1, "plcae" to "place" gives 2.
size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // Saves the previous row's value before it is overwritten; the next column needs it as its
      // diagonal.
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// Objects already being destroyed are left out, so a hint does not suggest one of them.
void allPaths(const Runtime& rt, std::vector<std::string>& out) {
  for (auto& o : rt.objects())
    if (!o->destroying()) out.push_back(o->path());
}

std::string hint(std::string_view text, const std::vector<std::string>& names) {
  const std::string n = nearestName(text, names);
  return n.empty() ? std::string() : " (nearest: " + n + ")";
}

// The target part of "TARGET.FIELD" (as the field walk splits it).
std::string_view targetOf(std::string_view s) {
  const size_t lastAt = s.rfind('@');
  const size_t from = lastAt == std::string_view::npos || lastAt == 0 ? 1 : lastAt;
  return s.substr(0, s.find('.', from));
}

// A failed target or field, said with the nearest name that does exist.
std::string explain(const Runtime& rt, std::string_view text, const std::string& error, bool hasField) {
  // Narrows the failure from left to right: first the object, then the component after '@', then
  // the first field name. The first part that does not exist gets the message with a hint; if none
  // of these is at fault, the caller's error is returned as it came.
  const std::string_view target = hasField ? targetOf(text) : text;
  const size_t at = target.find('@', 1);
  const std::string_view head = target.substr(0, at);
  if (!head.empty() && head.front() == '/' && !rt.findPath(head)) {
    std::vector<std::string> paths;
    allPaths(rt, paths);
    return "no object " + std::string(head) + hint(head, paths);
  }
  std::string e;
  auto t = resolveTarget(rt, head, e);
  // The head itself cannot be resolved and is not a missing path, so there is no object to take
  // names from.
  if (!t) return error;
  if (at != std::string_view::npos) {
    const std::string_view type = target.substr(at + 1);
    if (!t->object->componentByType(type)) {
      std::vector<std::string> types;
      for (auto& c : t->object->components()) types.emplace_back(c->typeName());
      return t->object->path() + " has no component " + std::string(type) + hint(type, types);
    }
    t->component = t->object->componentByType(type);
  }
  if (!hasField || target.size() >= text.size()) return error;
  // The first field name that does not resolve.
  std::string_view rest = text.substr(target.size() + 1);
  // For a nested field such as "stats.target" the name checked is "stats"; a mistake further along
  // keeps the original error.
  const std::string_view first = rest.substr(0, rest.find('.'));
  std::vector<std::string> names;
  fieldNames(*t->object, t->component, names);
  if (std::find(names.begin(), names.end(), first) == names.end())
    return (t->component ? describeObject(t->component) : t->object->path()) + " has no field " +
           std::string(first) + hint(first, names);
  return error;
}

struct Line {
  int number;
  std::vector<std::string> words;
  std::string file;  // the layout file it came from: the scene's own, or one it includes
};

// Deeper than any sensible nesting: a chain this long is a mistake, not a design.
constexpr size_t kMaxIncludeDepth = 16;

// True when path, relative to the layouts folder dir, stays inside it: no absolute
// path, no "..", and no link that leads out.
bool insideFolder(const std::filesystem::path& dir, const std::filesystem::path& path) {
  if (path.empty() || !path.is_relative()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  std::error_code ec;
  const auto root = std::filesystem::weakly_canonical(dir, ec);
  if (ec) return false;
  const auto full = std::filesystem::weakly_canonical(dir / path, ec);
  if (ec) return false;
  auto r = root.begin(), f = full.begin();
  for (; r != root.end(); ++r, ++f)
    if (f == full.end() || *r != *f) return false;
  return f != full.end();
}

// The layout files under dir, as include lines name them: for "did you mean" hints.
std::vector<std::string> layoutFiles(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".scene")
      out.push_back(std::filesystem::relative(it->path(), dir, ec).string());
  return out;
}

class Loader {
 public:
  Loader(Runtime& rt, std::string_view file) : rt_(rt), file_(file) {}

  int run(std::string_view text) {
    std::vector<Line> places, rest;
    std::vector<std::string> reading{file_};
    read(text, file_, places, rest, reading);
    {
      Runtime::BuildScope scope(rt_);
      placeAll(places);
      for (const Line& l : rest) {
        if (l.words[0] == "set")
          set(l);
        else
          link(l);
      }
    }
    for (const Unplaced& u : unplaced_)
      if (u.followers > 0)
        logError(u.file + ":" + std::to_string(u.line) + ": and " + std::to_string(u.followers) +
                 " later line" + (u.followers == 1 ? " that names " : "s that name ") + u.path +
                 " or what it would hold, skipped with it");
    // After awake and onEnable (the scene's own build scope may still be open): what the
    // components find for themselves is filled by then.
    rt_.afterBuild([placed = placed_, skipped = skipped_] {
      for (const Placed& p : placed)
        if (auto* o = dynamic_cast<GameObject*>(Object::resolve(p.id)))
          checkReferences(p.file, *o, p.line, placed, skipped);
    });
    return errors_;
  }

 private:
  void fail(const std::string& file, int line, const std::string& what) {
    ++errors_;
    logError(file + ":" + std::to_string(line) + ": " + what);
  }
  void fail(const Line& l, const std::string& what) { fail(l.file, l.number, what); }

  // One file's lines into the two lists; an included file's lines join them where its
  // include line stands. reading: the files being read, outermost first.
  void read(std::string_view text, const std::string& file, std::vector<Line>& places,
            std::vector<Line>& rest, std::vector<std::string>& reading) {
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
      ++number;
      std::string error;
      auto words = tokenizeLine(raw, error);
      if (!error.empty()) {
        fail(file, number, error);
        continue;
      }
      if (words.empty()) continue;
      const std::string verb = words[0];
      if (verb == "place")
        places.push_back({number, std::move(words), file});
      else if (verb == "set" || verb == "link")
        rest.push_back({number, std::move(words), file});
      else if (verb == "include")
        include({number, std::move(words), file}, places, rest, reading);
      else
        fail(file, number,
             "unknown command " + verb + hint(verb, {"place", "set", "link", "include"}) +
                 "; a layout holds place, set, link and include lines");
    }
  }

  // include FILE: the lines of another layout file of the layouts folder, as if written here.
  void include(const Line& l, std::vector<Line>& places, std::vector<Line>& rest,
               std::vector<std::string>& reading) {
    if (l.words.size() != 2) {
      fail(l, "include takes one layout file, relative to the layouts folder: include parts/night.scene");
      return;
    }
    const std::string& name = l.words[1];
    const std::filesystem::path dir = layoutDirectory();
    if (!insideFolder(dir, name)) {
      fail(l, "include " + name +
                  ": a layout includes files of the layouts folder only (a relative path, no ..)");
      return;
    }
    if (std::find(reading.begin(), reading.end(), name) != reading.end()) {
      std::string chain;
      for (const std::string& r : reading) chain += r + " -> ";
      fail(l, "include cycle " + chain + name + "; the include is skipped");
      return;
    }
    if (reading.size() > kMaxIncludeDepth) {
      fail(l, "include " + name + ": more than " + std::to_string(kMaxIncludeDepth) +
                  " includes deep; the include is skipped");
      return;
    }
    std::ifstream in(dir / name);
    if (!in) {
      fail(l, "no layout file " + name + " to include" + hint(name, layoutFiles(dir)));
      return;
    }
    std::stringstream text;
    text << in.rdbuf();
    reading.push_back(name);
    read(text.str(), name, places, rest, reading);
    reading.pop_back();
  }

  // Parents first, whatever the line order: lines whose parent is not there yet wait for the next round.
  void placeAll(std::vector<Line>& lines) {
    // Each round places the lines whose parent exists. With "/Yard/Gate" written above "/Yard",
    // the first round places the yard and the second the gate. A faulty line returns true from
    // place(), so it is reported once and not tried again.
    while (!lines.empty()) {
      std::vector<Line> waiting;
      for (Line& l : lines)
        if (!place(l, false)) waiting.push_back(std::move(l));
      // No line got through in this round, so another would change nothing. The last pass makes
      // each waiting line report its missing parent, and the return keeps the loop from running
      // forever.
      if (waiting.size() == lines.size()) {
        for (Line& l : waiting) place(l, true);
        return;
      }
      lines = std::move(waiting);
    }
  }

  // False when the parent is missing and this is not the last round.
  bool place(const Line& l, bool last) {
    const auto& w = l.words;
    const char* usage = "; the form is place PREFAB PATH at X,Y,Z [yaw DEGREES] [scale S]";
    if (w.size() < 5 || w[3] != "at") {
      fail(l, "place needs a prefab, a path and a position" + std::string(usage));
      return true;
    }
    const std::string& prefab = w[1];
    const std::string& path = w[2];
    const size_t slash = path.rfind('/');
    if (path.empty() || path.front() != '/' || slash + 1 >= path.size()) {
      fail(l, "not an object path: " + path + " (a path is /Name or /Parent/Name)");
      return true;
    }
    const std::string name = path.substr(slash + 1);
    if (name.find_first_of(".@#") != std::string::npos) {
      fail(l, "object name " + name + " holds '.', '@' or '#', which paths cannot reach");
      return true;
    }
    Transform* parent = nullptr;
    if (slash > 0) {
      GameObject* p = rt_.findPath(std::string_view(path).substr(0, slash));
      if (!p) {
        if (!last) return false;
        if (followsUnplaced(path)) return true;
        std::vector<std::string> paths;
        allPaths(rt_, paths);
        const std::string parentPath = path.substr(0, slash);
        fail(l, "no object " + parentPath + hint(parentPath, paths) + " to place " + name +
                    " in; place the parent too");
        return true;
      }
      parent = &p->transform();
    }
    auto position = Value::parse(w[4]);
    if (!position || position->kind != Value::Kind::Vector || position->size != 3) {
      fail(l, "not a position: " + w[4] + " (x,y,z in metres)" + usage);
      return true;
    }
    float yaw = 0.0f, scale = 1.0f;
    for (size_t k = 5; k < w.size(); k += 2) {
      auto v = k + 1 < w.size() ? Value::parse(w[k + 1]) : std::nullopt;
      const bool number = v && (v->kind == Value::Kind::Int || v->kind == Value::Kind::Float);
      if ((w[k] != "yaw" && w[k] != "scale") || !number) {
        fail(l, "bad words after the position: " + w[k] + usage);
        return true;
      }
      // As a position's numbers: a float, finite, or the line is refused (1e308 would turn infinite).
      const auto x = toFloat(v->number());
      if (!x || (w[k] == "scale" && *x <= 0.0f)) {
        fail(l, w[k] + " " + w[k + 1] + " is out of range (" +
                    (w[k] == "scale" ? "a scale is a float above 0" : "a turn is a finite float") + ")" +
                    usage);
        return true;
      }
      (w[k] == "yaw" ? yaw : scale) = *x;
    }
    if (rt_.findPath(path)) fail(l, path + " is placed twice; the second copy cannot be reached by path");
    Template t = PrefabLibrary::make(prefab);
    if (!t) {
      fail(l, "no prefab " + prefab + hint(prefab, PrefabLibrary::names()) + "; " + path + " is not placed");
      unplaced_.push_back({path, l.file, l.number});
      return true;
    }
    // The pose instantiate takes is a world one: the parent's own, so that the
    // copy starts unturned in its parent (and a prefab's own turn survives).
    const glm::quat unturned = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
    GameObject& o = rt_.instantiate(t, glm::vec3(0.0f), unturned, parent);
    o.setName(name);
    placed_.push_back({o.id(), l.number, l.file});
    Transform& tr = o.transform();
    tr.setLocalPosition(glm::vec3(position->v));
    if (yaw != 0.0f) tr.setLocalEulerAngles(tr.localEulerAngles() + glm::vec3(0.0f, yaw, 0.0f));
    if (scale != 1.0f) tr.setLocalScale(tr.localScale() * scale);
    return true;
  }

  void set(const Line& l) {
    const auto& w = l.words;
    if (w.size() != 3) {
      fail(l, "set takes TARGET.FIELD and one value (quote text with spaces)");
      return;
    }
    std::string error;
    auto slot = resolveField(rt_, w[1], error);
    if (!slot) {
      if (!followsUnplaced(w[1])) fail(l, explain(rt_, w[1], error, true));
      return;
    }
    auto v = parseFieldValue(rt_, w[2], error);
    if (!v) {
      if (followsUnplaced(w[2])) return;
      fail(l, "set " + w[1] + ": " + (w[2].front() == '/' ? explain(rt_, w[2], error, false) : error));
      return;
    }
    if (!slot->assign(*v, error)) fail(l, "set " + w[1] + ": " + error);
  }

  void link(const Line& l) {
    const auto& w = l.words;
    if (w.size() < 3) {
      fail(l, "link takes TARGET.FIELD and the path of what it points at");
      return;
    }
    std::string error;
    auto slot = resolveField(rt_, w[1], error);
    if (!slot) {
      if (!followsUnplaced(w[1])) fail(l, explain(rt_, w[1], error, true));
      return;
    }
    std::vector<FieldTarget> sources;
    for (size_t k = 2; k < w.size(); ++k) {
      auto t = resolveTarget(rt_, w[k], error);
      if (!t) {
        if (followsUnplaced(w[k])) {
          // Its reference stays empty: told with the prefab, not again by the reference check.
          const std::string_view target = targetOf(w[1]);
          std::string e;
          if (auto owner = resolveTarget(rt_, target, e); owner && owner->component)
            skipped_.push_back(describeObject(owner->component) +
                               std::string(std::string_view(w[1]).substr(target.size())));
          return;
        }
        fail(l, "link " + w[1] + ": " + explain(rt_, w[k], error, false));
        return;
      }
      sources.push_back(*t);
    }
    if (slot->kind == FieldSlot::Kind::Field && slot->field.kind == FieldKind::Ref) {
      if (sources.size() != 1) {
        fail(l, "link " + w[1] + ": one reference takes one path, got " + std::to_string(sources.size()));
        return;
      }
      point(l, *static_cast<RefBase*>(slot->field.ptr), sources[0], w[1], w[2]);
      return;
    }
    if (slot->kind == FieldSlot::Kind::List) {
      if (!slot->list.resize) {
        fail(l, "link " + w[1] + ": the list has a fixed length");
        return;
      }
      slot->list.resize(sources.size());
      for (size_t k = 0; k < sources.size(); ++k) {
        class RefFinder final : public Visitor {
         public:
          RefBase* ref = nullptr;
          void visitField(std::string_view, const FieldRef& f) override {
            if (f.kind == FieldKind::Ref) ref = static_cast<RefBase*>(f.ptr);
          }
        } finder;
        slot->list.element(finder, k, "item");
        if (!finder.ref) {
          fail(l, "link " + w[1] + ": a list of values, not of references; use set");
          return;
        }
        point(l, *finder.ref, sources[k], w[1], w[2 + k]);
      }
      return;
    }
    fail(l, w[1] + " is not a reference; use set for values");
  }

  // Fills ref with the source: the named component, the object, or the object's first component that fits.
  void point(const Line& l, RefBase& ref, const FieldTarget& source, const std::string& field,
             const std::string& text) {
    if (source.component) {
      if (!ref.assign(source.component))
        fail(l, "link " + field + ": " + text + " is not the kind of thing the field holds");
      return;
    }
    if (ref.assign(source.object)) return;
    // The transform last: a reference to any component means the object's behaviour, not its place.
    Component* transform = &source.object->transform();
    for (auto& c : source.object->components())
      if (c.get() != transform && !c->destroying() && ref.assign(c.get())) return;
    if (ref.assign(transform)) return;
    fail(l, "link " + field + ": " + source.object->path() +
                " has nothing the field can hold; name the component with PATH@Type");
  }

  struct Placed {
    ObjectId id;
    int line;
    std::string file;
  };

  // Every required reference left empty under a placed object, one line each (the line of its place).
  static void checkReferences(const std::string& file, GameObject& o, int line,
                              const std::vector<Placed>& placed, const std::vector<std::string>& skipped) {
    for (auto& c : o.components()) {
      if (c->destroying()) continue;
      EmptyReferences found;
      c->reflect(found);
      for (const std::string& field : found.names) {
        const std::string where = describeObject(c.get()) + "." + field;
        if (std::find(skipped.begin(), skipped.end(), where) != skipped.end())
          continue;  // told with its prefab
        logError(file + ":" + std::to_string(line) + ": required reference " + where +
                 " is empty; link it in the layout (link " + where + " PATH) or mark the field optional in " +
                 std::string(c->typeName()) + "::reflect");
      }
    }
    for (Transform* t : o.transform().children())
      if (std::none_of(placed.begin(), placed.end(),
                       [&](const Placed& p) { return p.id == t->gameObject().id(); }))
        checkReferences(file, t->gameObject(), line, placed, skipped);
  }

  // The names of empty, required references, nested values followed ("stats.target").
  class EmptyReferences final : public Visitor {
   public:
    std::vector<std::string> names;
    bool wantsCallables() const override { return false; }
    void visitField(std::string_view n, const FieldRef& f) override {
      // References that are optional or have no name are passed over.
      if (f.kind == FieldKind::Ref && !f.optional && !n.empty() && static_cast<RefBase*>(f.ptr)->empty())
        names.push_back(prefix_ + std::string(n));
    }
    void visitNested(std::string_view n, const Nested& x) override {
      // The prefix grows on the way into a nested value and is put back afterwards, so the next
      // field at this level gets its plain name.
      const std::string saved = prefix_;
      prefix_ += std::string(n) + ".";
      x.reflect(x.object, *this);
      prefix_ = saved;
    }

   private:
    std::string prefix_;
  };

  // A place whose prefab is missing: later lines that name what it would have made fail
  // because of it alone, so they are counted here and told in one line after the file.
  struct Unplaced {
    std::string path;
    std::string file;
    int line;
    int followers = 0;
  };
  // True (and counted as a bad line) when text names an unplaced object or something in it.
  bool followsUnplaced(std::string_view text) {
    for (Unplaced& u : unplaced_) {
      const std::string_view p = u.path;
      if (text.starts_with(p) && (text.size() == p.size() ||
                                  std::string_view("/@.").find(text[p.size()]) != std::string_view::npos)) {
        ++u.followers;
        ++errors_;
        return true;
      }
    }
    return false;
  }
  Runtime& rt_;
  std::string file_;
  int errors_ = 0;
  std::vector<Placed> placed_;
  std::vector<Unplaced> unplaced_;
  std::vector<std::string> skipped_;
};

// Follows the Linux link to the running program. On failure the path is empty, which makes
// layoutDirectory() return the relative "layouts".
std::filesystem::path executableDirectory() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::string nearestName(std::string_view text, const std::vector<std::string>& names) {
  // The distance costs one name's length times the other's: no hint for names longer
  // than anyone types, and none compared whose length alone puts them too far.
  constexpr size_t kLongestHinted = 256;
  std::string best;
  if (text.size() > kLongestHinted) return best;
  size_t bestDistance = std::max<size_t>(2, text.size() / 3) + 1;
  for (const std::string& n : names) {
    if (n.size() > kLongestHinted) continue;
    if ((n.size() > text.size() ? n.size() - text.size() : text.size() - n.size()) >= bestDistance) continue;
    const size_t d = editDistance(text, n);
    if (d < bestDistance) bestDistance = d, best = n;
  }
  return best;
}

int runLayout(Runtime& rt, std::string_view text, std::string_view fileName) {
  return Loader(rt, fileName).run(text);
}

int loadLayout(Runtime& rt, const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    // A folder opens as a stream and reads as nothing: an empty scene with no word.
    logError("layout " + file.string() + " is a folder, not a layout file; the scene is empty");
    return 1;
  }
  std::ifstream in(file);
  if (!in) {
    logError("no layout file " + file.string() +
             "; the scene is empty (point --layouts at the folder of .scene files)");
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    logError("layout " + file.string() + " cannot be read; the scene is empty");
    return 1;
  }
  return runLayout(rt, text.str(), file.filename().string());
}

void setLayoutDirectory(std::filesystem::path dir) {
  chosenDirectory() = std::move(dir);
}

std::filesystem::path layoutDirectory() {
  // A chosen folder wins over the others and is not checked for existence.
  if (!chosenDirectory().empty()) return chosenDirectory();
  std::error_code ec;
#ifdef YOLKA_SOURCE_LAYOUTS
  // The error code overload makes a failed lookup count as no directory instead of throwing, and
  // the search moves on to the folder beside the program.
  if (std::filesystem::is_directory(YOLKA_SOURCE_LAYOUTS, ec)) return YOLKA_SOURCE_LAYOUTS;
#endif
  return executableDirectory() / "layouts";
}

std::filesystem::path layoutPath(std::string_view fileName) {
  return layoutDirectory() / fileName;
}

}  // namespace yolka

/*
 * Turns the live values of edited fields back into layout text, changing just the lines that hold
 * them. LayoutEdits collects canonical field names as they are edited and remembers each object's
 * yaw and scale from when the scene became active. saveLayouts passes those names through the
 * scene's files in order: rewriteLayout edits the matching lines, and what it could not place goes
 * on to the next file, then to the end of the last. An edit stores no value, so editLine and the
 * place branch read the running objects at save time, and both need the scene still loaded.
 */
#include "scenes/LayoutSaver.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/FieldPath.h"
#include "engine/core/Runtime.h"
#include "scenes/LayoutLoader.h"
#include "scenes/Scenes.h"

namespace yolka {
namespace {

// The TARGET of "TARGET.FIELD.SUB": up to the first dot after the last '@' (or after the first character).
std::string_view targetOf(std::string_view s) {
  const size_t lastAt = s.rfind('@');
  const size_t from = lastAt == std::string_view::npos || lastAt == 0 ? 1 : lastAt;
  return s.substr(0, s.find('.', from));
}

bool isPose(std::string_view field) {
  return field == "localPosition" || field == "localEulerAngles" || field == "localScale" ||
         field == "position" || field == "eulerAngles";
}

// Where a line's words start and end, and where its comment (with the space before it) begins.
struct Spans {
  std::vector<std::pair<size_t, size_t>> words;
  // End of the last word, 0 on a blank or comment-only line. For "set /A.b 2  # x" it is 10, so
  // the tail "  # x" survives a rewrite untouched.
  size_t codeEnd = 0;
};

// Word numbers from here are used together with those of tokenizeLine, so both must split a line
// alike. After the first word a '#' opens a comment only when a space or the line's end follows
// it; "#1" there is an ordinary word.
Spans spansOf(std::string_view raw) {
  Spans s;
  size_t k = 0;
  while (k < raw.size()) {
    while (k < raw.size() && std::isspace(static_cast<unsigned char>(raw[k]))) ++k;
    if (k >= raw.size()) break;
    if (raw[k] == '#' &&
        (s.words.empty() || k + 1 == raw.size() || std::isspace(static_cast<unsigned char>(raw[k + 1]))))
      break;
    const size_t from = k;
    bool quoted = false;
    while (k < raw.size() && (quoted || !std::isspace(static_cast<unsigned char>(raw[k])))) {
      const char c = raw[k++];
      // An escaped character is skipped whole, so \" inside quotes does not close them.
      if (c == '\\' && quoted && k < raw.size())
        ++k;
      else if (c == '"')
        quoted = !quoted;
    }
    s.words.push_back({from, k});
  }
  s.codeEnd = s.words.empty() ? 0 : s.words.back().second;
  return s;
}

// The line with its words from `first` on replaced, its comment kept.
std::string replaceWords(const std::string& raw, size_t first, const std::vector<std::string>& words) {
  const Spans s = spansOf(raw);
  // When the line has fewer words than `first`, the new ones are appended after its last word,
  // with a space added below.
  const size_t from = first < s.words.size() ? s.words[first].first : s.codeEnd;
  std::string out = raw.substr(0, from);
  if (first >= s.words.size()) out += ' ';
  for (size_t k = 0; k < words.size(); ++k) out += (k ? " " : "") + words[k];
  // The tail also carries a '\r' from a file with CRLF line ends, since that counts as space after
  // the last word.
  return out + raw.substr(s.codeEnd);
}

// x with at most `decimals` decimals and no trailing zeros ("26", "0.5", "-1.25").
std::string number(float x, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(x));
  std::string s = buf;
  // Zeros are trimmed only behind a decimal point; otherwise "100" would shrink to "1".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.0004 at 3 decimals prints "-0.000" and is trimmed to "-0".
  return s == "-0" ? "0" : s;
}

std::string position(glm::vec3 p) {
  // A millimetre is finer than anyone places by hand, and keeps drags from writing float noise.
  return number(p.x, 3) + "," + number(p.y, 3) + "," + number(p.z, 3);
}

// What a reference field points at, as link takes it.
std::string referencePath(const Value& v) {
  // Empty stands for a null reference; callers write it as the word null.
  if (v.kind != Value::Kind::Object || !v.obj) return "";
  return v.s;
}

class RefLister final : public Visitor {
 public:
  std::vector<std::string> paths;
  bool values = false;
  void visitField(std::string_view, const FieldRef& f) override {
    if (f.kind == FieldKind::Ref) {
      const std::string p = referencePath(f.get());
      // A null element keeps its place in the list, so the elements after it do not shift.
      paths.push_back(p.empty() ? "null" : p);
    } else {
      values = true;
    }
  }
};

// The object a value names: itself, or the object a component is on.
std::string objectPathOf(const Value& v) {
  // Reducing a component to its object's path makes a link to the object equal to a link to its
  // component. Two nulls also compare equal.
  if (v.kind != Value::Kind::Object || !v.obj) return "null";
  if (auto* o = dynamic_cast<GameObject*>(v.obj)) return o->path();
  if (auto* c = dynamic_cast<Component*>(v.obj)) return c->gameObject().path();
  return v.s;
}

// Whether a layout line already says what the current line `now` says (a link by
// another spelling of the same objects, a number written another way): then it stays.
bool sameValue(const Runtime& rt, const std::vector<std::string>& line, const std::string& now) {
  std::string error;
  const auto nowWords = tokenizeLine(now, error);
  if (nowWords.size() < 3 || nowWords[0] != line[0] || nowWords.size() != line.size()) return false;
  // Words 0 and 1 are skipped: the verb is compared above, and the caller has already matched the
  // target in canonical form.
  for (size_t k = 2; k < line.size(); ++k) {
    auto was = parseFieldValue(rt, line[k], error);
    auto is = parseFieldValue(rt, nowWords[k], error);
    // A word that does not parse counts as different, so the line gets rewritten.
    if (!was || !is) return false;
    if (was->kind == Value::Kind::Object || is->kind == Value::Kind::Object) {
      if (objectPathOf(*was) != objectPathOf(*is)) return false;
    } else if (was->format() != is->format()) {
      return false;
    }
  }
  return true;
}

}  // namespace

// ------------------------------------------------------------ edits

LayoutEdits::LayoutEdits(Runtime& rt) : rt_(rt) {
  // Covers the scene already active at construction; the signal below covers later ones.
  snapshot();
  connection_ = rt.scenes().activeSceneChanged.connect([this](const Scene&, const Scene&) {
    edits_.clear();
    snapshot();
  });
}

LayoutEdits::~LayoutEdits() {
  // The connected lambda holds `this`, so it must not outlive the object.
  rt_.scenes().activeSceneChanged.disconnect(connection_);
}

// One angle and one scale factor are enough because a place line can express only a yaw and a
// uniform scale.
void LayoutEdits::snapshot() {
  poses_.clear();
  for (auto& o : rt_.objects())
    poses_[o->path()] = {o->transform().localEulerAngles().y, o->transform().localScale().x};
}

bool LayoutEdits::loadedPose(const std::string& path, float& yaw, float& scale) const {
  auto it = poses_.find(path);
  if (it == poses_.end()) return false;
  yaw = it->second.yaw;
  scale = it->second.scale;
  return true;
}

LayoutEdits& LayoutEdits::of(Runtime& rt) {
  return rt.module<LayoutEdits>();
}

bool LayoutEdits::edited(std::string_view targetAndField) {
  // Comparing canonical names makes different spellings of one field a single edit. A repeat
  // returns true but keeps its first position in the list.
  std::string c = canonicalField(rt_, targetAndField);
  if (c.empty()) return false;
  for (const std::string& e : edits_)
    if (e == c) return true;
  edits_.push_back(std::move(c));
  return true;
}

std::string canonicalField(const Runtime& rt, std::string_view text) {
  const std::string_view target = targetOf(text);
  if (target.size() >= text.size()) return "";
  std::string error;
  auto t = resolveTarget(rt, target, error);
  if (!t || !t->object || !resolveField(rt, text, error)) return "";
  std::string out = t->object->path();
  // A name with a space cannot be written in a layout line (a prefab's inner part, say).
  if (out.find_first_of(" \t") != std::string::npos) return "";
  if (t->component) out += "@" + std::string(t->component->typeName());
  // The rest still begins with its dot: for "@AI.speed" the target is "@AI" and ".speed" is
  // appended to "/Bumko@AI".
  return out + std::string(text.substr(target.size()));
}

std::string editLine(const Runtime& rt, const std::string& edit) {
  std::string error;
  auto slot = resolveField(rt, edit, error);
  if (!slot) return "";
  switch (slot->kind) {
    case FieldSlot::Kind::Field: {
      if (slot->field.kind == FieldKind::Ref) {
        const std::string p = referencePath(slot->field.get());
        // A null reference has no object to link to, so it is written with set.
        return p.empty() ? "set " + edit + " null" : "link " + edit + " " + p;
      }
      return "set " + edit + " " + slot->field.get().format();
    }
    case FieldSlot::Kind::Property:
      return "set " + edit + " " + slot->property.get().format();
    case FieldSlot::Kind::List: {
      RefLister refs;
      // Each element is visited separately and RefLister gathers the paths in list order; an empty
      // list yields no line.
      for (size_t k = 0; k < slot->list.size; ++k) slot->list.element(refs, k, "item");
      if (refs.values || refs.paths.empty()) return "";  // lists of values have no layout line
      std::string line = "link " + edit;
      for (const std::string& p : refs.paths) line += " " + p;
      return line;
    }
    default:
      return "";
  }
}

// ------------------------------------------------------------ rewriting

std::string rewriteLayout(const Runtime& rt, const LayoutEdits& loaded, std::string_view text,
                          const std::vector<std::string>& edits, std::vector<std::string>& unsaved) {
  std::vector<bool> handled(edits.size(), false);
  std::string out;
  std::istringstream in{std::string(text)};
  std::string raw;
  bool lastHadNewline = true;
  while (std::getline(in, raw)) {
    // getline reaches the end of input only on a last line without a newline, so the output ends
    // just as the text did.
    lastHadNewline = !in.eof();
    std::string error;
    const auto words = tokenizeLine(raw, error);
    std::string line = raw;
    // Lines that fail to tokenize or are too short pass through unchanged.
    if (error.empty() && words.size() >= 2) {
      const std::string& verb = words[0];
      if (verb == "place" && words.size() >= 5 && words[3] == "at") {
        const GameObject* o = rt.findPath(words[2]);
        bool moved = false;
        // No early exit: one place line can take several edits, say a position and a rotation of
        // the same object, and each must be marked handled.
        for (size_t k = 0; k < edits.size(); ++k) {
          const std::string prefix = words[2] + "@Transform.";
          if (o && edits[k].rfind(prefix, 0) == 0 &&
              isPose(std::string_view(edits[k]).substr(prefix.size()))) {
            handled[k] = true;
            moved = true;
          }
        }
        if (moved) {
          float yaw = 0.0f, scale = 1.0f;
          for (size_t k = 5; k + 1 < words.size(); k += 2) {
            auto v = Value::parse(words[k + 1]);
            if (v && v->isNumber()) (words[k] == "yaw" ? yaw : scale) = static_cast<float>(v->number());
          }
          const Transform& t = o->transform();
          float yawThen = 0.0f, scaleThen = 1.0f;
          if (loaded.loadedPose(words[2], yawThen, scaleThen)) {
            // The turn since loading is added to the line's own yaw, which leaves out the
            // prefab's. With yaw 180 on the line, 270 at load and 300 now, the result is 210. fmod
            // keeps the sign, hence the step up by 360 below.
            float turn = std::fmod(yaw + t.localEulerAngles().y - yawThen, 360.0f);
            if (turn < 0.0f) turn += 360.0f;
            yaw = turn;
            // Scale follows by ratio: 1.5 on the line, 3 at load and 4 now give 2. A zero at load
            // would divide by zero, so the line's scale is kept.
            if (scaleThen != 0.0f) scale *= t.localScale().x / scaleThen;
          }
          std::vector<std::string> pose = {position(t.localPosition())};
          const std::string yawText = number(yaw, 2), scaleText = number(scale, 3);
          // Defaults are left out. "360" appears when an angle such as 359.997 rounds up at two
          // decimals.
          if (yawText != "0" && yawText != "360") pose.insert(pose.end(), {"yaw", yawText});
          if (scaleText != "1") pose.insert(pose.end(), {"scale", scaleText});
          if (std::vector<std::string>(words.begin() + 4, words.end()) != pose)
            line = replaceWords(raw, 4, pose);
        }
      } else if ((verb == "set" && words.size() == 3) || verb == "link") {
        // The line's target is resolved too, so a line that spells it differently still matches
        // the edit.
        const std::string c = canonicalField(rt, words[1]);
        for (size_t k = 0; k < edits.size(); ++k) {
          if (c.empty() || edits[k] != c) continue;
          // Marked before the value is compared: a line that already says the same stays as it is,
          // and the edit must not be appended as a second line.
          handled[k] = true;
          const std::string now = editLine(rt, edits[k]);
          if (now.empty() || sameValue(rt, words, now)) continue;
          // The line's own words for the target, the current value after them.
          std::string e;
          std::vector<std::string> value = tokenizeLine(now, e);
          value.erase(value.begin(), value.begin() + 2);
          const std::string nowVerb = now.substr(0, now.find(' '));
          line = replaceWords(raw, 2, value);
          // The verb changes when a reference becomes null (link to set) or stops being null (set
          // to link).
          if (nowVerb != verb) line = nowVerb + line.substr(spansOf(line).words[0].second);
        }
      }
    }
    out += line;
    if (lastHadNewline) out += '\n';
  }
  for (size_t k = 0; k < edits.size(); ++k)
    if (!handled[k]) unsaved.push_back(edits[k]);
  return out;
}

namespace {

bool readFile(const std::filesystem::path& p, std::string& text, std::string& error) {
  // Binary mode here and in writeFile keeps the line ends exactly as they are on disk.
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    error = "cannot read " + p.string();
    return false;
  }
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

bool writeFile(const std::filesystem::path& p, const std::string& text, std::string& error) {
  // Written beside and moved over, so a failed write never leaves half a layout.
  const std::filesystem::path temp = p.string() + ".saving";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // Flushing inside the check brings out buffered write errors before the old file is replaced.
    // The block then closes the stream ahead of the rename.
    if (!out || !(out << text) || !out.flush()) {
      error = "cannot write " + p.string();
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, p, ec);
  if (ec) {
    // The message is taken first because the cleanup below reuses `ec`.
    error = "cannot write " + p.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// Empty for a scene that is not listed or is built by code, which saveLayouts reports as an error.
std::vector<std::string> layoutFiles(const std::string& scene) {
  std::vector<std::string> files;
  for (const SceneListing& s : sceneListing()) {
    if (scene != s.name || !s.layout) continue;
    std::istringstream words{std::string(s.layout)};
    for (std::string f; words >> f;) files.push_back(f);
  }
  return files;
}

}  // namespace

bool saveLayouts(Runtime& rt, const std::string& file, std::string& report, std::string& error) {
  const std::string scene = rt.scenes().active().name;
  const std::vector<std::string> files = layoutFiles(scene);
  if (files.empty()) {
    error = "the scene " + scene + " has no layout file to save into";
    return false;
  }
  std::vector<std::string> pending = LayoutEdits::of(rt).edits();
  std::ostringstream said;
  // With an explicit target only the scene's last layout is read, and edits it has no line for are
  // appended to the copy.
  const size_t first = file.empty() ? 0 : files.size() - 1;
  for (size_t k = first; k < files.size(); ++k) {
    const std::filesystem::path source = layoutPath(files[k]);
    std::string text;
    if (!readFile(source, text, error)) return false;
    std::vector<std::string> unsaved;
    std::string edited = rewriteLayout(rt, LayoutEdits::of(rt), text, pending, unsaved);
    // Edits this file's lines took: 5 pending with 2 left over gives 3. It must be counted before
    // `pending` is replaced.
    const size_t inLines = pending.size() - unsaved.size();
    pending = std::move(unsaved);
    if (k + 1 == files.size()) {
      // What no line holds goes at the end of the last file.
      for (const std::string& e : pending) {
        const std::string line = editLine(rt, e);
        if (line.empty()) {
          said << "not saved: " << e << " (a list of values has no layout line)\n";
          continue;
        }
        if (!edited.empty() && edited.back() != '\n') edited += '\n';
        edited += line + "\n";
        said << "added: " << line << "\n";
      }
    }
    const std::filesystem::path target = file.empty() ? source : std::filesystem::path(file);
    // An unchanged source file is not written again, while an explicit target is written even when
    // nothing differs.
    if (edited == text && file.empty()) continue;
    if (!writeFile(target, edited, error)) return false;
    said << "saved " << target.string() << " (" << inLines
         << " edit(s) on lines of their own, the rest as they were)\n";
  }
  report = said.str();
  if (report.empty()) report = "nothing edited since " + scene + " loaded; its layout stays as it is\n";
  return true;
}

}  // namespace yolka

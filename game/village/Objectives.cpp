/*
 * Reads steps, alerts and hints from a text file and turns them, frame by frame, into one
 * objective line, a marker target and short hint boxes. start() parses the file, looks up the
 * paths and fields it names and reserves string room; update() then tests the conditions through
 * the handles kept from that. Steps advance in file order and do not go back. An alert whose
 * conditions hold takes the line over from the current step, and hints show one at a time, counted
 * in the preference store.
 */
#include "game/village/Objectives.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <glm/geometric.hpp>

#include "engine/core/FieldPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "game/household/EveryFrame.h"
#include "game/localization/Localization.h"
#include "game/localization/TextLocalization.h"
#include "game/player/InventoryScript.h"

namespace yolka {
namespace {

struct ItemName {
  std::string_view name;
  int index;
};
// The item words a line may use. "none" is the empty hand, which `holding` accepts and `has`
// refuses.
constexpr ItemName kItems[] = {{"log", item::kLog},  {"wood", item::kFirewood},   {"flour", item::kFlour},
                               {"pie", item::kPies}, {"stone", item::kThrowable}, {"kettle", item::kKettle},
                               {"tea", item::kMugs}, {"key", item::kKey},         {"none", item::kEmptyHand}};

bool itemOf(std::string_view name, int& out) {
  for (const ItemName& i : kItems)
    if (i.name == name) {
      out = i.index;
      return true;
    }
  return false;
}

// The entire word must be a finite number: "3.5" passes, "3m" fails because parsing stops before
// the end, and "inf" parses but is refused. out may have been written even when this returns
// false.
bool number(std::string_view s, float& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

bool whole(std::string_view s, int& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// An object marked for destruction counts as not shown, even while its handle still resolves.
bool shownObject(const GameObject* o) {
  return o && o->activeInHierarchy() && !o->destroying();
}

// Turns a field into a number so that one comparison serves bools, ints and floats; resolve()
// binds no other kinds.
float valueOf(const FieldRef& f) {
  const Value v = f.get();
  switch (v.kind) {
    case Value::Kind::Bool:
      return v.b ? 1.0f : 0.0f;
    case Value::Kind::Int:
      return float(v.i);
    case Value::Kind::Float:
      return float(v.f);
    default:
      return 0.0f;
  }
}

}  // namespace

constexpr const char* kHintCountPrefix = "hint.";

// The preference key that counts a hint's showings. showHint() builds the same string in a reused
// buffer, so the two must change together.
std::string hintCountKey(std::string_view hint) {
  return kHintCountPrefix + std::string(hint);
}

// Replaces all entries with those in text and returns to the first step. A bad line is logged with
// its number and dropped whole while the others still load. Paths stay unresolved until resolve()
// runs. For example, `step KEY - until has log 2 and not gone PATH` becomes a step with no target
// and two conditions: at least two logs, and a negated Gone.
void Objectives::parse(std::string_view text, std::string_view source) {
  entries_.clear();
  std::istringstream in{std::string(text)};
  std::string raw;
  int number_ = 0;
  while (std::getline(in, raw)) {
    ++number_;
    // getline cuts at '\n' only, so a file with CRLF line ends leaves a '\r' here.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string error;
    std::vector<std::string> w = tokenizeLine(raw, error);
    auto bad = [&](const std::string& why) {
      logError(std::string(source) + ":" + std::to_string(number_) + ": " + why + " (the line is left out)");
    };
    if (!error.empty()) {
      bad(error);
      continue;
    }
    if (w.empty()) continue;
    Entry e;
    e.line = number_;
    if (w[0] == "step")
      e.kind = Entry::Kind::Step;
    else if (w[0] == "alert")
      e.kind = Entry::Kind::Alert;
    else if (w[0] == "hint")
      e.kind = Entry::Kind::Hint;
    else {
      bad("'" + w[0] + "' is not step, alert or hint");
      continue;
    }
    size_t k = 1;
    if (k >= w.size()) {
      bad("no text key");
      continue;
    }
    e.key = w[k++];
    if (e.kind == Entry::Kind::Hint) {
      if (k >= w.size() || !whole(w[k], e.times) || e.times < 1) {
        bad("a hint needs how many times it shows, a whole number from 1");
        continue;
      }
      ++k;
    } else {
      if (k < w.size() && w[k] == "nearest") {
        e.nearest = true;
        ++k;
      }
      if (k >= w.size()) {
        bad("no target (a path, nearest PATH or -)");
        continue;
      }
      // "-" leaves the path empty: the entry has a text but no place to point at.
      if (w[k] != "-") e.targetPath = w[k];
      ++k;
    }
    const char* word = e.kind == Entry::Kind::Step ? "until" : "when";
    if (k >= w.size() || w[k] != word) {
      bad(std::string("expected '") + word + "' and a condition");
      continue;
    }
    ++k;
    // One pass per condition. ok turns false only together with a logged error, so a line with one
    // bad condition loses its good ones too.
    bool ok = true;
    while (ok) {
      Condition c;
      if (k < w.size() && w[k] == "not") {
        c.negate = true;
        ++k;
      }
      if (k >= w.size()) {
        bad("a condition is missing");
        ok = false;
        break;
      }
      const std::string& kind = w[k++];
      // Takes the next word and moves k past it, or fails at the end of the line. The calls are
      // chained with &&, so words are read left to right and the first missing or malformed one
      // ends the chain.
      auto arg = [&](std::string& out) {
        if (k >= w.size()) return false;
        out = w[k++];
        return true;
      };
      std::string a, b;
      if (kind == "gone" || kind == "shown") {
        c.kind = kind == "gone" ? Condition::Kind::Gone : Condition::Kind::Shown;
        ok = arg(c.path);
      } else if (kind == "near" || kind == "nearby") {
        c.kind = kind == "near" ? Condition::Kind::Near : Condition::Kind::Nearby;
        ok = arg(c.path) && arg(a) && number(a, c.value);
      } else if (kind == "has") {
        c.kind = Condition::Kind::Has;
        c.value = 1.0f;
        ok = arg(a) && itemOf(a, c.item) && c.item != item::kEmptyHand;
        // The amount is optional: `has log` asks for one, `has log 3` for three. Any further word
        // except "and" must be a number.
        if (ok && k < w.size() && w[k] != "and") ok = arg(b) && number(b, c.value);
      } else if (kind == "holding") {
        c.kind = Condition::Kind::Holding;
        ok = arg(a) && itemOf(a, c.item);
      } else if (kind == "is") {
        c.kind = Condition::Kind::Is;
        ok = arg(c.path);
      } else if (kind == "below" || kind == "fill") {
        c.kind = kind == "below" ? Condition::Kind::Below : Condition::Kind::Fill;
        ok = arg(c.path) && arg(a) && number(a, c.value);
      } else {
        bad("'" + kind + "' is not a condition (gone, shown, near, nearby, has, holding, is, below, fill)");
        ok = false;
        break;
      }
      if (!ok) {
        bad("'" + kind + "' needs other arguments (see the file's head)");
        break;
      }
      e.conditions.push_back(std::move(c));
      if (k >= w.size()) break;
      if (w[k] != "and") {
        bad("expected 'and' before '" + w[k] + "'");
        ok = false;
        break;
      }
      ++k;
    }
    if (ok) entries_.push_back(std::move(e));
  }
  // steps_ holds indexes into entries_, so it is built once the list is complete: for step, hint,
  // step it is {0, 2}.
  steps_.clear();
  for (size_t k = 0; k < entries_.size(); ++k)
    if (entries_[k].kind == Entry::Kind::Step) steps_.push_back(int(k));
  next_ = 0;
}

// The order matters: resolve() needs the parsed entries, the reserving needs their keys, and the
// closing update() needs both, so that the first line is up without waiting for a frame.
void Objectives::start() {
  if (!file.empty()) {
    std::filesystem::path path(file);
    // Without a folder, a relative name is taken from the working directory.
    if (path.is_relative() && !folder.empty()) path = std::filesystem::path(folder) / path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      logError("Objectives on " + gameObject().path() + ": cannot read " + path.string() +
               " (the night goes without an objective line)");
    } else {
      std::stringstream text;
      text << in.rdbuf();
      parse(text.str(), file);
    }
  }
  resolve();
  // Room for the longest key and text up front, so that the frames write them in place.
  size_t longestKey = 0, longestText = 0;
  for (const Entry& e : entries_) {
    longestKey = std::max(longestKey, e.key.size());
    // Only texts found now are measured; a longer one assigned later makes the string grow then.
    if (const std::string* s = Localization::Lookup(e.key)) longestText = std::max(longestText, s->size());
  }
  // The prefix counts too: with a longest key of 12 characters this reserves 5 + 12 = 17.
  hintCount_.reserve(std::string_view(kHintCountPrefix).size() + longestKey);
  shownKey_.reserve(longestKey);
  for (Text* t : {line.get(), hintText.get()}) {
    if (!t) continue;
    t->text.reserve(longestText);
    if (auto* keyed = t->gameObject().get<TextLocalization>()) keyed->key.reserve(longestKey);
  }
  update();
}

// Paths and fields are looked up once: the frames then only read them.
void Objectives::resolve() {
  Runtime& rt = runtime();
  auto missing = [&](const Entry& e, const std::string& what) {
    logWarning("Objectives: line " + std::to_string(e.line) + " of " + file + ": " + what +
               " names nothing in this scene (it reads as missing)");
  };
  for (Entry& e : entries_) {
    // `nearest @Name` gives a component type instead of a path; targetOf() compares it with the
    // type names of live components.
    if (e.nearest && e.targetPath.size() > 1 && e.targetPath[0] == '@') {
      e.targetType = e.targetPath.substr(1);  // copies come and go: looked for every frame
    } else if (!e.targetPath.empty()) {
      if (GameObject* o = rt.findPath(e.targetPath))
        e.target = *o;
      else
        missing(e, e.targetPath);
    }
    for (Condition& c : e.conditions) {
      // `has` and `holding` carry no path; they ask the inventory.
      if (c.path.empty()) continue;
      if (c.kind == Condition::Kind::Is || c.kind == Condition::Kind::Below) {
        std::string error;
        auto slot = resolveField(rt, c.path, error);
        // The field lives in the component the path names before its last dot.
        const size_t dot = c.path.rfind('.');
        std::optional<FieldTarget> holder;
        if (slot && dot != std::string::npos)
          holder = resolveTarget(rt, std::string_view(c.path).substr(0, dot), error);
        if (!slot || slot->kind != FieldSlot::Kind::Field || !holder || !holder->component ||
            (slot->field.kind != FieldKind::Bool && slot->field.kind != FieldKind::Int &&
             slot->field.kind != FieldKind::Float)) {
          logWarning("Objectives: line " + std::to_string(e.line) + " of " + file + ": " + c.path +
                     " is not a bool or number field" + (error.empty() ? "" : " (" + error + ")"));
          // The owner stays empty, so holds() reads the condition as false, or as true behind
          // `not`.
          continue;
        }
        c.field = slot->field;
        // Kept beside the field so that holds() can tell whether the component still exists before
        // reading from it.
        c.owner = *holder->component;
        c.object = holder->component->gameObject();
      } else if (GameObject* o = rt.findPath(c.path)) {
        c.object = *o;
      } else {
        // With an empty handle `gone` holds from the start, while `shown`, `near`, `nearby` and
        // `fill` do not.
        missing(e, c.path);
      }
    }
  }
}

// r is the plain answer, and negate flips it at the end. A missing player, inventory, bar or field
// owner gives false first, so `not near` holds while there is no player.
bool Objectives::holds(const Condition& c) {
  bool r = false;
  const InventoryScript* inv = InventoryScript::tryInstance();
  switch (c.kind) {
    case Condition::Kind::Gone:
      r = !shownObject(c.object.get());
      break;
    case Condition::Kind::Shown:
      r = shownObject(c.object.get());
      break;
    case Condition::Kind::Near: {
      const GameObject* o = c.object.get();
      const Transform* me = player.get();
      // The limit is included: `near PATH 3` holds at exactly 3 m.
      r = shownObject(o) && me && glm::distance(me->position(), o->transform().position()) <= c.value;
      break;
    }
    case Condition::Kind::Nearby: {
      const GameObject* o = c.object.get();
      const Transform* me = player.get();
      if (!o || !me) break;
      // Measures to the direct children, not to the object itself; one shown child in range is
      // enough.
      for (const Transform* child : o->transform().children())
        if (shownObject(&child->gameObject()) &&
            glm::distance(me->position(), child->position()) <= c.value) {
          r = true;
          break;
        }
      break;
    }
    case Condition::Kind::Has:
      r = inv && float(inv->count(c.item)) >= c.value;
      break;
    case Condition::Kind::Holding:
      // A slot whose last one was thrown leaves the hand empty too.
      if (inv && c.item == item::kEmptyHand)
        r = inv->currentIndex == item::kEmptyHand || inv->count(inv->currentIndex) <= 0;
      else
        r = inv && inv->currentIndex == c.item && inv->count(c.item) > 0;
      break;
    case Condition::Kind::Is:
      r = c.owner.get() && valueOf(c.field) != 0.0f;
      break;
    case Condition::Kind::Below:
      // Strictly less: `below 5` fails at 5. A component that has gone does not read as zero,
      // since the owner is tested first.
      r = c.owner.get() && valueOf(c.field) < c.value;
      break;
    case Condition::Kind::Fill: {
      const GameObject* o = c.object.get();
      const Image* bar = o ? o->get<Image>() : nullptr;
      // A hidden bar does not count as low. With a limit of 0.25, a shown bar filled to 0.2 holds.
      r = bar && shownObject(o) && bar->fill() < c.value;
      break;
    }
  }
  return r != c.negate;
}

// parse() keeps no entry without a condition, so an empty list cannot hold by default.
bool Objectives::holdsAll(const Entry& e) {
  for (const Condition& c : e.conditions)
    if (!holds(c)) return false;
  return true;
}

// Finds where the marker should point: the closest shown object with the named component, the
// target itself, or its closest shown child. Null means nowhere.
Transform* Objectives::targetOf(Entry& e) {
  const Transform* me = player.get();
  Transform* best = nullptr;
  float bestDistance = 1e30f;
  auto consider = [&](GameObject& o) {
    if (!shownObject(&o)) return;
    // Without a player all distances are 0, and the strict comparison keeps the first shown
    // candidate. Ties go the same way: of 7, 4 and 4 the first 4 wins.
    const float d = me ? glm::distance(me->position(), o.transform().position()) : 0.0f;
    if (d < bestDistance) {
      best = &o.transform();
      bestDistance = d;
    }
  };
  if (!e.targetType.empty()) {
    for (const auto& o : runtime().objects())
      for (const auto& c : o->components())
        if (c->typeName() == e.targetType) {
          consider(*o);
          break;
        }
    return best;
  }
  GameObject* t = e.target.get();
  if (!t) return nullptr;
  // A plain target is returned even while hidden; only the nearest searches skip hidden objects.
  if (!e.nearest) return &t->transform();
  for (Transform* child : t->transform().children()) consider(child->gameObject());
  return best;
}

void Objectives::update() {
  // Several steps may pass in one frame if their conditions already hold. A passed step stays
  // passed even when its condition later fails.
  everyFrame(*this, warned_, [this] {
    while (next_ < int(steps_.size()) && holdsAll(entries_[size_t(steps_[size_t(next_)])])) ++next_;
    const Entry* shown = nullptr;
    Transform* at = nullptr;
    // The first alert in file order that holds wins, so the order of the lines is their priority.
    for (Entry& e : entries_)
      if (e.kind == Entry::Kind::Alert && holdsAll(e)) {
        Transform* t = targetOf(e);
        // An alert written with "-" has no path and still shows.
        if (!e.targetPath.empty() && !t) continue;  // nothing of it left to point at
        shown = &e;
        at = t;
        break;
      }
    if (!shown && next_ < int(steps_.size())) {
      Entry& e = entries_[size_t(steps_[size_t(next_)])];
      shown = &e;
      // Unlike an alert, a step keeps its line when its target is not found; the marker just has
      // nowhere to point.
      at = targetOf(e);
    }
    if (Waypoint* way = marker.get(); way && way->target.get() != at) way->target = at;
    show(shown);

    // Counts unscaled time, so an open hint still closes while the time scale is 0.
    if (hintLeft_ > 0.0f) {
      hintLeft_ -= runtime().time().unscaledDeltaTime;
      if (hintLeft_ <= 0.0f)
        if (GameObject* box = hintBox.get()) box->setActive(false);
    }
    // No new hint starts while the game stands still; this leaves only the frame's lambda.
    if (runtime().time().timeScale == 0.0f) return;
    // hintLeft_ is tested again for each entry because showHint() raises it, which stops a second
    // hint in the same frame. A hint that has used up its showings leaves it alone, so the next
    // one gets its chance.
    for (Entry& e : entries_)
      if (e.kind == Entry::Kind::Hint && !e.shownHere && hintLeft_ <= 0.0f && holdsAll(e)) showHint(e);
  });
}

namespace {
// The label shows key's text now, and again whenever the language changes.
// Written in place (the labels have room for the longest from start): the line changes all night
// without the heap.
void say(Text& t, const std::string& key) {
  if (auto* keyed = t.gameObject().get<TextLocalization>(); keyed && keyed->key != key)
    keyed->key.assign(key);
  // A key with no text falls back to what Find returns, or to the key itself when there is no
  // Localization.
  if (const std::string* found = Localization::Lookup(key))
    t.text.assign(*found);
  else
    t.text = Localization::Instance() ? Localization::Find(key) : key;
}
}  // namespace

void Objectives::show(const Entry* e) {
  static const std::string kNone;
  const std::string& key = e ? e->key : kNone;  // both sides named: no copy of the key every frame
  // An unchanged key ends here, so the panel and label are touched only when the line changes.
  if (key == shownKey_) return;
  shownKey_ = key;
  // With no entry the panel is hidden and the label keeps its old text.
  if (GameObject* p = panel.get()) p->setActive(!key.empty());
  if (Text* t = line.get(); t && !key.empty()) say(*t, key);
}

void Objectives::showHint(const Entry& e) {
  // Marks hints sharing this key before the count is tested, so the key is tried once per scene
  // and a used-up hint does not read the store every frame.
  for (Entry& same : entries_)
    if (same.kind == Entry::Kind::Hint && same.key == e.key) same.shownHere = true;
  hintCount_.assign(kHintCountPrefix);
  hintCount_ += e.key;
  const int seen = Prefs::getInt(hintCount_, 0);
  // With times 2, stored counts 0 and 1 show the hint and become 1 and 2; at 2 it stays away.
  if (seen >= e.times) return;
  Prefs::setInt(hintCount_, seen + 1);
  if (Text* t = hintText.get()) say(*t, e.key);
  if (GameObject* box = hintBox.get()) box->setActive(true);
  // Set even without a box or label, so it still holds back the next hint.
  hintLeft_ = kHintSeconds;
}

void Objectives::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("file", file);
  v.field("folder", folder);
  v.field("marker", marker);
  v.field("player", player);
  v.optionalField("panel", panel);
  v.optionalField("line", line);
  v.optionalField("hintBox", hintBox);
  v.optionalField("hintText", hintText);
  // Counts steps only, not alerts or hints; it equals the number of steps once all are passed.
  v.readOnly("step", [this] { return Value::integer(next_); });
  v.readOnly("key", [this] { return Value::string(shownKey_); });
}

}  // namespace yolka

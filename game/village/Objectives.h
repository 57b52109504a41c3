#pragma once
// The objective line and the hints, read from a text file beside the layouts
// (village.objectives). The line says the next thing to do as a sentence and
// the marker points at that same thing: both come from one entry, so they can
// never disagree. The file, one entry a line:
//
//   step  KEY TARGET until CONDITION [and CONDITION ...]
//   alert KEY TARGET when  CONDITION [and CONDITION ...]
//   hint  KEY TIMES  when  CONDITION [and CONDITION ...]
//
// Steps are taken in order and a step once done stays done. An alert (Bumko is
// coming, Dovan is thirsty) takes the line and the marker while its condition
// holds; the first alert that holds wins. A hint shows for a few seconds once
// its condition holds and the hint box is free: once a scene, and only on the
// first TIMES scenes of this store that came to it. Hints wait while the game
// stands still (a pause, the how-to card).
// KEY is a text key (the line shows its text in the current language). TARGET
// is an object path, "nearest PATH" (the nearest shown child of PATH),
// "nearest @Type" (the nearest shown object with a Type component: copies the
// game spawns) or "-" (no marker). A CONDITION is one of, optionally after "not":
//
//   gone PATH              PATH is missing, hidden or being destroyed
//   shown PATH             PATH is shown
//   near PATH METRES       the player is within METRES of PATH
//   nearby PATH METRES     a shown child of PATH is within METRES of the player
//   has ITEM [N]           the hand inventory holds N (default 1) of ITEM
//   holding ITEM           ITEM is the one in hand (none: the hand is empty)
//   is PATH@Type.field     a reflected bool or number field is not 0
//   below PATH@Type.field VALUE
//   fill PATH VALUE        the bar (an Image) on PATH is filled below VALUE
//
// ITEM is log, wood, flour, pie, stone, kettle, tea, key or none. A line that
// does not parse is logged with its number and left out; a path that names
// nothing is logged once and reads as missing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/household/Waypoint.h"

namespace yolka {

class Objectives : public Component {
  YOLKA_COMPONENT(Objectives)
 public:
  static constexpr float kHintSeconds = 5.0f;

  std::string file;         // the entries, read at start; a relative name is looked for in folder
  std::string folder;       // where the layouts are (the prefab sets it)
  Ref<Waypoint> marker;     // pointed at the current entry's target
  Ref<Transform> player;    // the one "near" measures from
  Ref<GameObject> panel;    // the objective line's panel, hidden with nothing to say
  Ref<Text> line;           // the objective line
  Ref<GameObject> hintBox;  // the hint's panel, shown for kHintSeconds
  Ref<Text> hintText;

  // The text key the line shows now; empty when there is nothing to do.
  const std::string& currentKey() const { return shownKey_; }
  // The index of the first step not yet done (steps().size() once all are).
  int currentStep() const { return next_; }
  // The entries of a file's text; source names it in log lines.
  void parse(std::string_view text, std::string_view source);

  void start() override;
  void update() override;
  void reflect(Visitor& v) override;

  struct Condition {
    enum class Kind { Gone, Shown, Near, Nearby, Has, Holding, Is, Below, Fill };
    Kind kind = Kind::Gone;
    bool negate = false;
    std::string path;  // as written
    Ref<GameObject> object;
    Ref<Component> owner;  // of a field
    FieldRef field{FieldKind::Int, nullptr};
    int item = 0;
    float value = 0.0f;
  };
  struct Entry {
    enum class Kind { Step, Alert, Hint } kind = Kind::Step;
    std::string key;
    std::string targetPath;  // empty: no marker
    bool nearest = false;    // the nearest shown child of the target
    std::string targetType;  // "nearest @Type": the nearest shown object with a Type component
    Ref<GameObject> target;
    int times = 3;  // a hint's showings on one store
    std::vector<Condition> conditions;
    int line = 0;
    bool shownHere = false;  // a hint's one showing in this scene is used
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  void resolve();
  bool holds(const Condition& c);
  bool holdsAll(const Entry& e);
  std::string hintCount_;  // the stored key of a hint's showings, built in place
  Transform* targetOf(Entry& e);
  void show(const Entry* e);
  void showHint(const Entry& e);

  std::vector<Entry> entries_;
  int next_ = 0;  // the first step not done, counted among the steps
  std::vector<int> steps_;
  std::string shownKey_;
  float hintLeft_ = 0.0f;
  bool warned_ = false;
};

// "hint." + key: how many times a hint was shown on this store.
std::string hintCountKey(std::string_view hint);

}  // namespace yolka

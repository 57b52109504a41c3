/*
 * Gives a console the commands that reach into the engine: the interface ones, saving of layout
 * edits, render statistics and, where physics is built in, hand-made trigger events. A line
 * observer and the save command work as a pair through state kept per runtime: the observer notes
 * each field that a set line names, and save later writes them out. Handlers return an error text
 * for a bad line and nullopt on success. Call the registration once per console, since a second
 * call would add a second observer.
 */
#include "app/ConsoleCommands.h"

#include <ostream>

#include "app/Console.h"
#include "app/UiCommands.h"
#include "engine/render/Graphics.h"
#include "scenes/LayoutSaver.h"

#if __has_include("engine/physics/Collider.h")
#include "engine/physics/Collider.h"
// Set only when the collider header is found, so a build without physics still compiles and simply
// has no trigger command.
#define YOLKA_HAS_PHYSICS 1
#endif

namespace yolka {
namespace {

#ifdef YOLKA_HAS_PHYSICS
// The collider a trigger event names: a trigger one first, then any, on the object or below it.
Collider* eventCollider(GameObject& o, bool preferTrigger) {
  std::vector<Collider*> all;
  o.getAllInChildren(all, true);
  // With a solid collider listed before a trigger one, true picks the trigger and false picks the
  // solid; with no trigger at all, both pick the first.
  if (preferTrigger)
    for (Collider* c : all)
      if (c->isTrigger) return c;
  return all.empty() ? nullptr : all.front();
}

void addTriggerCommand(Console& console) {
  console.addCommand("trigger", "trigger enter|exit TRIGGER_OBJECT OTHER_OBJECT",
                     [](Console& c, Console::Args a, std::ostream&) -> std::optional<std::string> {
                       // The count is tested first, so a[0] is not read from an empty argument
                       // list.
                       if (a.size() != 3 || (a[0] != "enter" && a[0] != "exit"))
                         return "trigger takes enter or exit and two objects";
                       std::string error;
                       auto trigger = c.resolveTarget(a[1], error);
                       if (!trigger) return error;
                       auto other = c.resolveTarget(a[2], error);
                       if (!other) return error;
                       // Both colliders are found before anything is sent, so a failed lookup
                       // leaves neither side notified.
                       Collider* tc = eventCollider(*trigger->object, true);
                       Collider* oc = eventCollider(*other->object, false);
                       if (!tc) return trigger->object->path() + " has no collider";
                       if (!oc) return other->object->path() + " has no collider";
                       const bool enter = a[0] == "enter";
                       // Both sides hear of it, each with the other's collider, as in the physics step.
                       c.runtime().sendTrigger(tc->gameObject(), *oc, enter);
                       c.runtime().sendTrigger(oc->gameObject(), *tc, enter);
                       return std::nullopt;
                     });
}
#endif

}  // namespace

void addConsoleCommands(Console& console) {
  addUiCommands(console);
  // What `set` changes can be saved back into the layout; the poses the scene loaded with come first.
  Runtime& rt = console.runtime();
  LayoutEdits::of(rt);
  // The lambda keeps a reference to the runtime, which must therefore outlive the console's use of
  // it.
  console.addLineObserver([&rt](std::string_view line) {
    std::string error;
    const auto words = tokenizeLine(line, error);
    // For "set /A/B.x 3" the words are set, /A/B.x and 3, and the middle one is noted as edited.
    if (words.size() == 3 && words[0] == "set") LayoutEdits::of(rt).edited(words[1]);
  });
  console.addCommand("save",
                     "save [FILE]   (the fields set since the scene loaded, into its layout file or FILE)",
                     [](Console& c, Console::Args a, std::ostream& out) -> std::optional<std::string> {
                       if (a.size() > 1) return "save takes at most one file";
                       std::string report, error;
                       if (!saveLayouts(c.runtime(), a.empty() ? "" : a[0], report, error)) {
                         logError("save: " + error + "; the layout is unchanged");
                         return "save: " + error;
                       }
                       out << report;
                       return std::nullopt;
                     });
  console.addCommand("stats",
                     "stats   (the last frame: time, draw calls, triangles, allocations, GL queries)",
                     [](Console& c, Console::Args a, std::ostream& out) -> std::optional<std::string> {
                       if (!a.empty()) return "stats takes no arguments";
                       out << Graphics::of(c.runtime()).statsLine() << "\n";
                       return std::nullopt;
                     });
#ifdef YOLKA_HAS_PHYSICS
  addTriggerCommand(console);
#endif
}

void installHeadlessModules(Runtime& rt) {}

}  // namespace yolka

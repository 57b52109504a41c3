// The night's clock with its record panel, the quest panel with the objective
// marker, and the trigger zones along the night's path. The zones show as a
// faint square on the snow so that a test scene reads at a glance.

#include <string>
#include <type_traits>

#include "engine/audio/AudioSource.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FreesCursor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/household/QuestChecks.h"
#include "game/household/QuestCounters.h"
#include "game/household/Waypoint.h"
#include "game/story/NightTriggers.h"
#include "game/story/timerGame.h"
#include "scenes/components/FirstEntryOnly.h"
#include "scenes/prefabs/HouseholdPrefabs.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/household/StationKit.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka {

// The record panel's way on: the ending scene.
class ToEnding : public Component {
  YOLKA_COMPONENT(ToEnding)
 public:
  // Handed straight to the scene loader, so it has to change together with the scene numbering.
  static constexpr int kEndingScene = 5;
  void toEnding() { runtime().scenes().load(kEndingScene); }
  void reflect(Visitor& v) override {
    Component::reflect(v);
    // The On button in NightClock finds this method by the string "toEnding", not by a pointer.
    // Rename one without the other and the compiler will not notice.
    v.op("toEnding", this, &ToEnding::toEnding);
  }
};

namespace prefabs {
using namespace household;

namespace {

// A clear panel: it only gives what it holds a place on the screen.
GameObject& place(GameObject& parent, const char* name, const kit::Box& box) {
  // The zero alpha is what makes the panel clear, so such boxes can be nested or overlap without
  // darkening what lies behind them.
  return kit::panel(parent, name, box, glm::vec4(0.0f), kCorner, false);
}

// Returns the Text itself so that NightClock can hand it to the timer, which needs the label and
// not the box round it. Each box is 70 wide while callers space them only 45 or 50 apart, so
// neighbouring boxes overlap; that does not show because place() draws nothing.
Text& digits(GameObject& parent, const char* name, float x, const char* text) {
  GameObject& o = place(parent, name, kit::at({0.5f, 0.5f}, {x, 0.0f}, {70.0f, 60.0f}));
  return kit::label(o, "Label", text, kit::hudText(44.0f));
}

// A zone: a box volume on the ground and its square on the snow.
template <class T>
Template zone(const char* name, glm::vec4 color, glm::vec3 size = {4.0f, 3.0f, 2.0f}) {
  // The builder runs later than this call, so it captures by value. For name that copies only the
  // pointer: pass a string literal or something else that outlives the Template.
  return {name, [=](GameObject& root) {
            auto& volume = root.add<BoxCollider>();
            volume.isTrigger = true;
            volume.size = size;
            // Raised by half its height so the volume stands on the ground: the default 3 high box
            // is centred at 1.5 and reaches from 0 to 3.
            volume.center = {0.0f, size.y * 0.5f, 0.0f};
            // A painted frame on the snow, so the zone is seen without hiding the ground.
            MeshBuilder b;
            const float w = 0.12f;
            // Each bar is centred on an edge of the volume, so half its width, 0.06, lies outside.
            // With the default size the bars run along z = -1 and 1 and x = -2 and 2, and they
            // reach from the ground to 0.02 above it.
            b.box({0, 0.01f, -size.z * 0.5f}, {size.x, 0.02f, w}, color);
            b.box({0, 0.01f, size.z * 0.5f}, {size.x, 0.02f, w}, color);
            b.box({-size.x * 0.5f, 0.01f, 0}, {w, 0.02f, size.z}, color);
            b.box({size.x * 0.5f, 0.01f, 0}, {w, 0.02f, size.z}, color);
            paint(root, b, name);
            rayPassesThrough(root);
            // T is what sets one zone apart from another in behaviour; it joins the root once the
            // trigger volume is already there.
            root.add<T>();
          }};
}

}  // namespace

// Builds the running clock and the record panel on one canvas and links both to a single timerGame
// on the root: two labels for the current time, two for the record, and the panel itself as
// recordObj.
Template NightClock() {
  return {
      "NightClock", [](GameObject& root) {
        GameObject& c = kit::canvas(root, 0, kHud);
        GameObject& clock = kit::panel(c, "Clock", kit::at({0.5f, 1.0f}, {0.0f, -200.0f}, {200.0f, 64.0f}),
                                       kPanel, kCorner, false);
        auto& timer = root.add<timerGame>();
        timer.minutes_txt = digits(clock, "Minutes", -45.0f, "00");
        digits(clock, "Colon", 0.0f, ":");
        timer.second_txt = digits(clock, "Seconds", 45.0f, "00");

        GameObject& record = kit::panel(c, "Record", kit::at({0.5f, 0.5f}, {0.0f, 60.0f}, {700.0f, 220.0f}),
                                        {0.08f, 0.2f, 0.35f, 0.9f}, kCorner, false);
        GameObject& title = place(record, "Title", kit::at({0.5f, 1.0f}, {0.0f, -50.0f}, {680.0f, 60.0f}));
        kit::keyed(kit::label(title, "Label", "Ночь пройдена! Рекорд · Night done! Record",
                              kit::hudText(kit::kSmallestText)),
                   "night.record");
        GameObject& best = place(record, "Best", kit::at({0.5f, 0.0f}, {0.0f, 70.0f}, {220.0f, 80.0f}));
        timer.minutes_record = digits(best, "Minutes", -50.0f, "00");
        digits(best, "Colon", 0.0f, ":");
        timer.second_record = digits(best, "Seconds", 50.0f, "00");
        // Has to exist before the button below, which is given its address as the target of the
        // click.
        auto& next = root.add<ToEnding>();
        const kit::ButtonStyle onStyle{.color = kit::kMenuButtonColor,
                                       .cornerRadius = kCorner,
                                       .text = kit::hudText(kit::kSmallestText)};
        kit::keyed(kit::button(record, "On", kit::at({1.0f, 0.0f}, {-110.0f, 50.0f}, {180.0f, 70.0f}),
                               "Дальше · On", onStyle, &next, "toEnding"),
                   "night.on");
        // Sits on the record panel and not on the root, so it is inactive for as long as the panel
        // is hidden.
        record.add<FreesCursor>();
        record.setActive(false);
        timer.recordObj = record;
      }};
}

// One counter's row on the quest panel: its caption and count; returns the count's box.
template <class C>
GameObject& counterRow(GameObject& root, GameObject& c, const char* name, const char* caption,
                       const char* key, int target, float y, AudioSource& aud) {
  // The panel hangs from the top right corner and y is its offset from the top. The counter
  // component goes on the root, not on this panel, so QuestHud can fetch it there by type. C must
  // have target_count, aud and txt_schet.
  GameObject& panel =
      kit::panel(c, name, kit::at({1.0f, 1.0f}, {-200.0f, y}, {320.0f, 62.0f}), kPanel, kCorner, false);
  auto& counter = root.add<C>();
  counter.target_count = target;
  counter.aud = aud;
  const kit::TextStyle text = kit::hudText(kit::kSmallestText);
  // As large as the panel and parent to all the row's texts, so hiding this one box empties the
  // row but leaves its background. It must stay a direct child of the panel, because tick() in
  // QuestHud goes up one parent to find it.
  GameObject& count = place(panel, "Count", kit::at({0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 62.0f}));
  kit::keyed(kit::label(place(count, "Caption", kit::at({0.0f, 0.5f}, {120.0f, 0.0f}, {230.0f, 56.0f})),
                        "Label", caption, text),
             key);
  counter.txt_schet = kit::label(place(count, "N", kit::at({1.0f, 0.5f}, {-85.0f, 0.0f}, {60.0f, 56.0f})),
                                 "Label", "0", text);
  // Written from the same target as target_count above, so the figure shown and the one counted to
  // cannot differ.
  kit::label(place(count, "Target", kit::at({1.0f, 0.5f}, {-30.0f, 0.0f}, {60.0f, 56.0f})), "Label",
             "/" + std::to_string(target), text);
  return count;
}

// Builds the five rows first, each putting its counter on the root, then fetches the counters back
// by type to link what only some of them have. Each counter type may therefore stand on the root
// only once.
Template QuestHud() {
  return {"QuestHud", [](GameObject& root) {
            GameObject& c = kit::canvas(root, 0, kHud);
            // One source shared by all five counters.
            AudioSource& aud = sound(root, "pickup");
            const struct {
              const char* name;
              const char* caption;
              const char* key;
              int target;
            } kRows[] = {{"Mushrooms", "Грибы", "quest.mushrooms", 3},
                         {"Parrots", "Попугаи", "quest.parrots", 2},
                         {"Keys", "Ключ", "quest.key", 1},
                         {"Garland", "Гирлянда", "quest.garland", 2},
                         {"Slide", "Горка", "quest.slide", 1}};
            // One row per counter, top to bottom; the counter's type comes as a tag.
            auto row = [&]<typename C>(std::type_identity<C>, int k) -> GameObject* {
              // Rows are 62 tall and 70 apart, which leaves a gap of 8: row 0 is at -260 and row 4
              // at -540. A pointer is returned because an array cannot hold references.
              const auto& r = kRows[k];
              return &counterRow<C>(root, c, r.name, r.caption, r.key, r.target, -260.0f - 70.0f * k, aud);
            };
            // The number picks the entry in kRows and the tag picks the counter, and nothing
            // checks that they belong together. When reordering kRows, change these numbers too,
            // and the rows[] indices below.
            GameObject* rows[] = {
                row(std::type_identity<SchechikGribov>{}, 0), row(std::type_identity<SchetParrot>{}, 1),
                row(std::type_identity<SchetchiKey>{}, 2), row(std::type_identity<ELECTRICAL>{}, 3),
                row(std::type_identity<Attraction>{}, 4)};
            // The three that turn into a check mark when done.
            auto tick = [&](GameObject& count) -> GameObject& {
              // The mark goes beside Count, not inside it; as a child it would vanish when Count
              // is hidden.
              GameObject& panel = count.transform().parent()->gameObject();
              GameObject& t = kit::node(panel, "Galka", kit::at({0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}));
              kit::image(t, {0.4f, 0.9f, 0.4f, 1.0f}, Icon::Check, kCorner, false);
              t.setActive(false);
              return t;
            };
            // Used without a null check, as are the other two: counterRow has just added each of
            // these counters to the root.
            auto* mushrooms = root.get<SchechikGribov>();
            mushrooms->countUI = *rows[0];
            mushrooms->GALKA = tick(*rows[0]);
            auto* parrots = root.get<SchetParrot>();
            parrots->countUI = *rows[1];
            parrots->GALKA = tick(*rows[1]);
            auto* keys = root.get<SchetchiKey>();
            keys->countUI = *rows[2];
            keys->GALKA = tick(*rows[2]);
            const glm::vec4 kDone{0.15f, 0.3f, 0.15f, 0.85f};
            GameObject& lit =
                kit::panel(c, "GarlandLit", kit::at({0.5f, 1.0f}, {0.0f, -460.0f}, {620.0f, 60.0f}), kDone,
                           kCorner, false);
            kit::keyed(kit::label(lit, "Label", "Гирлянда горит! · The garland is lit!",
                                  kit::hudText(kit::kSmallestText, {1.0f, 0.9f, 0.4f, 1.0f})),
                       "quest.garland.lit");
            lit.setActive(false);
            // The garland has no check mark in its row; its counter is given this separate panel
            // instead.
            root.get<ELECTRICAL>()->el_finish = lit;
            // Placed 70 below the garland panel, and both are 60 tall, so the two can be on screen
            // together with 10 between them.
            GameObject& done = kit::panel(
                c, "AllDone", kit::at({0.5f, 1.0f}, {0.0f, -530.0f}, {620.0f, 60.0f}), kDone, kCorner, false);
            kit::keyed(kit::label(done, "Label", "Все задания! К воротам · Tasks done! To the gate",
                                  kit::hudText(kit::kSmallestText)),
                       "quest.done");
            done.setActive(false);
            root.add<GameCompleteChek>().finish = done;

            // The objective marker: an arrow over the next thing to do, with its distance.
            GameObject& marker = child(c, "Marker");
            marker.add<RectTransform>().at({0.0f, 0.0f}, {60.0f, 60.0f});
            Image& icon = marker.add<Image>();
            icon.icon = Icon::ArrowDown;
            icon.color = {1.0f, 0.85f, 0.2f, 1.0f};
            // Keeps the arrow from catching the pointer over whatever it is drawn on.
            icon.raycastTarget = false;
            marker.add<CanvasGroup>();
            GameObject& distance = child(marker, "Distance");
            distance.add<RectTransform>().anchor({0.5f, 0.0f}).at({0.0f, -24.0f}, {160.0f, 36.0f});
            Text& d = distance.add<Text>();
            d.fontSize = 26.0f;
            d.shadowColor = {0.0f, 0.0f, 0.0f, 0.7f};
            // Added last, when the image, the group and the Distance text are in place. None of
            // them is linked to it here, so look at how Waypoint finds them before renaming or
            // moving any.
            marker.add<Waypoint>().closeEnoughDist = 2.0f;
          }};
}

Template StartZone() {
  // Wraps the ordinary zone instead of changing zone() for all. The builder is copied into the new
  // lambda because t is gone once this function returns, and it runs first, so FirstEntryOnly
  // joins a root that already has its trigger and gamestartscript.
  Template t = zone<gamestartscript>("StartZone", {0.3f, 0.9f, 0.4f, 0.5f});
  // The threshold starts the night once: a second entry would run a second tick of the bars.
  return {t.name, [build = t.build](GameObject& root) {
            build(root);
            root.add<FirstEntryOnly>();
          }};
}
// This zone and the three after it keep the default volume, 4 wide, 3 high and 2 deep. They have
// no FirstEntryOnly, so nothing here holds back a second entry; each script has to cope with it.
Template StopClockZone() {
  return zone<stopTimerTrigger>("StopClockZone", {0.4f, 0.6f, 1.0f, 0.5f});
}
Template StopControlZone() {
  return zone<stopControlTrig>("StopControlZone", {1.0f, 0.6f, 0.2f, 0.5f});
}
Template AdvertZone() {
  return zone<InitTrigger>("AdvertZone", {0.9f, 0.8f, 0.2f, 0.5f});
}
Template FinishZone() {
  return zone<stopGameTrigger>("FinishZone", {1.0f, 0.3f, 0.3f, 0.5f});
}

// Registered under the same name that the Template carries. Prefabs are asked for by such names,
// as KakaBurst does with "Kaka", so a rename has to reach those strings too.
YOLKA_PREFAB(NightClock, NightClock);
YOLKA_PREFAB(QuestHud, QuestHud);
YOLKA_PREFAB(StartZone, StartZone);
YOLKA_PREFAB(StopClockZone, StopClockZone);
YOLKA_PREFAB(StopControlZone, StopControlZone);
YOLKA_PREFAB(AdvertZone, AdvertZone);
YOLKA_PREFAB(FinishZone, FinishZone);

}  // namespace prefabs
}  // namespace yolka

// The night's clock with its record panel, the quest panel with the objective
// marker, and the trigger zones along the night's path. The zones show as a
// faint square on the snow so that a test scene reads at a glance.

#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/household/QuestCounters.h"
#include "game/household/Waypoint.h"
#include "game/story/NightTriggers.h"
#include "game/story/timerGame.h"
#include "scenes/prefabs/HouseholdPrefabs.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/household/StationKit.h"

namespace yolka::prefabs {
using namespace household;

namespace {

Text& digits(GameObject& parent, const char* name, float x, const char* text) {
  GameObject& o = box(parent, name, {0.5f, 0.5f}, {x, 0.0f}, {70.0f, 60.0f}, glm::vec4(0.0f));
  return label(o, text, 44.0f);
}

// A zone: a box volume on the ground and its square on the snow.
template <class T>
Template zone(const char* name, glm::vec4 color, glm::vec3 size = {4.0f, 3.0f, 2.0f}) {
  return {name, [=](GameObject& root) {
            auto& volume = root.add<BoxCollider>();
            volume.isTrigger = true;
            volume.size = size;
            volume.center = {0.0f, size.y * 0.5f, 0.0f};
            // A painted frame on the snow, so the zone is seen without hiding the ground.
            MeshBuilder b;
            const float w = 0.12f;
            b.box({0, 0.01f, -size.z * 0.5f}, {size.x, 0.02f, w}, color);
            b.box({0, 0.01f, size.z * 0.5f}, {size.x, 0.02f, w}, color);
            b.box({-size.x * 0.5f, 0.01f, 0}, {w, 0.02f, size.z}, color);
            b.box({size.x * 0.5f, 0.01f, 0}, {w, 0.02f, size.z}, color);
            paint(root, b, name);
            root.add<T>();
          }};
}

}  // namespace

Template NightClock() {
  return {
      "NightClock", [](GameObject& root) {
        GameObject& c = canvas(root);
        GameObject& clock = box(c, "Clock", {0.5f, 1.0f}, {0.0f, -200.0f}, {200.0f, 64.0f});
        auto& timer = root.add<timerGame>();
        timer.minutes_txt = digits(clock, "Minutes", -45.0f, "00");
        digits(clock, "Colon", 0.0f, ":");
        timer.second_txt = digits(clock, "Seconds", 45.0f, "00");

        GameObject& record =
            box(c, "Record", {0.5f, 0.5f}, {0.0f, 60.0f}, {700.0f, 220.0f}, {0.08f, 0.2f, 0.35f, 0.9f});
        GameObject& title =
            box(record, "Title", {0.5f, 1.0f}, {0.0f, -50.0f}, {680.0f, 60.0f}, glm::vec4(0.0f));
        label(title, "Ночь пройдена! Рекорд · Night done! Record", 34.0f);
        GameObject& best = box(record, "Best", {0.5f, 0.0f}, {0.0f, 70.0f}, {220.0f, 80.0f}, glm::vec4(0.0f));
        timer.minutes_record = digits(best, "Minutes", -50.0f, "00");
        digits(best, "Colon", 0.0f, ":");
        timer.second_record = digits(best, "Seconds", 50.0f, "00");
        record.setActive(false);
        timer.recordObj = record;
      }};
}

Template QuestHud() {
  return {
      "QuestHud", [](GameObject& root) {
        GameObject& c = canvas(root);
        GameObject& panel = box(c, "Mushrooms", {1.0f, 1.0f}, {-200.0f, -260.0f}, {320.0f, 70.0f});
        panel.get<Image>()->cornerRadius = 12.0f;
        auto& counter = root.add<SchechikGribov>();
        counter.target_count = 3;
        GameObject& count = box(panel, "Count", {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 70.0f}, glm::vec4(0.0f));
        GameObject& caption =
            box(count, "Caption", {0.0f, 0.5f}, {120.0f, 0.0f}, {230.0f, 60.0f}, glm::vec4(0.0f));
        label(caption, "Грибы", 30.0f);
        GameObject& n = box(count, "N", {1.0f, 0.5f}, {-60.0f, 0.0f}, {80.0f, 60.0f}, glm::vec4(0.0f));
        counter.txt_schet = label(n, "0", 34.0f);
        counter.countUI = count;
        GameObject& tick =
            box(panel, "Galka", {0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f}, {0.4f, 0.9f, 0.4f, 1.0f});
        tick.get<Image>()->icon = Icon::Check;
        tick.setActive(false);
        counter.GALKA = tick;
        counter.aud = sound(root, "pickup");

        // The objective marker: an arrow over the next thing to do, with its distance.
        GameObject& marker = child(c, "Marker");
        marker.add<RectTransform>().at({0.0f, 0.0f}, {60.0f, 60.0f});
        Image& icon = marker.add<Image>();
        icon.icon = Icon::ArrowDown;
        icon.color = {1.0f, 0.85f, 0.2f, 1.0f};
        icon.raycastTarget = false;
        marker.add<CanvasGroup>();
        GameObject& distance = child(marker, "Distance");
        distance.add<RectTransform>().anchor({0.5f, 0.0f}).at({0.0f, -24.0f}, {160.0f, 36.0f});
        Text& d = distance.add<Text>();
        d.fontSize = 26.0f;
        d.shadowColor = {0.0f, 0.0f, 0.0f, 0.7f};
        marker.add<Waypoint>().closeEnoughDist = 2.0f;
      }};
}

Template StartZone() {
  return zone<gamestartscript>("StartZone", {0.3f, 0.9f, 0.4f, 0.5f});
}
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

YOLKA_PREFAB(NightClock, NightClock);
YOLKA_PREFAB(QuestHud, QuestHud);
YOLKA_PREFAB(StartZone, StartZone);
YOLKA_PREFAB(StopClockZone, StopClockZone);
YOLKA_PREFAB(StopControlZone, StopControlZone);
YOLKA_PREFAB(AdvertZone, AdvertZone);
YOLKA_PREFAB(FinishZone, FinishZone);

}  // namespace yolka::prefabs

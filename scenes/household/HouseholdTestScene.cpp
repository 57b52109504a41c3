// household-test. The player starts at the south end of story-test's yard
// facing north; a step ahead is the threshold (the start zone), then the stove
// and the dough table side by side, the well to the west and the chopping block
// with its log pile to the east, flour and the kettle between them. The
// mushrooms grow north-west. East of the yard a path leads north through the
// advert, stop-clock, go-clock and stop-control zones to the finish.

#include "scenes/household/HouseholdTestScene.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/household/Lepka.h"
#include "game/household/Pechka.h"
#include "game/household/Waypoint.h"
#include "game/story/GameController.h"
#include "game/story/NightTriggers.h"
#include "scenes/prefabs/HouseholdPrefabs.h"
#include "scenes/story/StoryTestScene.h"

namespace yolka::household {
namespace {

GameObject& place(Runtime& rt, const Template& t, glm::vec3 at, Transform* parent = nullptr) {
  return rt.instantiate(t, at, glm::quat(1, 0, 0, 0), parent);
}

template <class T>
T& on(GameObject& o) {
  T* c = o.get<T>();
  if (!c)
    throw MissingReferenceError(std::string("household-test: ") + o.name() + " has no " +
                                std::string(T::staticTypeName()));
  return *c;
}

}  // namespace

void buildTestScene(Runtime& rt) {
  story::buildTestScene(rt);
  Runtime::BuildScope scope(rt);

  GameObject& house = rt.createObject("Household");
  Transform* h = &house.transform();
  GameObject& stove = place(rt, prefabs::Stove(), {-3.0f, 0.0f, -28.0f}, h);
  GameObject& table = place(rt, prefabs::DoughTable(), {3.0f, 0.0f, -28.0f}, h);
  place(rt, prefabs::Well(), {-8.0f, 0.0f, -31.0f}, h);
  place(rt, prefabs::ChoppingBlock(), {8.0f, 0.0f, -31.0f}, h);
  GameObject& logs = rt.createObject("LogPile", h);
  for (int k = 0; k < 2; ++k)
    place(rt, prefabs::LogPickup(), {11.0f, 0.0f, -33.0f + 1.5f * float(k)}, &logs.transform());
  place(rt, prefabs::FlourBag(), {5.0f, 0.0f, -33.0f}, h);
  place(rt, prefabs::KettlePickup(), {-5.0f, 0.0f, -33.0f}, h);
  GameObject& forest = rt.createObject("Mushrooms", h);
  const glm::vec3 kMushrooms[] = {{-14.0f, 0.0f, -26.0f}, {-15.0f, 0.0f, -23.0f}, {-12.5f, 0.0f, -21.5f}};
  for (glm::vec3 at : kMushrooms) place(rt, prefabs::Mushroom(), at, &forest.transform());

  // The tray rides in the player's hand when there is one, else with the player.
  GameObject* player = rt.findPath("/Player");
  GameObject* hand = rt.findPath("/Player/Camera/Hand");
  Transform* carry = hand ? &hand->transform() : player ? &player->transform() : nullptr;
  GameObject& tray = rt.instantiate(prefabs::CarriedTray(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0), carry);
  tray.transform().setLocalPosition({-0.15f, -0.05f, 0.15f});
  tray.setActive(false);
  Lepka& lepka = on<Lepka>(table);
  lepka.trayHand = tray;
  if (GameObject* slots = rt.findPath("/Player/HUD/Slots")) lepka.inventoryUI = *slots;

  GameObject& night = rt.createObject("Night", h);
  place(rt, prefabs::NightClock(), glm::vec3(0.0f), &night.transform());
  GameObject& quests = place(rt, prefabs::QuestHud(), glm::vec3(0.0f), &night.transform());
  if (GameObject* marker = rt.findPath("/Household/Night/QuestHud/Hud/Marker")) {
    Waypoint& w = on<Waypoint>(*marker);
    if (player) w.player = player->transform();
    w.target = stove.transform();
    if (Camera* cam = Camera::main())
      w.cam = *cam;
    else if (GameObject* eye = rt.findPath("/Player/Camera"))
      w.cam = eye->get<Camera>();
  }
  static_cast<void>(quests);

  GameObject& start = place(rt, prefabs::StartZone(), {0.0f, 0.0f, -36.5f}, &night.transform());
  auto& starter = on<gamestartscript>(start);
  starter.gcont = true;
  starter.gpech = true;
  starter.pechka = on<Pechka>(stove);
  if (GameObject* gc = rt.findPath("/GameController")) starter.gamecontrol = gc->get<GameController>();

  place(rt, prefabs::AdvertZone(), {16.0f, 0.0f, -24.0f}, &night.transform());
  GameObject& pause = place(rt, prefabs::StopClockZone(), {16.0f, 0.0f, -19.0f}, &night.transform());
  on<stopTimerTrigger>(pause).stop = true;
  GameObject& resume = place(rt, prefabs::StopClockZone(), {16.0f, 0.0f, -15.0f}, &night.transform());
  resume.setName("GoClockZone");
  GameObject& halt = place(rt, prefabs::StopControlZone(), {16.0f, 0.0f, -11.0f}, &night.transform());
  if (player)
    if (auto* fpc = player->getInChildren<FirstPersonController>(true))
      on<stopControlTrig>(halt).controller = *fpc;
  place(rt, prefabs::FinishZone(), {16.0f, 0.0f, -7.0f}, &night.transform());
}

}  // namespace yolka::household

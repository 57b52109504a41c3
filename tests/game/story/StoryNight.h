/*
 * Builds a small story scene from a text layout and gives tests direct pointers to its parts. The
 * constructor stores the level, installs the scripted advert provider, runs the layout, looks up
 * the objects and then runs one frame for the start hooks; the night itself begins with
 * startNight. After that a test sets fields, sends contacts with touch, moves time on with tick,
 * frames or seconds, and reads the result from the linked objects. The pointers refer to objects
 * held by the runtime, so they must not be used once a test has destroyed their object.
 */
#pragma once
// A story night stripped to what its rules touch, built from the game's prefabs:
// the controller and its interface, Bumko, the toilet, Dovan and his home, the
// player as the creatures see him, and an interstitial placement. No navigation
// mesh is baked: contacts are handed over with Runtime::sendTrigger.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/scripted/ScriptedAdProvider.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "game/common/StoredKeys.h"
#include "game/economy/InitDeal.h"
#include "game/economy/InitializationAds.h"
#include "game/localization/Localization.h"
#include "game/story/BumkoAI.h"
#include "game/story/BumkoDeath.h"
#include "game/story/BumkoVoice.h"
#include "game/story/Dropping.h"
#include "game/story/GameController.h"
#include "game/story/Ghost.h"
#include "game/story/GhostTrig.h"
#include "game/story/ToiletController.h"
#include "scenes/LayoutLoader.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {

// The fill to set so that one drain of d lands exactly on target, as the bar computes it.
// How many log lines mention what.
inline int linesWith(const LogCapture& log, std::string_view what) {
  // Cuts the text at line breaks and searches each piece, so a line that mentions the word twice
  // counts once.
  int n = 0;
  size_t start = 0;
  const std::string& t = log.text();
  while (start < t.size()) {
    size_t end = t.find('\n', start);
    // The last line may lack a line break; it then runs to the end of the text and is still
    // counted.
    if (end == std::string::npos) end = t.size();
    n += std::string_view(t).substr(start, end - start).find(what) != std::string_view::npos;
    start = end + 1;
  }
  return n;
}

inline float fillLanding(float target, float d) {
  // In float arithmetic target + d - d need not give target back. The loop moves v to the next
  // float, down when v - d is too high and up when it is too low, until the subtraction is exact.
  // With target 0.5 and d 0.25 it stops at once at 0.75. After 64 steps it returns the last value
  // tried, exact or not.
  float v = target + d;
  for (int k = 0; k < 64 && v - d != target; ++k) v = std::nextafter(v, v - d > target ? 0.0f : 2.0f);
  return v;
}

struct StoryNight : TestWorld {
  // The provider inside the Ads module, kept with its own type so that tests can ask how many
  // adverts it has shown.
  ScriptedAdProvider* sdk = nullptr;

  GameController* gc = nullptr;
  Image* golod = nullptr;
  Image* golod2 = nullptr;
  Image* zhazhda = nullptr;
  GameObject* golodObj = nullptr;
  GameObject* peregolodObj = nullptr;
  GameObject* finish = nullptr;
  GameObject* adG = nullptr;
  GameObject* adZh = nullptr;
  AudioSource* audBumko = nullptr;
  AudioSource* audDovan = nullptr;

  // The whole player, which is switched off when he is killed.
  GameObject* playerRoot = nullptr;  // "cont"
  // The child that the creatures aim at and touch. Contacts must be sent with this one, not with
  // the root.
  GameObject* player1 = nullptr;     // "Player1"
  GameObject* screamer = nullptr;
  GameObject* deathUI = nullptr;
  randomDeath* deaths = nullptr;
  // The death screens in the order of the randomDeath list, so an index used in a test is an index
  // into that list.
  std::vector<GameObject*> screens;
  YarelVoice* yarel = nullptr;

  GameObject* bumko = nullptr;
  AI* ai = nullptr;
  NavMeshAgent* nav = nullptr;
  Animator* anim = nullptr;
  randomVoiceLizard* voice = nullptr;
  AudioSource* ownAudio = nullptr;
  AudioSource* pirogAud = nullptr;
  // The trigger collider on the creature himself, picked out from his other colliders in build().
  Collider* bumkoReach = nullptr;

  GameObject* toiletObj = nullptr;
  ToiletController* toilet = nullptr;
  Animator* toiletAnim = nullptr;
  GameObject* sratTXT = nullptr;

  GameObject* home = nullptr;
  // The flying body, which carries GhostTrig and the animator. The Ghost script sits on home, so
  // contacts go to this object while wander and hunt settings go to ghost.
  GameObject* ghostBody = nullptr;
  Ghost* ghost = nullptr;
  GhostTrig* ghostTrig = nullptr;
  Animator* ghostAnim = nullptr;

  // level: the stored "sl" before the scene starts; none leaves the key absent.
  explicit StoryNight(std::optional<int> level = 2) {
    if (level) prefs.setInt(keys::kSl, *level);
    // The module is in place before any scene object is created or start hook runs, so a script
    // that looks for adverts at its start finds it.
    sdk = rt.emplaceModule<Ads>(rt, std::make_unique<ScriptedAdProvider>()).providerAs<ScriptedAdProvider>();
    build();
    frames(1);  // start hooks
  }

  GameObject& object(std::string name, glm::vec3 pos = glm::vec3(0.0f), GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(std::move(name), parent ? &parent->transform() : nullptr);
    // The position is in world space even when a parent is given, because it is set after the
    // object has been attached.
    o.transform().setPosition(pos);
    return o;
  }
  GameObject& hidden(std::string name) {
    GameObject& o = object(std::move(name));
    o.setActive(false);
    return o;
  }
  Image& barImage(std::string name, float fill) {
    auto& img = object(std::move(name)).add<Image>();
    img.setFill(fill);
    return img;
  }
  AudioSource& audio(GameObject& o) {
    auto& a = o.add<AudioSource>();
    a.clip = Sounds::get("click");
    return a;
  }

  // Something thrown or dropped, with a box collider and the tag the rules look for.
  GameObject& thing(const std::string& tag, glm::vec3 pos = glm::vec3(100.0f, 0.0f, 0.0f)) {
    // The tag doubles as the object's name. Unless a position is given, the object stands at x =
    // 100, and tests bring it into contact with touch.
    GameObject& o = object(tag, pos);
    o.setTag(tag);
    o.add<BoxCollider>();
    return o;
  }
  GameObject& dropping(glm::vec3 pos = glm::vec3(100.0f, 0.0f, 0.0f)) {
    GameObject& o = thing("kaka", pos);
    // The sound source goes on before the script, so it is already there when kakashkaTrigger is
    // added.
    audio(o);
    o.add<kakashkaTrigger>();
    return o;
  }
  Collider& colliderOf(GameObject& o) {
    // Looks on the object and below it and takes the first collider found. With several colliders
    // the others are ignored, and with none it throws, so a test never sends an empty contact.
    std::vector<Collider*> cs;
    o.getAllInChildren(cs, true);
    if (cs.empty()) throw std::logic_error(o.path() + " has no collider");
    return *cs.front();
  }
  // other enters target's trigger volume.
  void touch(GameObject& target, GameObject& other) { rt.sendTrigger(target, colliderOf(other), true); }

  // The constructor leaves the night unstarted. A test that needs the controller running calls
  // this first, and the one-second ticks count from here.
  void startNight() { gc->startGame(); }
  // One tick of the controller after startGame: exactly one second.
  void tick(int n = 1) { frames(60 * n); }
  // What one tick takes from a bar at the controller's present x. It is read at the time of the
  // call, so ask again after x has changed.
  float drain() const { return GameController::kDrainPerTick * gc->x; }

 private:
  // The night's rule pieces, placed from the game's own prefabs and linked as the story scenes link
  // them, spread far apart so that nothing meets unless a test brings it there.
  static constexpr const char* kLayout = R"(
place PlayerStandIn /Player at 0,0,-200
place StoryHud /HUD at 0,0,0
place Ads /Ads at 0,0,0
place PauseMenu /Menus at 0,0,0
link /Menus@PauseMenu.pause_ui /HUD/PausePanel
link /HUD/PauseButton@Button.target /Menus@PauseMenu
link /HUD/PausePanel/Resume@Button.target /Menus@PauseMenu
link /HUD/PausePanel/Restart@Button.target /Menus@PauseMenu
link /HUD/PausePanel/Exit@Button.target /Menus@PauseMenu
link /HUD/DeathPanel/Restart@Button.target /Menus@PauseMenu
link /HUD/DeathPanel/Exit@Button.target /Menus@PauseMenu
place Yarel /Yarel at 0,0,-190

place Bumko /Bumko at 0,0,0
link /Bumko@AI.toilet /Toilet/Seat
link /Bumko@AI.deathUI /HUD/DeathPanel
link /Bumko@AI.screamer /HUD/Screamer

# far enough that a Bumko grown to 300 times his size does not reach it
place Toilet /Toilet at 1000,0,1000
link /Toilet@ToiletController.BUMKO /Bumko
link /Toilet@ToiletController.ai_script /Bumko@AI
link /Toilet@ToiletController.golodobj /HUD/Golod
link /Toilet@ToiletController.sratTXT /HUD/SratText

place DovanHome /DovanHome at -100,0,0
link /DovanHome@Ghost.ghost /Dovan
place Dovan /Dovan at -100,0,0
link /Dovan@GhostTrig.player /Player
link /Dovan@GhostTrig.screamer /HUD/Screamer
link /Dovan@GhostTrig.deathUI /HUD/DeathPanel

place StoryNight /GameController at 0,0,0
link /GameController@GameController.barGolod /HUD/Golod/Bar
link /GameController@GameController.barGolod2 /HUD/Peregolod/Bar
link /GameController@GameController.barZhazhda /HUD/Zhazhda/Bar
link /GameController@GameController.golodObj /HUD/Golod
link /GameController@GameController.peregolodObj /HUD/Peregolod
link /GameController@GameController.ghostScript /DovanHome@Ghost
link /GameController@GameController.kt_Finish /HUD/Finish
link /GameController@GameController.adButtonG /HUD/AdGolod
link /GameController@GameController.adButtonZh /HUD/AdZhazhda
)";

  GameObject& at(const char* path) {
    // A wrong path throws here with its name, instead of leaving a null pointer that would crash
    // later in some test.
    GameObject* o = rt.findPath(path);
    if (!o) throw std::logic_error(std::string("the story night has no ") + path);
    return *o;
  }
  template <class T>
  T& on(const char* path) {
    // Fails in the same way when the object exists but lacks the component, naming both the path
    // and the type.
    T* c = at(path).get<T>();
    if (!c) throw std::logic_error(std::string(path) + " has no " + std::string(T::staticTypeName()));
    return *c;
  }

  // Localization comes before the layout, and the lookups come last because they need the finished
  // scene. A bad layout throws, so no test runs on half a scene.
  void build() {
    Localization::ensure(rt);
    if (runLayout(rt, kLayout, "story-night") != 0) throw std::logic_error("the story night's layout is bad");

    playerRoot = &at("/Player");
    player1 = &at("/Player/Target");
    screamer = &at("/HUD/Screamer");
    deathUI = &at("/HUD/DeathPanel");
    deaths = &on<randomDeath>("/HUD/Deaths");
    for (const auto& s : deaths->death) screens.push_back(s.get());
    yarel = &on<YarelVoice>("/Yarel");

    bumko = &at("/Bumko");
    ai = &on<AI>("/Bumko");
    nav = &on<NavMeshAgent>("/Bumko");
    anim = &on<Animator>("/Bumko/Model");
    voice = &on<randomVoiceLizard>("/Bumko");
    ownAudio = &on<AudioSource>("/Bumko");
    pirogAud = &on<AudioSource>("/Bumko/Pirog");
    // getAll collects from the creature himself and not from his children. If several of his
    // colliders were triggers the last would be kept; with none bumkoReach stays null.
    std::vector<Collider*> bumkoColliders;
    bumko->getAll(bumkoColliders);
    for (Collider* c : bumkoColliders)
      if (c->isTrigger) bumkoReach = c;

    toiletObj = &at("/Toilet");
    toilet = &on<ToiletController>("/Toilet");
    toiletAnim = &on<Animator>("/Toilet");
    sratTXT = &at("/HUD/SratText");

    home = &at("/DovanHome");
    ghostBody = &at("/Dovan");
    ghost = &on<Ghost>("/DovanHome");
    ghostTrig = &on<GhostTrig>("/Dovan");
    ghostAnim = &on<Animator>("/Dovan");

    gc = &on<GameController>("/GameController");
    golodObj = &at("/HUD/Golod");
    peregolodObj = &at("/HUD/Peregolod");
    golod = &on<Image>("/HUD/Golod/Bar");
    golod2 = &on<Image>("/HUD/Peregolod/Bar");
    zhazhda = &on<Image>("/HUD/Zhazhda/Bar");
    finish = &at("/HUD/Finish");
    adG = &at("/HUD/AdGolod");
    adZh = &at("/HUD/AdZhazhda");
    audBumko = &on<AudioSource>("/GameController/BumkoFed");
    audDovan = &on<AudioSource>("/GameController/DovanDrinks");
  }
};

}  // namespace yolka::test

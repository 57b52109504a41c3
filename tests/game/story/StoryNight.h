#pragma once
// A story night stripped to what its rules touch: the controller and its bars,
// Bumko with his agent, voice and death screens, the toilet, Dovan, and an
// interstitial placement. No navigation mesh and no physics step is needed:
// contacts are handed over with Runtime::sendTrigger.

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
#include "game/story/BumkoAI.h"
#include "game/story/BumkoDeath.h"
#include "game/story/BumkoVoice.h"
#include "game/story/Dropping.h"
#include "game/story/GameController.h"
#include "game/story/Ghost.h"
#include "game/story/GhostTrig.h"
#include "game/story/ToiletController.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {

// The fill to set so that one drain of d lands exactly on target, as the bar computes it.
// How many log lines mention what.
inline int linesWith(const LogCapture& log, std::string_view what) {
  int n = 0;
  size_t start = 0;
  const std::string& t = log.text();
  while (start < t.size()) {
    size_t end = t.find('\n', start);
    if (end == std::string::npos) end = t.size();
    n += std::string_view(t).substr(start, end - start).find(what) != std::string_view::npos;
    start = end + 1;
  }
  return n;
}

inline float fillLanding(float target, float d) {
  float v = target + d;
  for (int k = 0; k < 64 && v - d != target; ++k) v = std::nextafter(v, v - d > target ? 0.0f : 2.0f);
  return v;
}

struct StoryNight : TestWorld {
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

  GameObject* playerRoot = nullptr;  // "cont"
  GameObject* player1 = nullptr;     // "Player1"
  GameObject* screamer = nullptr;
  GameObject* deathUI = nullptr;
  randomDeath* deaths = nullptr;
  std::vector<GameObject*> screens;
  YarelVoice* yarel = nullptr;

  GameObject* bumko = nullptr;
  AI* ai = nullptr;
  NavMeshAgent* nav = nullptr;
  Animator* anim = nullptr;
  randomVoiceLizard* voice = nullptr;
  AudioSource* ownAudio = nullptr;
  AudioSource* pirogAud = nullptr;
  Collider* bumkoReach = nullptr;

  GameObject* toiletObj = nullptr;
  ToiletController* toilet = nullptr;
  Animator* toiletAnim = nullptr;
  GameObject* sratTXT = nullptr;

  GameObject* home = nullptr;
  GameObject* ghostBody = nullptr;
  Ghost* ghost = nullptr;
  GhostTrig* ghostTrig = nullptr;
  Animator* ghostAnim = nullptr;

  // level: the stored "sl" before the scene starts; none leaves the key absent.
  explicit StoryNight(std::optional<int> level = 2) {
    if (level) prefs.setInt(keys::kSl, *level);
    sdk = rt.emplaceModule<Ads>(rt, std::make_unique<ScriptedAdProvider>()).providerAs<ScriptedAdProvider>();
    build();
    frames(1);  // start hooks
  }

  GameObject& object(std::string name, glm::vec3 pos = glm::vec3(0.0f), GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(std::move(name), parent ? &parent->transform() : nullptr);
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
    GameObject& o = object(tag, pos);
    o.setTag(tag);
    o.add<BoxCollider>();
    return o;
  }
  GameObject& dropping(glm::vec3 pos = glm::vec3(100.0f, 0.0f, 0.0f)) {
    GameObject& o = thing("kaka", pos);
    audio(o);
    o.add<kakashkaTrigger>();
    return o;
  }
  Collider& colliderOf(GameObject& o) {
    std::vector<Collider*> cs;
    o.getAllInChildren(cs, true);
    if (cs.empty()) throw std::logic_error(o.path() + " has no collider");
    return *cs.front();
  }
  // other enters target's trigger volume.
  void touch(GameObject& target, GameObject& other) { rt.sendTrigger(target, colliderOf(other), true); }

  void startNight() { gc->startGame(); }
  // One tick of the controller after startGame: exactly one second.
  void tick(int n = 1) { frames(60 * n); }
  float drain() const { return GameController::kDrainPerTick * gc->x; }

 private:
  void build() {
    Runtime::BuildScope scope(rt);

    GameObject& ads = object("Ads");
    ads.add<InitializationAds>();
    ads.add<InitDeal>();

    playerRoot = &object("Player", {0.0f, 0.0f, -200.0f});
    playerRoot->setTag("cont");
    player1 = &object("Target", {0.0f, 1.0f, -200.0f}, playerRoot);
    player1->setTag("Player1");
    player1->add<SphereCollider>();

    screamer = &hidden("Screamer");
    deathUI = &hidden("DeathPanel");
    GameObject& d = object("Deaths");
    deaths = &d.add<randomDeath>();
    for (int k = 0; k < 5; ++k) {
      screens.push_back(&hidden("Death" + std::to_string(k)));
      deaths->death.push_back(*screens.back());
    }
    GameObject& y = object("Yarel");
    yarel = &y.add<YarelVoice>();
    yarel->aud = audio(y);
    yarel->clips = {Sounds::get("pain")};

    bumko = &object("Bumko", {0.0f, 0.0f, 0.0f});
    bumko->setTag("mob");
    nav = &bumko->add<NavMeshAgent>();
    auto& reach = bumko->add<SphereCollider>();
    reach.isTrigger = true;
    bumkoReach = &reach;
    ownAudio = &audio(*bumko);
    voice = &bumko->add<randomVoiceLizard>();
    voice->aud = *ownAudio;
    voice->voices = {Sounds::get("growl")};
    voice->voices_kick = {Sounds::get("pain")};
    GameObject& model = object("Model", {}, bumko);
    anim = &model.add<Animator>();
    GameObject& pie = object("Pirog", {}, bumko);
    pirogAud = &audio(pie);
    ai = &bumko->add<AI>();
    ai->pirogAnimator = pie.add<Animator>();
    ai->distPirozhok = 10.0f;
    ai->anim = *anim;
    ai->voice = *voice;
    ai->deathUI = *deathUI;
    ai->screamer = *screamer;
    ai->audPerd = audio(object("Belly", {}, bumko));
    ai->pirogAud = *pirogAud;

    toiletObj = &object("Toilet", {50.0f, 0.0f, 50.0f});
    auto& zone = toiletObj->add<BoxCollider>();
    zone.isTrigger = true;
    toiletAnim = &toiletObj->add<Animator>();
    ai->toilet = object("Seat", {50.0f, 0.0f, 50.0f}, toiletObj).transform();
    sratTXT = &hidden("SratText");

    home = &object("DovanHome", {-100.0f, 0.0f, 0.0f});
    ghostBody = &object("Dovan", {-100.0f, 0.0f, 0.0f});
    auto& ghostReach = ghostBody->add<SphereCollider>();
    ghostReach.isTrigger = true;
    ghostAnim = &ghostBody->add<Animator>();
    ghostTrig = &ghostBody->add<GhostTrig>();
    ghostTrig->kakaPoint = object("KakaPoint", {-100.0f, -1.0f, 0.0f}, ghostBody).transform();
    ghostTrig->kakaxa = {"KakaBurst", [](GameObject& root) { root.setTag("kaka"); }};
    ghostTrig->anim = *ghostAnim;
    ghostTrig->player = *playerRoot;
    ghostTrig->screamer = *screamer;
    ghostTrig->deathUI = *deathUI;
    ghost = &home->add<Ghost>();
    ghost->ghost = *ghostBody;

    GameObject& night = object("GameController");
    gc = &night.add<GameController>();
    golodObj = &object("Golod");
    peregolodObj = &hidden("Peregolod");
    golod = &barImage("BarGolod", 1.0f);
    golod2 = &barImage("BarGolod2", 0.5f);
    zhazhda = &barImage("BarZhazhda", 1.0f);
    finish = &hidden("Finish");
    adG = &hidden("AdGolod");
    adZh = &hidden("AdZhazhda");
    audBumko = &audio(object("BumkoFed"));
    audDovan = &audio(object("DovanDrinks"));
    gc->barGolod = *golod;
    gc->barGolod2 = *golod2;
    gc->barZhazhda = *zhazhda;
    gc->golodObj = *golodObj;
    gc->peregolodObj = *peregolodObj;
    gc->audBumko = *audBumko;
    gc->audDovan = *audDovan;
    gc->ghostScript = *ghost;
    gc->kt_Finish = *finish;
    gc->adButtonG = *adG;
    gc->adButtonZh = *adZh;

    toilet = &toiletObj->add<ToiletController>();
    toilet->BUMKO = *bumko;
    toilet->ai_script = *ai;
    toilet->anim_toilet = *toiletAnim;
    toilet->golodobj = *golodObj;
    toilet->sratTXT = *sratTXT;
  }
};

}  // namespace yolka::test

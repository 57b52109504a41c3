/*
 * Builds a playable field in its constructor: seed the random generator, create and wire the
 * objects, then run one frame so that the components start. Templates hold functions that fit out
 * a new root object, and they are used both by the director and directly by tests. A test then
 * advances time with seconds() or frames(), reports contacts with touch() and leave(), and reads
 * results through the pointers kept here. Those are plain pointers that do not notice destruction,
 * so a test that waits for an object to vanish holds a Ref to it.
 */
#pragma once
// A pie-survival game stripped to what its rules touch: the player, the
// survival manager with its panels and labels, coins, the bystander, the death
// screens, waypoints and a director whose templates are small stand-ins that
// carry the real components. No physics step or navigation mesh: contacts are
// handed over with Runtime::sendTrigger.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "game/common/StoredKeys.h"
#include "game/economy/MoneyController.h"
#include "game/story/BumkoAI.h"
#include "game/story/BumkoDeath.h"
#include "game/story/BumkoVoice.h"
#include "game/story/Ghost.h"
#include "game/story/GhostTrig.h"
#include "game/survival/AddPirogSurv.h"
#include "game/survival/GhostHome.h"
#include "game/survival/HP_SNOWMAN.h"
#include "game/survival/PirogDrop.h"
#include "game/survival/deathSurvManager.h"
#include "game/survival/swanSurvival.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {

// Returns the source with a clip already set, ready to be wired into a voice or played by a
// component on the same object.
inline AudioSource& audio(GameObject& o) {
  auto& a = o.add<AudioSource>();
  a.clip = Sounds::get("growl");
  return a;
}

// A Bumko that thrown pies can kill.
inline Template snowmanTemplate(int hp = 3) {
  // hp is captured by value because the function runs at instantiation, after this call has
  // returned.
  return {"Bumko", [hp](GameObject& root) {
            root.setTag("mob");
            root.add<NavMeshAgent>();
            root.add<BoxCollider>().isTrigger = true;
            AudioSource& own = audio(root);
            auto& voice = root.add<randomVoiceLizard>();
            voice.aud = own;
            voice.voices = {Sounds::get("growl")};
            voice.voices_kick = {Sounds::get("pain")};
            auto& anim = root.add<Animator>();
            auto& ai = root.add<AI>();
            ai.surv = true;
            ai.pirogAnimator = anim;
            ai.anim = anim;
            ai.voice = voice;
            // Shares the voice and animator with AI above, so a hit and the chase act on the same
            // body; tests read the "death" state through this anim.
            auto& life = root.add<HP_SNOWMAN>();
            life.hp = hp;
            life.isSurv = true;
            life.voice = voice;
            life.anim = anim;
          }};
}

// A Dovan: his home flies a body that carries the contact rules.
inline Template ghostTemplate() {
  return {"Dovan", [](GameObject& home) {
            // The collider and GhostTrig sit on this child and not on the home, so contacts have
            // to be sent to "Body". Tests also find it by that name.
            GameObject& body = home.runtime().createObject("Body", &home.transform());
            body.add<SphereCollider>().isTrigger = true;
            auto& trig = body.add<GhostTrig>();
            trig.surv = true;
            trig.anim = body.add<Animator>();
            auto& flight = home.add<Ghost>();
            flight.ghost = body;
            home.add<GhostHome>();
          }};
}

inline Template pieTemplate() {
  return {"Pirog", [](GameObject& root) {
            root.add<BoxCollider>().isTrigger = true;
            GameObject& ring = root.runtime().createObject("Ring", &root.transform());
            auto& img = ring.add<Image>();
            // Starts hidden, so a test can see the ring appear when the player steps in and
            // disappear when he leaves.
            ring.setActive(false);
            auto& zone = root.add<AddPirogSurv>();
            zone.osnova = root;
            zone.uiTimer = ring;
            zone.img_timer = img;
          }};
}

inline Template thrownPieTemplate() {
  return {"ThrownPie", [](GameObject& root) {
            root.setTag("kamen");
            // A solid collider, where the creatures and pickups have triggers. The Rigidbody
            // carries the launch speed that the throwing test reads.
            root.add<BoxCollider>();
            root.add<Rigidbody>();
          }};
}

struct PieField : TestWorld {
  GameObject* playerRoot = nullptr;  // "cont"
  GameObject* player1 = nullptr;     // "Player1"
  deathSurvManager* manager = nullptr;
  GameObject* dpanel = nullptr;
  GameObject* dscream = nullptr;
  GameObject* throwButton = nullptr;
  GameObject* heldPie = nullptr;
  Text* pirogTxt = nullptr;
  Text* txtSchet = nullptr;
  Text* txtCurr = nullptr;
  Text* txtRecord = nullptr;
  MoneyController* money = nullptr;
  YarelVoice* yarel = nullptr;
  // Stays null, as does directorTxt, when Options::director is false.
  swanSurvival* director = nullptr;
  Text* directorTxt = nullptr;
  PirogDrop* hand = nullptr;
  Animator* handAnim = nullptr;
  std::vector<GameObject*> waypoints;

  // Both caps default to 0, so nothing spawns unless a test asks for it, at least until the
  // creature cap first rises at 10 s. Designated initialisers must name the members in this order.
  struct Options {
    int maxCount = 0;
    int maxCountP = 0;
    int waypoints = 3;
    bool director = true;
    bool pieTemplate = true;
  };

  // A separate constructor because a default argument of Options{} would need the member
  // initialisers before the enclosing class is complete, which the language does not allow.
  PieField() : PieField(Options{}) {}
  explicit PieField(Options o) {
    // Must come before the build and the first frame, as the spawners draw in that frame and tests
    // rely on a repeatable result.
    rt.random().setSeed(1);
    build(o);
    frames(1);  // start hooks
  }

  GameObject& object(std::string name, glm::vec3 pos = glm::vec3(0.0f), GameObject* parent = nullptr) {
    GameObject& g = rt.createObject(std::move(name), parent ? &parent->transform() : nullptr);
    g.transform().setPosition(pos);
    return g;
  }
  GameObject& hidden(std::string name) {
    GameObject& g = object(std::move(name));
    g.setActive(false);
    return g;
  }
  Text& label(std::string name) { return object(std::move(name)).add<Text>(); }

  // Takes the first collider on the object or below it. Throwing names the object at fault, where
  // front() on an empty list would be undefined behaviour.
  Collider& colliderOf(GameObject& g) {
    std::vector<Collider*> cs;
    g.getAllInChildren(cs, true);
    if (cs.empty()) throw std::logic_error(g.path() + " has no collider");
    return *cs.front();
  }
  // Order matters: target is the object that is told, and other only lends its collider. To make a
  // pie hit a creature, pass the creature first.
  void touch(GameObject& target, GameObject& other) { rt.sendTrigger(target, colliderOf(other), true); }
  void leave(GameObject& target, GameObject& other) { rt.sendTrigger(target, colliderOf(other), false); }
  // Created far off to the side; its position does not matter, since contacts are reported by
  // hand.
  GameObject& thrownPie() { return rt.instantiate(thrownPieTemplate(), {100.0f, 0.0f, 0.0f}); }

  // Live objects whose name is name.
  std::vector<GameObject*> named(std::string_view name) const {
    // Objects being destroyed may still be in the runtime's list, so they are left out and a count
    // covers only what remains in play.
    std::vector<GameObject*> out;
    for (auto& g : rt.objects())
      if (!g->destroying() && g->name() == name) out.push_back(g.get());
    return out;
  }

 private:
  void build(const Options& o) {
    // Stays open until the end of build(), so that the references below are set while the scope
    // still holds.
    Runtime::BuildScope scope(rt);

    playerRoot = &object("Player", {0.0f, 0.0f, -200.0f});
    playerRoot->setTag("cont");
    // The player is two objects: this child has the collider used for contacts, while its root is
    // what gets hidden when he dies.
    player1 = &object("Target", {0.0f, 1.0f, -200.0f}, playerRoot);
    player1->setTag("Player1");
    player1->add<SphereCollider>();

    GameObject& deaths = object("Deaths");
    auto& chooser = deaths.add<randomDeath>();
    for (int k = 0; k < 5; ++k) chooser.death.push_back(hidden("Death" + std::to_string(k)));
    GameObject& y = object("Yarel");
    yarel = &y.add<YarelVoice>();
    yarel->aud = audio(y);
    yarel->clips = {Sounds::get("pain")};

    GameObject& m = object("Money");
    money = &m.add<MoneyController>();
    money->txtMoney = label("Coins");

    GameObject& s = object("SurvManager");
    audio(s);
    manager = &s.add<deathSurvManager>();
    dpanel = &hidden("DeathPanel");
    dscream = &hidden("Screamer");
    throwButton = &object("ThrowButton");
    heldPie = &object("HeldPie");
    manager->dpanel = *dpanel;
    manager->dscream = *dscream;
    manager->pirogButton = *throwButton;
    manager->pirogMesh = *heldPie;
    // The chained assignment gives the manager and the fixture the same Text, so a test reads
    // exactly the label the manager writes.
    manager->pirogTxt = pirogTxt = &label("PirogTxt");
    manager->txt_Schet = txtSchet = &label("Schet");
    manager->txt_curr = txtCurr = &label("Curr");
    manager->txt_record = txtRecord = &label("Record");

    GameObject& h = object("Hand", {0.0f, 1.5f, -200.0f});
    hand = &h.add<PirogDrop>();
    handAnim = &h.add<Animator>();
    hand->anim = *handAnim;
    hand->bullet = thrownPieTemplate();
    // Pies leave from the hand's own transform, so a thrown pie starts at the hand's position.
    hand->point = h.transform();

    for (int k = 0; k < o.waypoints; ++k) {
      // Waypoints stand 20 apart on x, at 0, 20 and 40 by default. Pies are offset by -8 to 7, so
      // those of neighbours cannot overlap: 0 gives -8 to 7 and 20 gives 12 to 27.
      GameObject& w = object("Waypoint" + std::to_string(k), {20.0f * k, 0.0f, 30.0f});
      w.setTag("waypoint");
      waypoints.push_back(&w);
    }
    if (o.director) {
      GameObject& d = object("Director");
      director = &d.add<swanSurvival>();
      // The caps have to be in place before the constructor's frame, which is when the spawners
      // make their first batch.
      director->maxCount = o.maxCount;
      director->maxCountP = o.maxCountP;
      director->bumko = snowmanTemplate();
      director->dovan = ghostTemplate();
      // Skipping this leaves the template empty, which is how a test provokes the missing pie
      // template.
      if (o.pieTemplate) director->pirog = pieTemplate();
      director->txt = directorTxt = &label("DirectorTxt");
    }
  }
};

}  // namespace yolka::test

// story-test: the player at the south end of a flat yard, Bumko to the north,
// the toilet in the north-east corner, Dovan's home to the west, a few thrown
// things to the east, and the night's interface. Nothing starts the night by
// itself: the start trigger belongs to the night timer, so a test or the
// console calls @GameController.startGame.

#include "scenes/story/StoryTestScene.h"
#include "scenes/story/StoryTestLooks.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/economy/InitDeal.h"
#include "game/economy/InitializationAds.h"
#include "game/economy/MoneyController.h"
#include "game/economy/RewardDeal.h"
#include "game/story/AI_Pechka.h"
#include "game/story/BumkoAI.h"
#include "game/story/BumkoDeath.h"
#include "game/story/BumkoVoice.h"
#include "game/story/Dropping.h"
#include "game/story/DroppingTimers.h"
#include "game/story/GameController.h"
#include "game/story/Ghost.h"
#include "game/story/GhostTrig.h"
#include "game/story/PauseMenu.h"
#include "game/story/ToiletController.h"
#include "game/story/ai_idle.h"
#include "game/story/randomDance.h"
#include "scenes/prefabs/Player.h"
#include "scenes/story/StoryTestDoors.h"

namespace yolka::story {
namespace {

// The ground spans -60 to 60 on x and z, so a place set below has to keep within that to have
// floor under it.
constexpr float kYard = 120.0f;  // metres, square, centred on the origin
const glm::vec3 kPlayerStart{0.0f, 0.0f, -40.0f};
const glm::vec3 kBumkoStart{0.0f, 0.0f, 30.0f};
const glm::vec3 kToilet{40.0f, 0.0f, 45.0f};
// Used for both Dovan's home and his body, so he starts the night at home, 4 m up.
const glm::vec3 kDovanHome{-35.0f, 4.0f, 0.0f};
const glm::vec3 kProps{45.0f, 0.0f, -20.0f};
const glm::vec3 kDroppings{-20.0f, 0.0f, -15.0f};

const glm::vec4 kWhite{1.0f};
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};

// The position is set after parenting and is local: the pie's {0, 2, 0.6} under Bumko, who starts
// at z = 30, ends up 2 m high at z = 30.6.
GameObject& child(Runtime& rt, GameObject& parent, std::string name, glm::vec3 local = glm::vec3(0.0f)) {
  GameObject& o = rt.createObject(std::move(name), &parent.transform());
  o.transform().setLocalPosition(local);
  return o;
}

// Returns the new source so the caller can hand it to the script that plays it. The default blend
// of 1 serves the sources placed in the yard; the night's own two sounds pass 0.
AudioSource& sound(GameObject& o, std::string_view clip, float spatial = 1.0f) {
  auto& a = o.add<AudioSource>();
  a.clip = Sounds::get(clip);
  a.spatialBlend = spatial;
  return a;
}

// For objects that scripts or a nav agent move: the body still takes part in triggers, but neither
// gravity nor a push shifts it. Without this Bumko's physics would compete with his NavMeshAgent.
void kinematicBody(GameObject& o) {
  auto& rb = o.add<Rigidbody>();
  rb.isKinematic = true;
  rb.useGravity = false;
}

// ---------------------------------------------------------------- templates

// A dropping: trips Bumko, sounds, and goes 2 s later.
Template droppingTemplate() {
  // The lambda captures nothing, so the template can be stored in a spawner and run long after
  // this function has returned.
  return {"Kaka", [](GameObject& root) {
            root.setTag("kaka");
            auto& box = root.add<BoxCollider>();
            box.size = glm::vec3(0.4f, 0.2f, 0.4f);
            // Half of the 0.2 m height, so the box runs from 0 to 0.2 above the root and lies on
            // the ground instead of sinking into it.
            box.center = {0.0f, 0.1f, 0.0f};
            sound(root, "splat");
            root.add<kakashkaTrigger>();
          }};
}

// What Dovan leaves for a cucumber: a short burst of droppings, then the spawner goes.
Template ghostDroppingsTemplate() {
  return {"KakaBurst", [](GameObject& root) {
            auto& spawn = root.add<kakaxaSpawn>();
            spawn.x = 12;  // three droppings
            spawn.kaka = droppingTemplate();
            // The spawn point is the burst's own root, so the droppings belong wherever the
            // template is instantiated, which for Dovan is his KakaPoint.
            spawn.point = root.transform();
            root.add<destroyTimer>().timer = 2.0f;
          }};
}

// ---------------------------------------------------------------- interface

GameObject& panel(Runtime& rt, GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 pos,
                  glm::vec2 size, glm::vec4 color) {
  // The position is an offset from the anchor point. An anchor of {0, 1} with {260, -60} means
  // right of and below the parent's top-left corner, so such a panel keeps to its corner when the
  // canvas changes size.
  GameObject& o = child(rt, parent, std::move(name));
  o.add<RectTransform>().anchor(anchor).at(pos, size);
  o.add<Image>().color = color;
  return o;
}

// The text stretches over its parent and has no size of its own, so it is the panel around it that
// decides how much room a caption gets.
Text& label(Runtime& rt, GameObject& parent, std::string name, std::string text, float size = 36.0f) {
  GameObject& o = child(rt, parent, std::move(name));
  o.add<RectTransform>().stretch();
  auto& t = o.add<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  return t;
}

// A bar's fill inside its group's frame; returns the fill.
Image& bar(Runtime& rt, GameObject& group, glm::vec4 color, float fill) {
  // Stretched with a margin of 6 on each side, which leaves the group's dark panel visible as a
  // frame. The fill given here is only the starting picture; GameController receives the returned
  // Image and sets it from then on.
  GameObject& f = child(rt, group, "Bar");
  f.add<RectTransform>().stretch({6.0f, 6.0f});
  auto& img = f.add<Image>();
  img.color = color;
  img.fillMethod = FillMethod::Horizontal;
  img.setFill(fill);
  return img;
}

template <class C>
Button& button(Runtime& rt, GameObject& parent, std::string name, std::string text, glm::vec2 anchor,
               glm::vec2 pos, C& target, void (C::*op)(), glm::vec2 size = {320.0f, 110.0f}) {
  GameObject& o = panel(rt, parent, std::move(name), anchor, pos, size, {0.2f, 0.3f, 0.45f, 0.9f});
  label(rt, o, "Label", std::move(text));
  auto& b = o.add<Button>();
  // The click holds a Ref, not the bare reference, because the button may outlive its target. If
  // the component is gone, ref.get() gives null and the click does nothing.
  b.onClick.connect([ref = Ref<C>(target), op] {
    if (C* c = ref.get()) (c->*op)();
  });
  return b;
}

// Pointers to what buildHud made, owned by the runtime and not by this struct. It lives only while
// buildTestScene runs; lasting links are made by assigning the objects to component fields, so a
// new HUD element needs a field here and an assignment in the builder that uses it.
struct Hud {
  GameObject* golod;
  GameObject* peregolod;
  Image* barGolod;
  Image* barGolod2;
  Image* barZhazhda;
  GameObject* adGolod;
  GameObject* adZhazhda;
  GameObject* finish;
  GameObject* sratText;
  GameObject* screamer;
  GameObject* deathPanel;
  GameObject* pausePanel;
};

// Needs the PauseMenu to exist already, because the pause and death buttons are bound to it as
// they are made. The opposite link, from the menu to its panel, is filled in by buildTestScene
// afterwards.
Hud buildHud(Runtime& rt, PauseMenu& pause) {
  // The braces set every pointer to null, so a field that is not filled in below is null and not
  // garbage.
  Hud h{};
  GameObject& hud = rt.createObject("HUD");
  hud.add<RectTransform>();
  hud.add<Canvas>();

  h.golod = &panel(rt, hud, "Golod", {0.0f, 1.0f}, {260.0f, -60.0f}, {440.0f, 44.0f}, kShade);
  h.barGolod = &bar(rt, *h.golod, {0.85f, 0.55f, 0.15f, 1.0f}, 1.0f);
  label(rt, *h.golod, "Caption", "Bumko", 28.0f);

  h.peregolod = &panel(rt, hud, "Peregolod", {0.0f, 1.0f}, {260.0f, -60.0f}, {440.0f, 44.0f}, kShade);
  h.barGolod2 = &bar(rt, *h.peregolod, {0.85f, 0.2f, 0.2f, 1.0f}, 0.5f);
  label(rt, *h.peregolod, "Caption", "Bumko is overfed!", 28.0f);
  // This group has the same anchor, offset and size as Golod. It has to start hidden, or the two
  // bars would lie on top of each other.
  h.peregolod->setActive(false);

  GameObject& thirst = panel(rt, hud, "Zhazhda", {0.0f, 1.0f}, {260.0f, -120.0f}, {440.0f, 44.0f}, kShade);
  h.barZhazhda = &bar(rt, thirst, {0.3f, 0.6f, 0.95f, 1.0f}, 1.0f);
  label(rt, thirst, "Caption", "Dovan", 28.0f);

  // Rewarded adverts that top a low bar up; the controller shows them at 0.2 and below.
  auto rewardButton = [&](const char* name, float y, bool hunger) {
    GameObject& o =
        panel(rt, hud, name, {0.0f, 1.0f}, {560.0f, y}, {140.0f, 60.0f}, {0.9f, 0.8f, 0.2f, 1.0f});
    label(rt, o, "Label", "+ AD", 28.0f);
    auto& deal = o.add<RewardDeal>();
    // Exactly one of the two flags is set, so one deal tops up one bar: hunger = true gives golod
    // = true and zhazhda = false.
    deal.golod = hunger;
    deal.zhazhda = !hunger;
    o.add<Button>().onClick.connect([ref = Ref<RewardDeal>(deal)] {
      if (RewardDeal* d = ref.get()) d->ShowRewardAds();
    });
    o.setActive(false);
    return &o;
  };
  // The heights repeat those of the bars, -60 for hunger and -120 for thirst, so each button sits
  // beside the bar it refills. Move a bar and its button together.
  h.adGolod = rewardButton("AdGolod", -60.0f, true);
  h.adZhazhda = rewardButton("AdZhazhda", -120.0f, false);

  h.sratText = &panel(rt, hud, "SratText", {0.5f, 1.0f}, {0.0f, -200.0f}, {700.0f, 80.0f}, kShade);
  label(rt, *h.sratText, "Label", "Bumko is on the toilet");
  h.sratText->setActive(false);

  h.finish = &panel(rt, hud, "Finish", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 300.0f}, kShade);
  label(rt, *h.finish, "Label", "Bumko is full. Run to the gate!", 48.0f);
  h.finish->setActive(false);

  GameObject& money = panel(rt, hud, "Money", {1.0f, 1.0f}, {-160.0f, -60.0f}, {260.0f, 60.0f}, kShade);
  auto& coins = label(rt, money, "Coins", "0");
  money.add<MoneyController>().txtMoney = coins;

  button(rt, hud, "PauseButton", "II", {1.0f, 1.0f}, {-90.0f, -160.0f}, pause, &PauseMenu::pauseOn,
         {110.0f, 110.0f});

  h.pausePanel = &panel(rt, hud, "PausePanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 600.0f}, kShade);
  label(rt, *h.pausePanel, "Title", "Pause", 56.0f);
  button(rt, *h.pausePanel, "Resume", "Resume", {0.5f, 0.5f}, {0.0f, 120.0f}, pause, &PauseMenu::pauseOff);
  button(rt, *h.pausePanel, "Restart", "Restart", {0.5f, 0.5f}, {0.0f, 0.0f}, pause, &PauseMenu::restart);
  button(rt, *h.pausePanel, "Exit", "Menu", {0.5f, 0.5f}, {0.0f, -120.0f}, pause, &PauseMenu::exit);
  // The three buttons are children of the panel, so switching the panel off takes them away with
  // it. Only PauseButton stays on screen to open it again.
  h.pausePanel->setActive(false);

  h.screamer =
      &panel(rt, hud, "Screamer", {0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 1080.0f}, {0.5f, 0.0f, 0.0f, 1.0f});
  // panel() has already added the RectTransform with a fixed size. Stretching it afterwards makes
  // the red sheet cover the whole canvas, also when that is not 1920 by 1080.
  h.screamer->get<RectTransform>()->stretch();
  h.screamer->setActive(false);

  // The death screens: one per way to die, Dovan's at index 4.
  GameObject& deaths = child(rt, hud, "Deaths");
  deaths.add<RectTransform>().stretch();
  auto& chooser = deaths.add<randomDeath>();
  static const char* const kDeathLines[] = {"Bumko ate you", "Bumko sat on you", "Bumko hugged you too hard",
                                            "Bumko took you for a pie", "Dovan took you away"};
  for (int k = 0; k < 5; ++k) {
    GameObject& screen = panel(rt, deaths, "Death" + std::to_string(k), {0.5f, 0.5f}, {0.0f, 0.0f},
                               {1920.0f, 1080.0f}, {0.05f, 0.0f, 0.0f, 0.85f});
    screen.get<RectTransform>()->stretch();
    label(rt, screen, "Label", kDeathLines[k], 64.0f);
    screen.setActive(false);
    // The order of pushing fixes the index: entry k shows kDeathLines[k]. A new way for Bumko to
    // kill therefore can't simply be added at the end or put before Dovan's line without minding
    // that index 4 is his; the loop's 5 must match the table as well.
    chooser.death.push_back(screen);
  }

  // Kept outside Deaths, so the same two buttons serve whichever screen is chosen. Bumko's AI and
  // Dovan's GhostTrig both receive this one object as their deathUI.
  h.deathPanel = &panel(rt, hud, "DeathPanel", {0.5f, 0.3f}, {0.0f, 0.0f}, {800.0f, 260.0f}, kShade);
  button(rt, *h.deathPanel, "Restart", "Again", {0.5f, 0.5f}, {-180.0f, 0.0f}, pause, &PauseMenu::restart);
  button(rt, *h.deathPanel, "Exit", "Menu", {0.5f, 0.5f}, {180.0f, 0.0f}, pause, &PauseMenu::exit);
  h.deathPanel->setActive(false);
  return h;
}

// ---------------------------------------------------------------- world

void buildYard(Runtime& rt) {
  GameObject& ground = rt.createObject("Ground");
  // The box is 1 m thick, so its centre at -0.5 puts the walking surface exactly at y = 0, the
  // height the start positions count on.
  ground.transform().setPosition({0.0f, -0.5f, 0.0f});
  ground.add<BoxCollider>().size = {kYard, 1.0f, kYard};

  // A woodshed between Bumko and the player, so his way is not a straight line.
  GameObject& shed = rt.createObject("Woodshed");
  // Half of its 3 m height, so it stands on the ground. It covers x from -6 to 6 and z from -7 to
  // -3, across the straight line from Bumko at z = 30 to the player at z = -40.
  shed.transform().setPosition({0.0f, 1.5f, -5.0f});
  shed.add<BoxCollider>().size = {12.0f, 3.0f, 4.0f};
  looks::yard(rt, ground, shed, kYard);
}

struct Player {
  GameObject* root;
  GameObject* target;
};

// The player of every scene, with the controls on screen.
Player buildPlayer(Runtime& rt) {
  GameObject& root = rt.instantiate(prefabs::Player(), kPlayerStart);
  // find gives null when the prefab has no child called Target, so it is tested before
  // gameObject() is called. The target may then be null, while the root is always set.
  return {&root, root.transform().find("Target") ? &root.transform().find("Target")->gameObject() : nullptr};
}

// Takes a finished Hud, since deathPanel and screamer are dereferenced here. The returned AI is
// what buildToilet links to the toilet.
AI& buildBumko(Runtime& rt, const Hud& hud) {
  GameObject& bumko = rt.createObject("Bumko");
  bumko.setTag("mob");
  bumko.transform().setPosition(kBumkoStart);
  auto& agent = bumko.add<NavMeshAgent>();
  agent.speed = 2.0f;  // ambling until the night's tick sets his chase speed
  agent.radius = 0.6f;
  agent.height = 2.5f;
  agent.acceleration = 20.0f;
  kinematicBody(bumko);
  // The solid capsule repeats the agent's radius and height, so the path he plans fits the body
  // that has to pass. Its centre at 1.25, half of 2.5, puts his feet at the ground.
  auto& body = bumko.add<CapsuleCollider>();
  body.radius = 0.6f;
  body.height = 2.5f;
  body.center = {0.0f, 1.25f, 0.0f};
  auto& reach = bumko.add<SphereCollider>();  // what he touches and what hits him
  reach.isTrigger = true;
  // Wider than the 0.6 m capsule, so at mid-height things enter the trigger 0.7 m before they
  // would meet his solid body.
  reach.radius = 1.3f;
  reach.center = {0.0f, 1.25f, 0.0f};
  AudioSource& own = sound(bumko, "growl");

  auto& voice = bumko.add<randomVoiceLizard>();
  voice.aud = own;
  voice.voices = {Sounds::get("growl"), Sounds::get("munch")};
  voice.voices_kick = {Sounds::get("pain")};
  voice.timer = 7.0f;

  GameObject& model = child(rt, bumko, "Model");
  auto& anim = model.add<Animator>();
  // The name in the last field is the state that follows, so a kick leads back to running.
  anim.states = {{"run"}, {"kick", 0.8f, false, "run"}};
  looks::bumko(model);

  GameObject& pie = child(rt, bumko, "Pirog", {0.0f, 2.0f, 0.6f});
  auto& pieAnim = pie.add<Animator>();
  pieAnim.states = {{"hidden"}, {"shown"}};
  // Two mirrored transitions on one flag, so the pie follows "pirog" both ways. Without the second
  // it would stay in his hands once shown.
  pieAnim.transitions = {{"hidden", "shown", "pirog", AnimCondition::IsTrue},
                         {"shown", "hidden", "pirog", AnimCondition::IsFalse}};
  AudioSource& pieSound = sound(pie, "munch");

  auto& ai = bumko.add<AI>();
  ai.pirogAnimator = pieAnim;
  ai.distPirozhok = 12.0f;
  ai.anim = anim;
  ai.voice = voice;
  ai.deathUI = *hud.deathPanel;
  ai.screamer = *hud.screamer;
  // A source on a child of its own, because the one on Bumko himself already belongs to his voice
  // script.
  ai.audPerd = sound(child(rt, bumko, "Belly", {0.0f, 1.0f, 0.0f}), "fart");
  ai.pirogAud = pieSound;
  return ai;
}

// Links both ways: Bumko's AI learns where the seat is, and the ToiletController learns whom to
// hide and which AI to deal with. Bumko must therefore be built first.
void buildToilet(Runtime& rt, AI& bumko, const Hud& hud) {
  GameObject& toilet = rt.createObject("Toilet");
  toilet.transform().setPosition(kToilet);
  auto& zone = toilet.add<BoxCollider>();
  zone.isTrigger = true;
  zone.size = {3.0f, 3.0f, 3.0f};
  // Raises the 3 m cube by half its height, so the trigger begins at floor level.
  zone.center = {0.0f, 1.5f, 0.0f};
  auto& door = toilet.add<Animator>();
  door.states = {{"idle"}, {"play"}};
  GameObject& seat = child(rt, toilet, "Seat");
  bumko.toilet = seat.transform();
  looks::toilet(rt, toilet);

  auto& tc = toilet.add<ToiletController>();
  tc.BUMKO = bumko.gameObject();  // hiding him also halts his chase and his reach
  tc.ai_script = bumko;
  tc.anim_toilet = door;
  tc.golodobj = *hud.golod;
  tc.sratTXT = *hud.sratText;
}

// Home and body are two separate root objects. The Ghost script sits on the home and steers the
// body, so the body can fly about without dragging its home along; what he touches is handled by
// GhostTrig on the body.
Ghost& buildDovan(Runtime& rt, const Hud& hud, const Player& player) {
  GameObject& home = rt.createObject("DovanHome");
  home.transform().setPosition(kDovanHome);

  GameObject& body = rt.createObject("Dovan");
  body.transform().setPosition(kDovanHome);
  auto& reach = body.add<SphereCollider>();
  reach.isTrigger = true;
  reach.radius = 1.0f;
  auto& spin = body.add<Animator>();
  spin.states = {{"fly"}, {"rotate", 1.0f, false, "fly"}};
  // Hangs 0.8 m below his centre, so at the starting height of 4 m the droppings have 3.2 m to the
  // ground.
  GameObject& kakaPoint = child(rt, body, "KakaPoint", {0.0f, -0.8f, 0.0f});
  sound(body, "wail");
  looks::dovan(body);

  auto& trig = body.add<GhostTrig>();
  trig.kakaPoint = kakaPoint.transform();
  trig.kakaxa = ghostDroppingsTemplate();
  trig.anim = spin;
  trig.player = *player.root;
  trig.screamer = *hud.screamer;
  trig.deathUI = *hud.deathPanel;

  auto& ghost = home.add<Ghost>();
  ghost.ghost = body;
  ghost.ghostSpeed = 5.0f;
  ghost.rotationSpeed = 1.5f;
  ghost.flyingRadius = 70.0f;
  // The player's start is about 53 m from Dovan's home (35 across, 40 along, 4 up), which is
  // inside this radius.
  ghost.attackRadius = 70.0f;
  ghost.nextPointTime = {2.0f, 5.0f};
  return ghost;
}

// Things to throw, lying east of the path: the console's trigger command hands them to Bumko or Dovan.
void buildProps(Runtime& rt) {
  GameObject& props = rt.createObject("Props");
  props.transform().setPosition(kProps);
  const struct {
    const char* name;
    const char* tag;
  } kThings[] = {{"Kamen", "kamen"}, {"Mug", "mug"}, {"Ogurez", "ogurez"}};
  float x = 0.0f;
  for (const auto& t : kThings) {
    // x is local to Props, so the three things lie at x = 45, 47 and 49 in the yard.
    GameObject& o = child(rt, props, t.name, {x, 0.2f, 0.0f});
    o.setTag(t.tag);
    o.add<BoxCollider>().size = glm::vec3(0.3f);
    // Kinematic, so they rest where they are put: a 0.3 m box centred at 0.2 has its underside
    // 0.05 m above the ground.
    kinematicBody(o);
    looks::thing(o, t.tag);
    x += 2.0f;
  }
}

// Village folk who have nothing to do with the rules: a figure that keeps its
// distance, a neighbour walking his rounds, and a dancer by the woodshed.
void buildVillagers(Runtime& rt) {
  GameObject& lurker = rt.createObject("Lurker");
  lurker.transform().setPosition({-50.0f, 0.0f, -50.0f});
  GameObject& figure = child(rt, lurker, "Figure");
  lurker.add<ai_idle>().monster = figure;

  // Stays at the origin, so the corners, given as local positions to its children, are yard
  // positions too.
  GameObject& rounds = rt.createObject("Rounds");
  const glm::vec3 kCorners[] = {
      {30.0f, 0.0f, -45.0f}, {50.0f, 0.0f, -45.0f}, {50.0f, 0.0f, -25.0f}, {30.0f, 0.0f, -25.0f}};
  GameObject& walker = rt.createObject("Neighbour");
  walker.transform().setPosition(kCorners[0]);
  auto& agent = walker.add<NavMeshAgent>();
  agent.speed = 1.5f;
  auto& roam = walker.add<AI_Pechka>();
  roam.nav = agent;
  // He is placed on corner 0, so that counts as the last one visited and corner 1 is the first to
  // walk to.
  roam.waypoint_index = 1;
  roam.waypoint_last = 0;
  for (int k = 0; k < 4; ++k)
    roam.waypoints.push_back(child(rt, rounds, "Waypoint" + std::to_string(k), kCorners[k]));
  for (auto& w : roam.waypoints) w->setTag("waypoint");

  GameObject& dancer = rt.createObject("Dancer");
  dancer.transform().setPosition({8.0f, 0.0f, -8.0f});
  auto& dance = dancer.add<randomDance>();
  auto& moves = dancer.add<Animator>();
  moves.states = {{"dance0"}, {"dance1"}, {"dance2"}, {"dance3"}};
  // One transition for each value of the "dance" parameter: 2 leads to dance2. Another dance needs
  // both a state above and a transition here.
  moves.transitions = {{"", "dance0", "dance", AnimCondition::Equals, 0.0f},
                       {"", "dance1", "dance", AnimCondition::Equals, 1.0f},
                       {"", "dance2", "dance", AnimCondition::Equals, 2.0f},
                       {"", "dance3", "dance", AnimCondition::Equals, 3.0f}};
  dance.anim = moves;
  dance.aud = sound(dancer, "music_winter");
  dance.clips = {Sounds::get("knock"), Sounds::get("coin"), Sounds::get("pickup")};
}

void buildDroppings(Runtime& rt) {
  GameObject& spawner = rt.createObject("DroppingSpawner");
  spawner.transform().setPosition(kDroppings);
  auto& spawn = spawner.add<kakaxaSpawn>();
  spawn.x = 10;  // five droppings on the player's way round the shed
  spawn.kaka = droppingTemplate();
  spawn.point = spawner.transform();
}

}  // namespace

// The order matters. The pause menu comes before the HUD whose buttons call it, the HUD before
// Bumko, the toilet and Dovan who show parts of it, Bumko before the toilet, and the
// GameController last, because it is wired to the bars and to Dovan.
void buildTestScene(Runtime& rt) {
  // Named so that it lasts until the function returns; an unnamed temporary would end on this very
  // line.
  Runtime::BuildScope scope(rt);

  buildYard(rt);
  const Player player = buildPlayer(rt);

  GameObject& menus = rt.createObject("Menus");
  auto& pause = menus.add<PauseMenu>();
  const Hud hud = buildHud(rt, pause);
  // Closes the circle: the panel's buttons needed the menu first, and the menu can get its panel
  // only now.
  pause.pause_ui = *hud.pausePanel;

  GameObject& ads = rt.createObject("Ads");
  ads.add<InitializationAds>().testingMode = true;
  ads.add<InitDeal>();

  GameObject& yarel = rt.createObject("Yarel");
  yarel.transform().setPosition(kPlayerStart + glm::vec3(6.0f, 0.0f, 4.0f));
  auto& bystander = yarel.add<YarelVoice>();
  bystander.aud = sound(yarel, "pain");
  bystander.clips = {Sounds::get("pain"), Sounds::get("alarm")};

  AI& bumko = buildBumko(rt, hud);
  buildToilet(rt, bumko, hud);
  Ghost& dovan = buildDovan(rt, hud, player);
  buildProps(rt);
  buildDroppings(rt);
  buildVillagers(rt);
  // This HUD is a child of the player prefab, not the "HUD" object made by buildHud. A prefab
  // without the hint gives null, which is passed on as such.
  Transform* hint = player.root->transform().find("HUD/Hint");
  buildDoorsAndItems(rt, hint ? &hint->gameObject() : nullptr);

  // The console finds this object by name for @GameController.startGame, so the name must not
  // change.
  GameObject& night = rt.createObject("GameController");
  auto& gc = night.add<GameController>();
  gc.barGolod = *hud.barGolod;
  gc.barGolod2 = *hud.barGolod2;
  gc.barZhazhda = *hud.barZhazhda;
  gc.golodObj = *hud.golod;
  gc.peregolodObj = *hud.peregolod;
  // Each sound has its own child and source, so feeding Bumko and giving Dovan a drink don't share
  // one.
  gc.audBumko = sound(child(rt, night, "BumkoFed"), "munch", 0.0f);
  gc.audDovan = sound(child(rt, night, "DovanDrinks"), "gulp", 0.0f);
  gc.ghostScript = dovan;
  gc.kt_Finish = *hud.finish;
  gc.adButtonG = *hud.adGolod;
  gc.adButtonZh = *hud.adZhazhda;
}

}  // namespace yolka::story

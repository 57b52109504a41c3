/*
 * Builds a stove, dough table, well and chopping block together with an inventory and money, and
 * keeps raw pointers to the parts that tests read back. The constructor wires everything up in one
 * BuildScope and then runs a frame, so a test begins with stations that have already started. From
 * there a test puts an item in the hand, calls Interact on a station, lets time pass with frames
 * or seconds, and counts which objects are active.
 */
#pragma once
// The household stations with every reference a designer would set, in a bare
// world: no physics step and no player body, so a use is a plain Interact and
// the hand is set through the inventory's slot operation.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "game/economy/MoneyController.h"
#include "game/household/KolodecInteract.h"
#include "game/household/Lepka.h"
#include "game/household/Pechka.h"
#include "game/household/RubkaDrov.h"
#include "game/player/FirstPersonController.h"  // what the inventory's handles point at
#include "game/player/InventoryScript.h"
#include "game/player/Outline.h"  // and the stations'
#include "tests/support/TestWorld.h"

namespace yolka::test {

// The pointers own nothing: the objects are created through rt and belong to that world.
struct Household : TestWorld {
  InventoryScript* inv = nullptr;
  GameObject* inventoryBar = nullptr;
  MoneyController* money = nullptr;

  Pechka* stove = nullptr;
  std::vector<GameObject*> logs;    // inside the stove
  std::vector<GameObject*> baking;  // the pies on the stove's tray
  GameObject* fire = nullptr;
  Text* woodText = nullptr;
  Image* woodBar = nullptr;
  Image* bakeBar = nullptr;
  Image* boilBar = nullptr;

  Lepka* table = nullptr;
  // These two rows are separate sets of 13 objects, one for each pie of a full batch, so a test
  // can tell pies on the table from pies in the hand.
  std::vector<GameObject*> sculpted;  // on the table's tray
  std::vector<GameObject*> carried;   // on the tray in the hand
  GameObject* trayHand = nullptr;
  Image* flourBar = nullptr;

  KolodecInteract* well = nullptr;
  AudioSource* wellSound = nullptr;

  RubkaDrov* block = nullptr;

  Household() {
    {
      Runtime::BuildScope scope(rt);
      // Must come before buildTable, which dereferences trayHand and inventoryBar. Both are null
      // until this call has made them.
      buildInventory();
      buildStove();
      buildTable();
      buildWell();
      buildBlock();
    }
    frames(1);  // start hooks
  }

  // Puts n of an item in the inventory and that item in the hand.
  void hold(int index, int n = 1) {
    // Replaces the count and does not add to it: with 3 bags in the inventory, hold(item::kFlour)
    // leaves 1.
    inv->counts[static_cast<size_t>(index)] = n;
    inv->connectInventory();
    inv->selectObjectHand(index);
  }
  bool shownNamed(const char* path) {
    // Looks at the object's own flag only, so a child of a hidden parent can still count as shown.
    // A path that finds nothing gives false, just like a hidden object.
    GameObject* o = rt.findPath(path);
    return o && o->activeSelf();
  }
  int countNamed(std::string_view name) {
    int n = 0;
    // Objects already marked for destruction can still be in the list, so they are left out.
    for (auto& o : rt.objects()) n += o->name() == name && !o->destroying();
    return n;
  }
  static int shown(const std::vector<GameObject*>& row) {
    int n = 0;
    for (GameObject* o : row) n += o->activeSelf();
    return n;
  }
  // Sculpts n pies from bags in the hand, as many uses as that takes.
  void sculpt(int n) {
    for (int k = 0; k < n; ++k) {
      // A bag is taken in hand only when none is loaded, and that first use just loads it. From an
      // empty table, sculpt(13) makes twelve pies from one bag, loads a second and makes the last.
      // With 13 on the tray and flour loaded, a further use takes the tray instead of adding a
      // pie.
      if (!table->mukaTrue) {
        hold(item::kFlour);
        table->Interact();
      }
      table->Interact();
      // The table is busy for one second per pie, so this lets the pie be finished before the next
      // use or check.
      seconds(1.0);
    }
  }

  // Without a parent the object sits at the root, where shownNamed finds it by a slash and its
  // name, as in "/HintFlour".
  GameObject& hidden(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(name, parent ? &parent->transform() : nullptr);
    o.setActive(false);
    return o;
  }

 private:
  Image& image(const std::string& name, float fill) {
    Image& i = rt.createObject(name).add<Image>();
    i.setFill(fill);
    return i;
  }
  AudioSource& sound(GameObject& o, const char* clip) {
    auto& a = o.add<AudioSource>();
    a.clip = Sounds::get(clip);
    return a;
  }
  // Fills both lists in the same order, so index k is the same object for the test and for the
  // component. The names run from 0, "Pie0" to "Pie12" for a row of 13.
  void row(GameObject& parent, const char* name, int n, std::vector<GameObject*>& out,
           std::vector<Ref<GameObject>>& refs) {
    for (int k = 0; k < n; ++k) {
      out.push_back(&hidden(name + std::to_string(k), &parent));
      refs.push_back(*out.back());
    }
  }

  void buildInventory() {
    GameObject& o = rt.createObject("Inventory");
    inv = &o.add<InventoryScript>();
    sound(o, "pickup");
    inventoryBar = &rt.createObject("InventoryBar");
    // Each pass adds one entry to all four lists, so an item's index finds its picture, count,
    // frame and hand object alike.
    for (int k = 0; k < item::kCount; ++k) {
      GameObject& slot = rt.createObject("Slot" + std::to_string(k), &inventoryBar->transform());
      inv->imgs.push_back(slot.add<Image>());
      inv->txts.push_back(rt.createObject("Count", &slot.transform()).add<Text>());
      inv->imgsColors.push_back(rt.createObject("Frame", &slot.transform()).add<Image>());
      inv->handObj.push_back(hidden("Hand" + std::to_string(k)));
    }
    inv->hitButton = hidden("ThrowButton");
    inv->audInvSelect = sound(rt.createObject("Select"), "click");
    inv->hit = rt.createObject("Thrower").add<RockDrop>();
    GameObject& tray = hidden("TrayInHand");
    trayHand = &tray;
    auto& connect = tray.add<trayConnect>();
    row(tray, "Pie", 13, carried, connect.pirozhki);

    GameObject& coins = rt.createObject("Money");
    money = &coins.add<MoneyController>();
    money->txtMoney = coins.add<Text>();
  }

  void buildStove() {
    GameObject& s = rt.createObject("Stove");
    s.add<BoxCollider>();
    stove = &s.add<Pechka>();
    // Unlike the pies, which row() creates hidden, the logs are created active.
    for (int k = 0; k < 29; ++k) {
      logs.push_back(&rt.createObject("Log" + std::to_string(k), &s.transform()));
      stove->drova.push_back(*logs.back());
    }
    row(s, "Pie", 13, baking, stove->pirozhki);
    fire = &hidden("Fire", &s);
    stove->koster = *fire;
    woodText = &rt.createObject("WoodText").add<Text>();
    stove->txt_Drov = *woodText;
    // The inner assignment keeps the test's pointer and the stove's reference on the same image.
    stove->barDrov = *(woodBar = &image("WoodBar", 0.0f));
    stove->barPechka = *(bakeBar = &image("BakeBar", 0.0f));
    stove->waterBar = *(boilBar = &image("BoilBar", 0.0f));
    stove->barPechObj = hidden("BakeBarObj");
    stove->podnos = hidden("Tray", &s);
    stove->giveTrigger = hidden("TakePies");
    stove->drovTxt = hidden("Baking");
    stove->drovTxtComplete = hidden("Baked");
    stove->barWaterObj = hidden("BoilBarObj");
    stove->giveTriggerWater = hidden("TakeTea");
    stove->chainikMesh = hidden("Kettle", &s);
    stove->parMesh = hidden("Steam", &s);
    stove->waterTxt = hidden("Boiling");
    stove->waterTxtComplete = hidden("Boiled");
    stove->podskazka = hidden("HintCannot");
    stove->podskazka1 = hidden("HintChop");
    stove->podskazka2 = hidden("HintWater");
  }

  void buildTable() {
    GameObject& t = rt.createObject("Table");
    // The table switches this collider off while it is busy or its tray is away, and tests read
    // that as the table being out of reach.
    t.add<BoxCollider>();
    table = &t.add<Lepka>();
    GameObject& tray = rt.createObject("TableTray", &t.transform());
    auto& anim = tray.add<Animator>();
    // The table plays "lepka" by name while a pie is sculpted, so the state has to keep that name.
    anim.states = {{"idle"}, {"lepka", 1.0f, false, "idle"}};
    table->animPodnos = anim;
    row(tray, "Pie", 13, sculpted, table->pirozhki);
    table->podskazka = hidden("HintFlour");
    table->muka = hidden("Flour", &t);
    table->uiMuka = hidden("FlourBarObj");
    // Shared with the inventory, so taking the tray shows up in trayHand and inventoryBar.
    table->trayHand = *trayHand;
    table->inventoryUI = *inventoryBar;
    // Created active, unlike the stop zone below, so a test that finds it off has seen the table
    // hide it.
    table->buttonStop = rt.createObject("StopButton");
    table->stopTrigger = hidden("StopZone");
    table->mukaHPbar = *(flourBar = &image("FlourBar", 0.0f));
  }

  void buildWell() {
    GameObject& w = rt.createObject("Well");
    well = &w.add<KolodecInteract>();
    wellSound = &sound(w, "splash");
    well->chainikAnim = hidden("KettleFilling", &w);
    // This kettle starts visible and the filling one hidden.
    well->chainikObj = rt.createObject("KettleByWell", &w.transform());
    well->textPods = hidden("HintKettle");
  }

  void buildBlock() {
    GameObject& b = rt.createObject("Block");
    b.transform().setPosition({10.0f, 0.0f, 0.0f});
    b.add<BoxCollider>();
    block = &b.add<RubkaDrov>();
    auto& anim = b.add<Animator>();
    anim.states = {{"idle"}, {"rubka", 1.0f, false, "idle"}};
    block->anim = anim;
    block->poleno = {"Poleno", [](GameObject&) {}};
    // The points are local to the block, which stands at x = 10, so in the world they lie at x =
    // 9, 10 and 11, each at height 0.5 and z = 1.
    for (float x : {-1.0f, 0.0f, 1.0f}) {
      GameObject& p = rt.createObject("Spawn", &b.transform());
      p.transform().setLocalPosition({x, 0.5f, 1.0f});
      block->spawnPoints.push_back(p.transform());
    }
    block->podskazkaText = hidden("HintLog");
  }
};

}  // namespace yolka::test

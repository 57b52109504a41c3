// The stove: a whitewashed brick stove with a fire box that shows its logs and
// fire, an oven mouth with the baking tray, and a shelf for the kettle.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/Graphic.h"
#include "game/household/Pechka.h"
#include "scenes/prefabs/HouseholdPrefabs.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/household/StationKit.h"
#include "scenes/prefabs/household/StationLooks.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka::prefabs {
using namespace household;

namespace {

// Assembles the stove from a painted brick body and a set of builders, each of which hangs one
// group of objects on the root and stores references to them in the shared Pechka component.
// Whatever stands for a passing state, such as the fire, the tray, the steam or the finished
// notices, starts hidden and is only linked here, not switched on. The builders need the Pechka to
// exist first, and its lists of logs and pies keep the order in which they were filled.
constexpr float kFront = -0.71f;  // the stove's front face

// The box is centred at half its height, so its base is at y 0, level with the top of the tray's
// plate; a pie placed at y 0 on the tray rests on it.
MeshBuilder pie(glm::vec4 color) {
  MeshBuilder b;
  b.box({0, 0.03f, 0}, {0.12f, 0.06f, 0.08f}, color);
  return b;
}

void logs(GameObject& root, Pechka& stove) {
  GameObject& row = child(root, "Logs", {0.0f, 0.22f, kFront - 0.02f});
  MeshBuilder log;
  log.box({0, 0, 0}, {0.11f, 0.045f, 0.05f}, kWood);
  for (int k = 0; k < 29; ++k) {
    const int r = k / 8, c = k % 8;
    GameObject& l = child(row, "Log" + std::to_string(k),
                          {-0.28f + 0.08f * float(c) + 0.04f * float(r % 2), 0.05f * float(r), 0.0f});
    paint(l, log, "StoveLog");
    stove.drova.push_back(l);
  }
}

// The light, the sound and the FireGlow all belong to the Fire object or its child, so switching
// that one object through koster governs them together. The flames stand 3 cm in front of the
// logs.
void fire(GameObject& root, Pechka& stove) {
  GameObject& f = hiddenChild(root, "Fire", {0.0f, 0.2f, kFront - 0.05f});
  MeshBuilder flames;
  for (int k = 0; k < 5; ++k)
    flames.cone({-0.24f + 0.12f * float(k), 0.0f, 0.0f}, 0.07f, 0.22f + 0.06f * float(k % 2), 6, kFlame,
                kFlameTip);
  paint(f, flames, "Flames");
  GameObject& l = child(f, "Glow", {0.0f, 0.15f, -0.3f});
  auto& light = l.add<Light>();
  light.type = LightType::Point;
  light.color = {1.0f, 0.6f, 0.25f, 1.0f};
  light.range = 6.0f;
  auto& glow = f.add<FireGlow>();
  glow.stove = stove;
  glow.glow = light;
  sound(f, "crackle", true, true);  // plays while the fire shows
  stove.koster = f;
}

void tray(GameObject& root, Pechka& stove) {
  GameObject& t = hiddenChild(root, "Tray", {0.0f, 1.02f, kFront - 0.1f});
  MeshBuilder plate;
  plate.box({0, -0.01f, 0}, {0.62f, 0.02f, 0.3f}, {0.2f, 0.2f, 0.22f, 1.0f});
  paint(t, plate, "StoveTray");
  auto& look = t.add<BakedLook>();
  look.stove = stove;
  for (int k = 0; k < 13; ++k) {
    // Six pies to a row, and the integer division k / 6 picks the row. Pie 12 starts the third: x
    // = -0.26, z = -0.08 + 0.16 = 0.08. A pie is seen only when both it and the tray are shown, as
    // each starts hidden.
    GameObject& p = hiddenChild(t, "Pie" + std::to_string(k),
                                {-0.26f + 0.1f * float(k % 6), 0.0f, -0.08f + 0.08f * float(k / 6)});
    GameObject& raw = child(p, "Raw");
    paint(raw, pie(kDough), "RawPie");
    GameObject& baked = hiddenChild(p, "Baked");
    paint(baked, pie(kBaked), "BakedPie");
    // Raw and baked looks are pushed in step with pirozhki, so one index means the same pie in all
    // three lists. The raw look is the one left on, so a pie that is shown appears as dough until
    // the looks are swapped.
    look.raw.push_back(raw);
    look.baked.push_back(baked);
    stove.pirozhki.push_back(p);
  }
  stove.podnos = t;
}

void kettle(GameObject& root, Pechka& stove) {
  GameObject& k = hiddenChild(root, "Kettle", {0.45f, 1.45f, kFront - 0.15f});
  MeshBuilder b;
  b.cylinder({0, 0, 0}, 0.12f, 0.18f, 10, kKettle);
  b.cone({0, 0.18f, 0}, 0.1f, 0.06f, 10, kKettle, kKettle);
  b.box({0.14f, 0.12f, 0}, {0.1f, 0.03f, 0.03f}, kKettle);  // spout
  paint(k, b, "StoveKettle");
  stove.chainikMesh = k;
  // A child of the root and not of the kettle, so the two can be shown separately; the steam's
  // place has to be changed by hand if the kettle moves.
  GameObject& steam = hiddenChild(root, "Steam", {0.45f, 1.75f, kFront - 0.15f});
  MeshBuilder s;
  for (int n = 0; n < 3; ++n)
    s.cone({0.05f * float(n - 1), 0.1f * float(n), 0}, 0.06f, 0.25f, 6, {0.95f, 0.97f, 1.0f, 0.5f},
           {1.0f, 1.0f, 1.0f, 0.1f});
  paint(steam, s, "Steam");
  stove.parMesh = steam;
}

// Shown when something is done; a use takes it. Level with the eye, in front of the stove.
GameObject& takeOut(GameObject& root, Pechka& stove, const char* name, bool tea, glm::vec4 color) {
  // The object's origin stays on the floor, and the rail and the usable box are both raised to
  // 1.55, so the two heights must change together. The pies' rail lies 5 cm farther out than the
  // tea's, which keeps the two from coinciding when both are shown.
  GameObject& o = hiddenChild(root, name, {0.0f, 0.0f, kFront - (tea ? 0.3f : 0.35f)});
  MeshBuilder b;
  b.box({0, 1.55f, 0}, {tea ? 0.5f : 0.7f, 0.06f, 0.06f}, color);  // a glowing rail: take it out here
  paint(o, b, name);
  usable(o, {0.9f, 0.7f, 0.1f}, {0.0f, 1.55f, 0.0f});
  auto& take = o.add<StoveTakeOut>();
  take.stove = stove;
  take.tea = tea;
  return o;
}

// A line of text on a clear panel: the panel gives it its place and nothing else.
GameObject& line(GameObject& parent, const char* name, const kit::Box& box, std::string text,
                 glm::vec4 color = glm::vec4(1.0f)) {
  GameObject& o = kit::panel(parent, name, box, glm::vec4(0.0f), kCorner, false);
  kit::label(o, "Label", std::move(text), kit::hudText(kit::kSmallestText, color));
  return o;
}

void hud(GameObject& root, Pechka& stove) {
  GameObject& c = kit::canvas(root, 0, kHud);
  GameObject& wood = kit::panel(c, "Wood", kit::at({0.0f, 0.0f}, {170.0f, 530.0f}, {300.0f, 90.0f}), kPanel,
                                kCorner, false);  // above the move stick
  kit::keyed(line(wood, "Title", kit::at({0.0f, 1.0f}, {105.0f, -22.0f}, {200.0f, 40.0f}), "Дрова"),
             "stove.wood");
  GameObject& count = kit::panel(wood, "Count", kit::at({1.0f, 1.0f}, {-40.0f, -22.0f}, {70.0f, 40.0f}),
                                 glm::vec4(0.0f), kCorner, false);
  // The field takes the label itself, not the panel round it, since the number is what changes.
  stove.txt_Drov = kit::label(count, "Label", "0", kit::hudText(30.0f));
  GameObject& barFrame = kit::panel(wood, "Bar", kit::at({0.5f, 0.0f}, {0.0f, 24.0f}, {270.0f, 30.0f}),
                                    kBarFrame, kCorner, false);
  stove.barDrov = kit::bar(barFrame, "Fill", {0.85f, 0.5f, 0.2f, 1.0f}, kEmptyBar);

  // The bake and boil bars, each with a line under it while it runs and another when it is done.
  const kit::Box under = kit::at({0.5f, 0.0f}, {0.0f, -30.0f}, {420.0f, 40.0f});
  // This bar and the boil bar sit either side of the screen's middle: centres at -230 and 230 with
  // a width of 420 leave a gap of 40 between them.
  GameObject& bake = kit::panel(c, "BakeBar", kit::at({0.5f, 1.0f}, {-230.0f, -250.0f}, {420.0f, 40.0f}),
                                kBarFrame, kCorner, false);
  stove.barPechka = kit::bar(bake, "Fill", kBaked, kEmptyBar);
  bake.setActive(false);
  stove.barPechObj = bake;
  // Both lines under a bar use the same box, so showing them together would print one over the
  // other. They are children of the bar as well, so neither can be seen while the bar is hidden.
  GameObject& baking = kit::keyed(line(bake, "Baking", under, "Пироги пекутся… · Baking…"), "stove.baking");
  baking.setActive(false);
  stove.drovTxt = baking;
  GameObject& baked =
      kit::keyed(line(bake, "Baked", under, "Пироги готовы! · Pies are ready!", {1.0f, 0.9f, 0.4f, 1.0f}),
                 "stove.baked");
  // The sound sits on the notice itself, as the crackle sits on the fire, which ties it to the
  // moment the line is shown.
  sound(baked, "baked", false, true);
  baked.setActive(false);
  stove.drovTxtComplete = baked;

  GameObject& boil = kit::panel(c, "BoilBar", kit::at({0.5f, 1.0f}, {230.0f, -250.0f}, {420.0f, 40.0f}),
                                kBarFrame, kCorner, false);
  stove.waterBar = kit::bar(boil, "Fill", {0.35f, 0.65f, 1.0f, 1.0f}, kEmptyBar);
  boil.setActive(false);
  stove.barWaterObj = boil;
  GameObject& boiling =
      kit::keyed(line(boil, "Boiling", under, "Чайник греется… · Boiling…"), "stove.boiling");
  boiling.setActive(false);
  stove.waterTxt = boiling;
  GameObject& boiled = kit::keyed(
      line(boil, "Boiled", under, "Чай готов! · Tea is ready!", {0.6f, 0.85f, 1.0f, 1.0f}), "stove.boiled");
  sound(boiled, "boil", false, true);
  boiled.setActive(false);
  stove.waterTxtComplete = boiled;

  stove.podskazka = kit::keyed(
      hint(c, "Hint", "Печке нужны дрова, пироги или чайник с водой · Firewood, pies or a filled kettle"),
      "stove.hint");
  stove.podskazka1 =
      kit::keyed(hint(c, "HintChop", "Сначала наколи дров · Chop the log first"), "stove.hint.chop");
  stove.podskazka2 =
      kit::keyed(hint(c, "HintWater", "Сначала набери воды в колодце · Fill the kettle at the well first"),
                 "stove.hint.water");
}

Template stove() {
  return {"Stove", [](GameObject& root) {
            MeshBuilder b;
            b.box({0, 0.9f, 0}, {1.6f, 1.8f, 1.4f}, kBrick);
            // The body is 1.4 deep, so its face is at z -0.7. A 0.02 thick panel centred on kFront
            // spans -0.72 to -0.70: it touches the brick and stands proud of it, so the two
            // surfaces don't flicker.
            b.box({0, 0.3f, kFront}, {0.7f, 0.45f, 0.02f}, kSoot);              // fire box
            b.box({0, 1.1f, kFront}, {0.75f, 0.4f, 0.02f}, kSoot);              // oven mouth
            b.box({0.45f, 1.42f, kFront - 0.15f}, {0.4f, 0.04f, 0.3f}, kWood);  // kettle shelf
            b.box({0, 0.95f, kFront - 0.12f}, {0.8f, 0.04f, 0.26f}, kBrick);    // tray ledge
            b.box({-0.45f, 2.3f, 0.3f}, {0.45f, 1.0f, 0.45f}, kBrick);          // chimney
            paint(root, b, "Stove");
            usable(root, {1.6f, 1.9f, 1.4f}, {0.0f, 0.95f, 0.0f});
            // Added before the builders below, which all take it by reference and fill in its
            // fields.
            auto& stove = root.add<Pechka>();
            logs(root, stove);
            fire(root, stove);
            tray(root, stove);
            kettle(root, stove);
            stove.giveTrigger = takeOut(root, stove, "TakePies", false, {1.0f, 0.8f, 0.3f, 1.0f});
            stove.giveTriggerWater = takeOut(root, stove, "TakeTea", true, {0.5f, 0.8f, 1.0f, 1.0f});
            hud(root, stove);
          }};
}

}  // namespace

// Stands outside the unnamed namespace, so code elsewhere can link to it, while stove() and the
// builders stay private to this one.
Template Stove() {
  return stove();
}

YOLKA_PREFAB(Stove, Stove);

}  // namespace yolka::prefabs

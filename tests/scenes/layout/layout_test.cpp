// Layout files: what place / set / link do, what a bad line says, and a
// designer's edit picked up by the console's load without a rebuild.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "engine/core/Reflect.h"
#include "engine/prefs/PrefStore.h"
#include "scenes/LayoutLoader.h"
#include "scenes/Scenes.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "tests/support/RunYolka.h"
#include "tests/support/TestWorld.h"

namespace yolka {

// What a layout gives a component, and what it had by the time it woke.
class Probe : public Component {
  YOLKA_COMPONENT(Probe)
 public:
  // errors_test.cpp names this field and the two references below in its own layout lines, so a
  // rename here breaks its expected messages as well.
  float speed = 1.0f;
  Ref<GameObject> target;
  Ref<Transform> seat;
  // One link line fills the whole list, in the order its targets are written.
  std::vector<Ref<GameObject>> route;
  Ref<GameObject> spare;
  // Stays at -1 until awake runs, a value no layout here sets, so a hook that never ran can't pass
  // for one that saw the default speed of 1.
  float speedAtAwake = -1.0f;

  void awake() override { speedAtAwake = speed; }
  // The strings given here are the names a layout writes after "@Probe.", and the ones a misspelt
  // field is compared with: "sped" is answered with "speed".
  void reflect(Visitor& v) override {
    Component::reflect(v);
    v.field("speed", speed);
    v.field("target", target);
    v.field("seat", seat);
    v.field("route", route);
    // Registered as optional, so leaving it empty logs nothing. The tests that count log lines
    // never link it and rely on that.
    v.optionalField("spare", spare);
  }
};

namespace {

Template probeBox() {
  return {"ProbeBox", [](GameObject& root) { root.add<Probe>(); }};
}
// Adds no component of its own: a plain object to be a parent or the target of a link.
Template mark() {
  return {"Mark", [](GameObject&) {}};
}
}  // namespace
YOLKA_PREFAB(ProbeBox, probeBox);
YOLKA_PREFAB(Mark, mark);

namespace test {
namespace {

namespace fs = std::filesystem;

// Throws with the path instead of returning null, so a layout that failed to build its probe ends
// the test with a readable message, not a crash on the next field read.
Probe& probe(TestWorld& w, const char* path) {
  GameObject* o = w.rt.findPath(path);
  if (!o || !o->get<Probe>()) throw std::runtime_error(std::string("no probe at ") + path);
  return *o->get<Probe>();
}

// Children before parents, links before what they point at: line order does not matter.
constexpr const char* kGood = R"(# a yard
link /Yard/Toilet@Probe.target /Yard/Well
link /Yard/Toilet@Probe.seat /Yard/Well
link /Yard/Toilet@Probe.route /Yard/Well /Yard
set /Yard/Toilet@Probe.speed 2.5
place ProbeBox /Yard/Toilet at 1,0,2 yaw 90 scale 2
place Mark /Yard/Well at -1,0,0
place Mark /Yard at 10,0,0
)";

TEST(Layout, PlacesSetsAndLinksWhateverTheLineOrderBeforeAnythingWakes) {
  TestWorld w;
  LogCapture log;
  EXPECT_EQ(runLayout(w.rt, kGood, "good.scene"), 0);
  // The frame runs before the log is checked, so a complaint from the first frame counts against
  // the layout too.
  w.frames(1);
  EXPECT_EQ(log.lines(), 0) << log.text();
  Probe& p = probe(w, "/Yard/Toilet");
  EXPECT_EQ(p.speed, 2.5f);
  EXPECT_EQ(p.speedAtAwake, 2.5f);  // awake ran after the set
  EXPECT_EQ(p.target.get(), w.rt.findPath("/Yard/Well"));
  EXPECT_EQ(p.seat.get(),
            &w.rt.findPath("/Yard/Well")->transform());  // an object's transform fills a Ref<Transform>
  // An assert, not an expect: the next line indexes the list and must not run on a shorter one.
  ASSERT_EQ(p.route.size(), 2u);
  EXPECT_EQ(p.route[1].get(), w.rt.findPath("/Yard"));
  const Transform& t = p.transform();
  // /Yard stands at 10,0,0 without turn or scale, so 1,0,2 inside it is 11,0,2 in the world. The
  // toilet's own yaw and scale don't move it.
  EXPECT_NEAR(glm::distance(t.position(), glm::vec3(11, 0, 2)), 0.0f, 1e-4f);  // local to /Yard
  EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(t.localScale().x, 2.0f, 1e-6f);
}

// Each bad line: one error with the file and its line, saying what is wrong and the nearest
// real name; the good lines around it still take effect.
TEST(Layout, EachBadLineLogsOneErrorWithFileLineAndNearestNameAndTheRestLoads) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Each text is searched for inside the log, so it may be just the start of a longer message. The
  // range cases are about float: 1e308 and -3.5e38 both fit a double but lie past the largest
  // float, about 3.4e38. A scale must also be above zero, and nan isn't read as a number, so it is
  // reported as a stray word.
  const Case cases[] = {
      {"set /Yard/Toiet@Probe.speed 2", "bad.scene:4: no object /Yard/Toiet (nearest: /Yard/Toilet)"},
      {"place ProbBox /Yard/Shed at 0,0,0", "bad.scene:4: no prefab ProbBox (nearest: ProbeBox)"},
      {"set /Yard/Toilet@Probe.speed fast", "bad.scene:4: set /Yard/Toilet@Probe.speed: not a value: fast"},
      {"set /Yard/Toilet@Probe.sped 2", "bad.scene:4: /Yard/Toilet@Probe has no field sped (nearest: speed)"},
      {"set /Yard/Toilet@Prbe.speed 2", "bad.scene:4: /Yard/Toilet has no component Prbe (nearest: Probe)"},
      {"link /Yard/Toilet@Probe.target /Yard/Wel",
       "bad.scene:4: link /Yard/Toilet@Probe.target: no object /Yard/Wel (nearest: /Yard/Well)"},
      {"link /Yard/Toilet@Probe.speed /Yard/Well",
       "bad.scene:4: /Yard/Toilet@Probe.speed is not a reference"},
      {"set /Yard/Toilet@Probe.speed \"fast\"",
       "bad.scene:4: set /Yard/Toilet@Probe.speed: \"fast\" does not fit"},
      {"place Mark /Yard/Shed at 0,0", "bad.scene:4: not a position: 0,0"},
      {"place Mark /Yrd/Shed at 0,0,0", "bad.scene:4: no object /Yrd (nearest: /Yard) to place Shed in"},
      {"plaec Mark /Yard/Shed at 0,0,0", "bad.scene:4: unknown command plaec (nearest: place)"},
      {"place Mark /Yard/Shed at 0,0,0 scale 1e308", "bad.scene:4: scale 1e308 is out of range"},
      {"place Mark /Yard/Shed at 0,0,0 yaw 1e308", "bad.scene:4: yaw 1e308 is out of range"},
      {"place Mark /Yard/Shed at 0,0,0 yaw -3.5e38", "bad.scene:4: yaw -3.5e38 is out of range"},
      {"place Mark /Yard/Shed at 0,0,0 scale 0", "bad.scene:4: scale 0 is out of range"},
      {"place Mark /Yard/Shed at 0,0,0 yaw 90 scale -2", "bad.scene:4: scale -2 is out of range"},
      {"place Mark /Yard/Shed at 0,0,0 scale nan", "bad.scene:4: bad words after the position: scale"},
  };
  for (const Case& c : cases) {
    TestWorld w;
    LogCapture log;
    const std::string text =
        std::string("place Mark /Yard at 0,0,0\nplace ProbeBox /Yard/Toilet at 0,0,0\n") +
        "place Mark /Yard/Well at 0,0,0\n" + c.line + "\nset /Yard/Toilet@Probe.speed 3\n" +
        "link /Yard/Toilet@Probe.target /Yard/Well\nlink /Yard/Toilet@Probe.seat /Yard/Well\n";
    EXPECT_EQ(runLayout(w.rt, text, "bad.scene"), 1) << c.line;
    EXPECT_EQ(log.lines(), 1) << c.line << "\n" << log.text();
    EXPECT_TRUE(log.contains(c.says)) << c.line << "\n" << log.text();
    EXPECT_EQ(probe(w, "/Yard/Toilet").speed, 3.0f) << c.line;
  }
}

TEST(Layout, AnEmptyRequiredReferenceIsOneLineAtItsPlaceAndAnOptionalOneIsNot) {
  TestWorld w;
  LogCapture log;
  runLayout(w.rt,
            "place Mark /Yard at 0,0,0\n\nplace ProbeBox /Yard/Toilet at 0,0,0\nlink /Yard/Toilet@Probe.seat "
            "/Yard\n",
            "refs.scene");
  EXPECT_EQ(log.lines(), 1) << log.text();
  EXPECT_TRUE(log.contains(
      "refs.scene:3: required reference /Yard/Toilet@Probe.target is empty; link it in the layout"))
      << log.text();
  EXPECT_NE(w.rt.findPath("/Yard/Toilet"), nullptr);  // the scene still loads
}

// ---------------------------------------------------------------- files

std::string readFile(const fs::path& p) {
  // A file that can't be opened gives an empty string, not an error; the caller notices when the
  // text it looks for isn't found.
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The process id in the name keeps test processes running side by side apart. Tests within one
// process share the path, so each must remove the folder before the next one starts.
struct TempLayouts {
  fs::path dir = fs::temp_directory_path() / ("yolka-layouts-" + std::to_string(::getpid()));
  // Only makes the folder. A test that wants layouts read from it calls setLayoutDirectory itself
  // or passes --layouts.
  TempLayouts() { fs::create_directories(dir); }
  ~TempLayouts() {
    // Undone before the folder is deleted, so the loader isn't left pointing at a path that no
    // longer exists.
    setLayoutDirectory({});
    fs::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line reads it. Writing the same name again replaces the old contents.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST(Layout, LoadInTheConsoleRereadsAnEditedSandboxWithoutARebuild) {
  // Read before the layout folder is redirected below, so this is the real sandbox and not the
  // copy.
  const std::string original = readFile(layoutPath("sandbox.scene"));
  const std::string from = "place Lantern /Props/Lantern at 2,1,5";
  // Must stop the test here: with the line gone, the replace further down would be given npos as
  // its position and throw.
  ASSERT_NE(original.find(from), std::string::npos)
      << "the sandbox layout no longer places its lantern there";
  TempLayouts copy;
  copy.write("sandbox.scene", original);
  setLayoutDirectory(copy.dir);

  TestWorld w;
  MemoryPrefStore prefs;
  Console console(w.rt, prefs);
  registerScenes(w.rt.scenes());
  std::ostringstream out, err;
  ASSERT_EQ(console.execute("load sandbox", out, err), Console::Status::Ok) << err.str();
  EXPECT_EQ(w.rt.findPath("/Props/Lantern")->transform().position(), glm::vec3(2, 1, 5));

  std::string edited = original;
  edited.replace(edited.find(from), from.size(), "place Lantern /Props/Lantern at -7,1,12");
  copy.write("sandbox.scene", edited);
  // Same console and same runtime as the first load, so the lantern can only move if the file is
  // read again.
  ASSERT_EQ(console.execute("load sandbox", out, err), Console::Status::Ok) << err.str();
  EXPECT_EQ(w.rt.findPath("/Props/Lantern")->transform().position(), glm::vec3(-7, 1, 12));
}

// Appends to output and doesn't clear it, so a caller that runs twice with one string has to empty
// it in between.
int yolka(const std::string& args, std::string& output) {
  const RunResult r = runYolka(args);
  output += r.out;
  return r.code;
}

TEST(Layout, ALayoutPathThatIsAFolderIsAnErrorAndFailsAStrictRun) {
  TempLayouts odd;
  fs::create_directory(odd.dir / "sandbox.scene");
  {
    TestWorld w;
    LogCapture log;
    // The folder in place of a file counts as one bad line and logs one error; the strict run
    // below turns the same error into exit code 1.
    EXPECT_EQ(loadLayout(w.rt, odd.dir / "sandbox.scene"), 1);
    EXPECT_EQ(log.lines(), 1) << log.text();
    EXPECT_TRUE(log.contains("is a folder, not a layout file")) << log.text();
  }
  std::string out;
  const std::string args =
      "--headless --scene sandbox --prefs :memory: --frames 1 --layouts " + odd.dir.string();
  EXPECT_EQ(yolka(args + " --strict", out), 1) << out;
  EXPECT_NE(out.find("is a folder"), std::string::npos) << out;
}

TEST(Layout, TheNearestNameHintSkipsNamesTooLongOrTooFarToCompare) {
  std::vector<std::string> names;
  for (int k = 0; k < 300; ++k) names.push_back("/Village/House" + std::to_string(k));
  names.push_back(std::string(100000, 'h'));
  // Two swapped letters: House12 is two substitutions away, while neighbours such as House1 or
  // House112 need a further edit.
  EXPECT_EQ(nearestName("/Village/Huose12", names), "/Village/House12");
  EXPECT_EQ(nearestName(std::string(10 << 20, 'x'), names), "");  // a 10 MB name: no hint, at once
  // One character away from the last name in the list, yet no hint: the length limit wins over
  // closeness.
  EXPECT_EQ(nearestName(std::string(100000, 'h') + "!", names), "");
  // 35 characters against at most 17 in the House names, so at least 18 edits before any letter is
  // compared.
  EXPECT_EQ(nearestName("/Village/House12/Attic/Window/Frame", names), "");  // its length alone is too far
}

// One layout with each kind of mistake: the scene loads and the run goes on, and --strict fails it.
TEST(Layout, ABadLayoutLoadsButFailsAStrictRun) {
  TempLayouts bad;
  bad.write("sandbox.scene",
            "place Clock /Clock at 0,0,0\n"
            "place Bumko /Bumko at 0,0,30\n"
            "set /Clok@FrameCounter.frames 3\n"
            "place Bumkoo /Other at 0,0,0\n"
            "set /Clock@Ticker.period soon\n"
            "set /Clock@Ticker.ticks 40\n");
  bad.write("check.txt", "frames 3\nexpect /Clock@Ticker.ticks == 40\n");  // the good lines took effect
  const std::string args = "--headless --scene sandbox --prefs :memory: --layouts " + bad.dir.string() +
                           " --script " + (bad.dir / "check.txt").string();
  std::string out;
  const int lenient = yolka(args, out);
  // Zero means two things: the script's expect passed, and layout errors alone don't fail a run
  // without --strict.
  EXPECT_EQ(lenient, 0) << out;
  for (const char* line : {"sandbox.scene:3: no object /Clok (nearest: /Clock)",
                           "sandbox.scene:4: no prefab Bumkoo (nearest: Bumko)",
                           "sandbox.scene:5: set /Clock@Ticker.period: not a value: soon",
                           "sandbox.scene:2: required reference /Bumko@AI.toilet is empty"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  out.clear();
  EXPECT_EQ(yolka(args + " --strict", out), 1) << out;
}

}  // namespace
}  // namespace test
}  // namespace yolka

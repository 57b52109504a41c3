/*
 * Drives the console's text commands against a small live world and checks the returned status,
 * the printed text and the effect on the objects. The fixture builds a Panel under /UI and a
 * Target at the root, points the first at the second, and gives the console a stepper so that
 * waiting advances the test world. Single commands go through run, which empties both streams
 * first, so they hold only the latest line's text. Whole scripts go through runScript with streams
 * of their own. Fields and operations are addressed by the names given in reflect, so those names
 * and the command strings must change together.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "app/Console.h"
#include "engine/core/Reflect.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// Not a component, but it has its own reflect, so a path can go one level down (@Panel.bar.fill)
// and a dump nests it as an object.
struct Bar {
  float fill = 1.0f;
  void reflect(Visitor& v) { v.field("fill", fill); }
};

class Target : public Component {
  YOLKA_COMPONENT(Target)
 public:
  int hp = 3;
  void reflect(Visitor& v) override { v.field("hp", hp); }
};

// Holds one member of each kind the commands must handle: number, flag, non-ASCII text, vector,
// nested struct, reference and list. The tests quote these starting values in their expected
// texts, so changing one here means changing it there.
class Panel : public Component {
  YOLKA_COMPONENT(Panel)
 public:
  float speed = 2.5f;
  bool open = false;
  std::string title = "Ёлка";
  glm::vec3 offset{0.0f};
  Bar bar;
  Ref<Target> target;
  std::vector<int> counts{4, 5, 6};
  int added = 0;
  std::string lastWord;
  Ref<Target> missing;  // never assigned

  void add(int n) { added += n; }
  void hitMissing() { missing->hp = 0; }  // throws: the reference is empty
  // The float is not used by the body; it gives the argument conversion something to accept (1.5)
  // or refuse (1e300).
  void say(std::string w, float) { lastWord = std::move(w); }
  void reflect(Visitor& v) override {
    // The base fields must come first: the dump test expects enabled ahead of speed.
    Component::reflect(v);
    v.field("speed", speed);
    v.field("open", open);
    v.field("title", title);
    v.field("offset", offset);
    v.field("bar", bar);
    v.field("target", target);
    v.field("counts", counts);
    v.op("add", this, &Panel::add);
    v.op("hitMissing", this, &Panel::hitMissing);
    // The return type is spelled out because a body that only throws would be deduced as void.
    v.readOnly("broken", []() -> Value { throw std::runtime_error("the gauge fell off"); });
    v.op("say", this, &Panel::say);
  }
};

// The world is declared before the console because the console is built from its runtime and
// preferences, and members are destroyed in reverse order.
struct ConsoleTest : ::testing::Test {
  TestWorld w;
  Console console{w.rt, w.prefs};
  Panel* panel = nullptr;
  Target* target = nullptr;
  std::ostringstream out, err;

  void SetUp() override {
    GameObject& ui = w.rt.createObject("UI");
    GameObject& p = w.rt.createObject("Panel", &ui.transform());
    p.setTag("hud");
    panel = &p.add<Panel>();
    GameObject& t = w.rt.createObject("Target");
    // With the Panel left at its default position, 3 and 4 give a distance of 5, which the script
    // test expects.
    t.transform().setPosition({3, 4, 0});
    target = &t.add<Target>();
    panel->target = *target;
    console.setStepper([this](int n) { w.frames(n); }, w.dt);
  }

  Console::Status run(std::string_view line) {
    out.str("");
    err.str("");
    return console.execute(line, out, err);
  }
  std::string get(std::string_view field) {
    // An ASSERT cannot stand here, as it returns void from a function that must return a string.
    // After a failure the test goes on with whatever was printed.
    EXPECT_EQ(run("get " + std::string(field)), Console::Status::Ok) << err.str();
    return out.str();
  }
};

// An object is named by its path or by # and a tag, optionally followed by @ and a component type;
// @ and a type alone also work. The reply repeats the target as it was typed.
TEST_F(ConsoleTest, GetsFieldsThroughEveryKindOfTarget) {
  EXPECT_EQ(get("/UI/Panel@Panel.speed"), "/UI/Panel@Panel.speed = 2.5\n");
  EXPECT_EQ(get("#hud@Panel.open"), "#hud@Panel.open = false\n");
  EXPECT_EQ(get("@Panel.title"), "@Panel.title = \"Ёлка\"\n");
  EXPECT_EQ(get("@Panel.bar.fill"), "@Panel.bar.fill = 1\n");
  EXPECT_EQ(get("@Panel.target.hp"), "@Panel.target.hp = 3\n");  // follows the handle
  EXPECT_EQ(get("@Panel.target"), "@Panel.target = /Target@Target\n");
  EXPECT_EQ(get("@Panel.counts.1"), "@Panel.counts.1 = 5\n");
  EXPECT_EQ(get("/Target.position"), "/Target.position = 3,4,0\n");  // the object's components, in order
  EXPECT_EQ(get("/UI/Panel.tag"), "/UI/Panel.tag = \"hud\"\n");
}

TEST_F(ConsoleTest, SetWritesValuesThatGetPrintsBack) {
  const std::pair<const char*, const char*> cases[] = {
      {"@Panel.speed", "0.1"},       {"@Panel.open", "true"},     {"@Panel.title", "\"снег идёт\""},
      {"@Panel.offset", "1,-2,3.5"}, {"@Panel.bar.fill", "0.25"}, {"@Panel.counts.2", "9"},
      {"/Target.position", "0,0,7"}, {"@Panel.target.hp", "-1"},
  };
  // Each value is spelled just as get prints it, so one text serves as both input and expected
  // output.
  for (auto [field, value] : cases) {
    ASSERT_EQ(run(std::string("set ") + field + " " + value), Console::Status::Ok)
        << field << ": " << err.str();
    EXPECT_EQ(get(field), std::string(field) + " = " + value + "\n");
  }
  // This has to follow the loop, whose last row writes hp through the reference that is emptied
  // here.
  EXPECT_EQ(run("set @Panel.target null"), Console::Status::Ok);
  EXPECT_FALSE(panel->target);
  EXPECT_EQ(run("set @Panel.target /Target@Target"), Console::Status::Ok) << err.str();
  // Compares addresses, so the text must have been resolved to the very same component.
  EXPECT_EQ(panel->target.get(), target);
}

TEST_F(ConsoleTest, CallsBoundOperationsWithArguments) {
  EXPECT_EQ(run("call @Panel.add 4"), Console::Status::Ok) << err.str();
  EXPECT_EQ(run("call /UI/Panel@Panel.add -1"), Console::Status::Ok);
  // 4 and -1 add up to 3 only if both ways of naming the Panel reach the same one.
  EXPECT_EQ(panel->added, 3);
  EXPECT_EQ(run("call @Panel.say \"ho ho\" 1.5"), Console::Status::Ok) << err.str();
  EXPECT_EQ(panel->lastWord, "ho ho");
}

TEST_F(ConsoleTest, BadLinesAreRefusedWithAReason) {
  // 2147483648 is 2^31, one more than a signed 32-bit integer holds. 4294967296 is 2^32, which
  // would become layer 0 if cut to 32 bits. 1e300 fits a double but not a float.
  const std::pair<const char*, const char*> cases[] = {
      {"fly away", "unknown command 'fly'"},
      {"get", "get takes one TARGET.FIELD"},
      {"get Panel.speed", "a target starts with"},
      {"get /Nobody.x", "no object at /Nobody"},
      {"get #ghosts.x", "no active object tagged ghosts"},
      {"get @Nothing.x", "no component of type Nothing"},
      {"get /UI/Panel@Nothing.x", "/UI/Panel has no Nothing"},
      {"get @Panel.nothing", "has no field nothing"},
      {"get @Panel", "expected TARGET.FIELD"},
      {"get @Panel.counts.7", "outside"},
      {"get @Panel.add", "is not a value"},
      {"set @Panel.speed fast", "not a value: fast"},
      {"set @Panel.speed \"fast\"", "does not fit"},
      {"set @Panel.offset 1,2", "does not fit"},
      {"set @Panel.title \"open", "unterminated string"},
      {"set @Panel.target /UI", "does not fit"},
      {"call @Panel.add", "takes 1 argument(s), got 0"},
      {"call @Panel.add \"x\"", "do not fit"},
      {"call @Panel.speed 1", "is not an operation"},
      {"wait soon", "not a number of seconds"},
      {"frames -3", "not a frame count"},
      {"timescale -1", "0 or more"},
      {"expect @Panel.speed ~ 1", "unknown operator"},
      {"expect @Panel.title < 3", "cannot compare"},
      {"prefs set int sl 2.5", "not a 32-bit integer"},
      {"prefs set bool sl 1", "int, float or string"},
      {"prefs frob", "bad prefs command"},
      {"load nowhere", "no such scene"},
      // Numbers too big for what they feed are refused, never cut or turned into inf.
      {"wait 1e12", "longer than the longest wait"},
      {"wait 2147483648", "longer than the longest wait"},
      {"wait 1e308", "longer than the longest wait"},
      {"timescale 1e300", "0 or more"},
      {"set @Panel.speed 1e300", "does not fit"},
      {"set @Panel.offset 1e300,0,0", "not a value"},
      {"set @Panel.counts.0 99999999999", "does not fit"},
      {"set /Target.layer 4294967296", "does not fit"},
      {"call @Panel.add 99999999999", "do not fit"},
      {"call @Panel.say \"x\" 1e300", "do not fit"},
      {"prefs set float zhazhda 1e300", "not a 32-bit float"},
      // A getter that throws refuses the line instead of ending the process.
      {"get @Panel.broken", "get failed: the gauge fell off"},
  };
  for (auto [line, reason] : cases) {
    EXPECT_EQ(run(line), Console::Status::Error) << line;
    // The reason is only a fragment, so the wording around it may change freely.
    EXPECT_NE(err.str().find(reason), std::string::npos) << line << " -> " << err.str();
  }
}

TEST_F(ConsoleTest, ACallThatThrowsIsLoggedLikeAButtonsAndTheScriptGoesOn) {
  // Has to exist before the script runs, since the fault shows up in the log and not in the
  // status. A getter that throws is treated differently: it makes the line an error.
  LogCapture log;
  std::istringstream script("call @Panel.hitMissing\ncall @Panel.add 2\n");
  std::ostringstream o, e;
  EXPECT_EQ(console.runScript(script, o, e), Console::Status::Ok) << e.str();
  EXPECT_EQ(panel->added, 2);
  EXPECT_TRUE(log.contains("Panel on /UI/Panel")) << log.text();
  EXPECT_TRUE(log.contains("@Panel.hitMissing")) << log.text();
}

TEST_F(ConsoleTest, TheLargestFloatsRoundTripThroughGetAndSet) {
  // The first two are the largest finite floats, where a printed form rounded outward could no
  // longer be read back. 1e-45 rounds to the smallest float above zero.
  for (const char* value : {"3.4028235e+38", "-3.4028235e+38", "1e-45"}) {
    ASSERT_EQ(run(std::string("set @Panel.speed ") + value), Console::Status::Ok)
        << value << ": " << err.str();
    // Cuts off the "@Panel.speed = " prefix; the next statement drops the newline, leaving the
    // bare number to feed back.
    const std::string printed = get("@Panel.speed").substr(std::string("@Panel.speed = ").size());
    EXPECT_EQ(run("set @Panel.speed " + printed.substr(0, printed.size() - 1)), Console::Status::Ok)
        << printed;
  }
  EXPECT_EQ(run("set @Panel.offset 3.4028235e+38,0,-3.4028235e+38"), Console::Status::Ok) << err.str();
  EXPECT_EQ(get("@Panel.offset"), "@Panel.offset = 3.4028235e+38,0,-3.4028235e+38\n");
}

TEST_F(ConsoleTest, ExpectReportsWithoutStoppingAScript) {
  std::istringstream script(
      "# a comment line\n"
      "expect @Panel.speed == 2.5\n"
      "expect @Panel.speed > 3   # not so\n"
      "expect distance /Target /UI/Panel == 5\n"
      "set @Panel.open true\n");
  std::ostringstream o, e;
  // The failed expectation decides the final status even though the lines after it succeed.
  EXPECT_EQ(console.runScript(script, o, e), Console::Status::ExpectFailed);
  EXPECT_TRUE(panel->open);  // ran on after the failed expectation
  EXPECT_NE(e.str().find("line 3: expect failed"), std::string::npos) << e.str();
  EXPECT_NE(o.str().find("expect distance /Target /UI/Panel == 5: ok (5)"), std::string::npos) << o.str();

  // An unknown command, unlike a failed expectation, ends the script: speed keeps the 1 of the
  // first line and never gets the 2 of the third.
  std::istringstream bad("set @Panel.speed 1\nbogus\nset @Panel.speed 2\n");
  EXPECT_EQ(console.runScript(bad, o, e), Console::Status::Error);
  EXPECT_EQ(panel->speed, 1.0f);  // stopped at the bad line
}

TEST_F(ConsoleTest, WaitStepsGameTimeAndPrefsCommandsReachTheStore) {
  EXPECT_EQ(run("wait 0.5"), Console::Status::Ok);
  // 30 frames for half a second means steps of 1/60 s.
  EXPECT_EQ(w.rt.time().frameCount, 30u);
  EXPECT_EQ(run("timescale 0"), Console::Status::Ok);
  EXPECT_EQ(w.rt.timeScale(), 0.0f);

  EXPECT_EQ(run("prefs set int sl 3"), Console::Status::Ok);
  EXPECT_EQ(run("prefs set float zhazhda 0.4"), Console::Status::Ok);
  EXPECT_EQ(run("prefs set string Language \"English\""), Console::Status::Ok);
  // The fallback 2 differs from the stored 3, so a value that was never stored cannot pass.
  EXPECT_EQ(w.prefs.getInt("sl", 2), 3);
  EXPECT_EQ(w.prefs.getFloat("zhazhda"), 0.4f);
  EXPECT_EQ(w.prefs.getString("Language"), "English");
  run("prefs get zhazhda");
  EXPECT_EQ(out.str(), "zhazhda = 0.4\n");
  run("prefs has Language");
  EXPECT_EQ(out.str(), "Language is set\n");
  EXPECT_EQ(run("prefs clear"), Console::Status::Ok);
  // After the clear, a missing key prints null.
  run("prefs get sl");
  EXPECT_EQ(out.str(), "sl = null\n");
}

TEST_F(ConsoleTest, ListsAndDumpsTheHierarchy) {
  // Switched off so that both outputs have something to show: "(off)" in ls and enabled as false
  // in dump.
  panel->setEnabled(false);
  run("ls");
  // The match spans two lines, so the child must directly follow its parent, indented by two
  // spaces.
  EXPECT_NE(out.str().find("/UI [Transform]\n  /UI/Panel [Transform, Panel (off)]\n"), std::string::npos)
      << out.str();
  run("dump /UI/Panel");
  EXPECT_NE(out.str().find("\"type\":\"Panel\",\"fields\":{\"enabled\":false,\"speed\":2.5"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("\"bar\":{\"fill\":1}"), std::string::npos);
  EXPECT_NE(out.str().find("\"counts\":[4,5,6]"), std::string::npos);
  EXPECT_NE(out.str().find("\"target\":\"/Target@Target\""), std::string::npos);
}

}  // namespace
}  // namespace yolka::test

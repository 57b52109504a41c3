/*
 * Exercises scene switching: a scene is registered as a build index, a name and a builder
 * function, and a switch destroys the old objects before the new ones are used. The fixture
 * registers three scenes and writes down each change of active scene as "from>to". load only makes
 * the request and the switch comes as the frame ends, so tests step a frame before they look,
 * while loadNow has already switched when it returns.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

class Keeper : public Component {
  YOLKA_COMPONENT(Keeper)
 public:
  int destroyed = 0;
  void onDestroy() override { ++destroyed; }
};

struct SceneTest : ::testing::Test {
  TestWorld w;
  std::vector<std::string> changes;

  void SetUp() override {
    w.rt.scenes().add(0, "menu", [](Runtime& rt) { rt.createObject("MenuRoot"); });
    w.rt.scenes().add(2, "survival", [](Runtime& rt) {
      GameObject& root = rt.createObject("SurvivalRoot");
      rt.createObject("Child", &root.transform());
    });
    w.rt.scenes().add(-1, "sandbox", [](Runtime& rt) { rt.createObject("SandboxRoot"); });
    // Before the first load the active scene has an empty name, so that entry reads ">menu".
    w.rt.scenes().activeSceneChanged.connect(
        [this](const Scene& from, const Scene& to) { changes.push_back(from.name + ">" + to.name); });
  }
};

TEST_F(SceneTest, LoadsAtTheEndOfTheFrameByIndexOrName) {
  ASSERT_TRUE(w.rt.scenes().loadNow(0));
  EXPECT_EQ(w.rt.scenes().active().name, "menu");
  EXPECT_EQ(w.rt.scenes().active().buildIndex, 0);

  ASSERT_TRUE(w.rt.scenes().load(2));
  EXPECT_NE(w.rt.findPath("/MenuRoot"), nullptr);  // nothing changes until the frame ends
  w.frames(1);
  EXPECT_EQ(w.rt.findPath("/MenuRoot"), nullptr);
  EXPECT_NE(w.rt.findPath("/SurvivalRoot/Child"), nullptr);

  ASSERT_TRUE(w.rt.scenes().load("sandbox"));
  w.frames(1);
  EXPECT_EQ(w.rt.scenes().active().buildIndex, -1);
  EXPECT_EQ(changes, (std::vector<std::string>{">menu", "menu>survival", "survival>sandbox"}));
}

TEST_F(SceneTest, PersistentObjectsSurviveAndOthersAreDestroyedProperly) {
  ASSERT_TRUE(w.rt.scenes().loadNow(0));
  GameObject& service = w.rt.createObject("Service");
  Keeper& kept = service.add<Keeper>();
  GameObject& child = w.rt.createObject("Inner", &service.transform());
  // The mark is put on Inner, yet Service must survive with it, or the path /Service/Inner would
  // be gone after the switch.
  w.rt.dontDestroyOnLoad(child);  // marks its root
  Keeper& lost = w.rt.createObject("Temp").add<Keeper>();
  Ref<Keeper> lostRef = lost;
  int lostDestroyed = 0;
  struct Watch : Component {
    YOLKA_LOCAL_COMPONENT(Watch)
   public:
    int* counter = nullptr;
    void onDestroy() override { ++*counter; }
  };
  // A counter inside Temp's own component would die with it, so Watch counts into a local that
  // outlives the object.
  w.rt.findPath("/Temp")->add<Watch>().counter = &lostDestroyed;

  ASSERT_TRUE(w.rt.scenes().load(2));
  w.frames(1);
  EXPECT_NE(w.rt.findPath("/Service/Inner"), nullptr);
  EXPECT_EQ(kept.destroyed, 0);
  EXPECT_FALSE(lostRef);
  EXPECT_EQ(lostDestroyed, 1);

  // Reloading the active scene by name builds it afresh.
  ASSERT_TRUE(w.rt.scenes().load(w.rt.scenes().active().name));
  w.frames(1);
  std::vector<GameObject*> roots;
  w.rt.rootObjects(roots);
  EXPECT_EQ(roots.size(), 2u);  // Service and a new SurvivalRoot
}

TEST_F(SceneTest, AnUnknownSceneIsRefusedWithALogLine) {
  ASSERT_TRUE(w.rt.scenes().loadNow(0));
  LogCapture log;
  EXPECT_FALSE(w.rt.scenes().load(7));
  EXPECT_FALSE(w.rt.scenes().load("nowhere"));
  w.frames(1);
  EXPECT_EQ(w.rt.scenes().active().name, "menu");
  // Each refused load writes one line, and the active scene stays as it was.
  EXPECT_EQ(log.lines(), 2);
  EXPECT_TRUE(log.contains("no scene named 'nowhere'"));
}

TEST_F(SceneTest, ABuilderThatThrowsLeavesAWorkingScene) {
  w.rt.scenes().add(3, "broken", [](Runtime& rt) {
    rt.createObject("Half");
    throw std::runtime_error("bad data");
  });
  LogCapture log;
  // True here means the scene was found and entered, not that its builder finished: Half was made
  // before the throw and stays.
  ASSERT_TRUE(w.rt.scenes().loadNow(3));
  EXPECT_TRUE(log.contains("scene 'broken': build stopped: bad data"));
  EXPECT_NE(w.rt.findPath("/Half"), nullptr);
  w.frames(2);
}

}  // namespace
}  // namespace yolka::test

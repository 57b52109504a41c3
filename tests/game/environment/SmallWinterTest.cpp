// The small winter helpers: the music mix, the weather guard, the wardrobe, tree
// extraction and the chunk lightmap binding.

#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Runtime.h"
#include "game/environment/ChunkLightmapBinding.h"
#include "game/environment/ExtractTrees.h"
#include "game/environment/WinterMusicMix.h"
#include "game/environment/WinterWardrobeVisibility.h"
#include "game/environment/WinterWeatherGuard.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

// Does whatever a test asks in the frame's update, as another component would.
class Meddler : public Component {
  YOLKA_COMPONENT(Meddler)
 public:
  // May stay empty: calling an empty std::function throws, so update() checks it first.
  std::function<void()> onUpdate;
  void update() override {
    if (onUpdate) onUpdate();
  }
};

// Three silent sources of 60, 30 and 10 seconds. The lengths matter, because the tests compare
// playback positions with the ends of the clips.
struct MusicTest : ::testing::Test {
  TestWorld world;
  Runtime& rt = world.rt;
  AudioSource* cutscene = nullptr;
  AudioSource* gameplay = nullptr;
  AudioSource* boat = nullptr;

  MusicTest() {
    rt.emplaceModule<AudioSystem>(rt, std::make_unique<NullAudioBackend>());
    cutscene = &source("Cutscene", 60.0f);
    gameplay = &source("Gameplay", 30.0f);
    boat = &source("Boat", 10.0f);
  }
  AudioSource& source(const char* name, float seconds) {
    AudioSource& a = rt.createObject(name).add<AudioSource>();
    a.clip = AudioClip::silence(name, seconds, 1000);
    return a;
  }
  // Without the cutscene source, gameplay music owns the mix from the first frame, which the boat
  // tests rely on.
  WinterMusicMix& mix(bool withCutscene = true) {
    Runtime::BuildScope scope(rt);
    WinterMusicMix& m = rt.createObject("Music").add<WinterMusicMix>();
    if (withCutscene) m.mainCutsceneMusic = cutscene;
    m.gameplayMusic = gameplay;
    // The empty first entry checks that a missing source is skipped and the boat after it is still
    // noticed.
    m.boatMusic = {Ref<AudioSource>(), Ref<AudioSource>(boat)};
    return m;
  }
};

TEST_F(MusicTest, GameplayTakesOverFromTheCutsceneAtItsPosition) {
  // The handover happens at 42.5 seconds, which the default clip of 30 seconds could not hold.
  gameplay->clip = AudioClip::silence("Gameplay", 120.0f, 1000);
  WinterMusicMix& m = mix();
  world.seconds(42.5);
  EXPECT_TRUE(cutscene->isPlaying());
  EXPECT_FALSE(gameplay->isPlaying());
  // Deactivating the object ends the cutscene's ownership; the mix notices on the next frame and
  // starts gameplay at the shared song time.
  cutscene->gameObject().setActive(false);
  world.frames(1);
  EXPECT_EQ(m.owner.get(), gameplay);
  EXPECT_TRUE(gameplay->isPlaying());
  EXPECT_NEAR(gameplay->time(), 42.5f, 0.05f);
}

TEST_F(MusicTest, ASongTimeBeyondTheClipStartsJustBeforeItsEnd) {
  WinterMusicMix& m = mix(false);
  // One second past the 30-second clip. The start is pulled back to 0.05 before the end, 30 - 0.05
  // = 29.95.
  m.songTime = 31.0f;
  world.frames(1);
  EXPECT_TRUE(gameplay->isPlaying());
  EXPECT_NEAR(gameplay->time(), 29.95f, 0.02f);
}

TEST_F(MusicTest, BoatMusicPausesTheOwnerAndItResumesWhereItPaused) {
  WinterMusicMix& m = mix(false);
  world.seconds(5.0);
  // Started from outside, as the game would do it; the mix finds out by looking at the source
  // during the next frame.
  boat->play();
  world.frames(1);
  EXPECT_TRUE(m.pausedForBoat);
  EXPECT_TRUE(gameplay->isPaused());
  const float at = gameplay->time();
  EXPECT_NEAR(at, 5.0f, 0.05f);
  world.seconds(3.0);
  // Three seconds pass without the position moving, so the owner is truly paused and not just
  // silent.
  EXPECT_NEAR(gameplay->time(), at, 1e-4f);
  boat->stop();
  world.frames(1);
  EXPECT_FALSE(m.pausedForBoat);
  EXPECT_TRUE(gameplay->isPlaying());
  EXPECT_NEAR(gameplay->time(), at, 0.05f);
}

TEST_F(MusicTest, AnOwnerThatStoppedUnderTheBoatMusicWaitsAndThenPlaysAgain) {
  WinterMusicMix& m = mix(false);
  world.frames(1);
  boat->play();
  world.frames(1);
  ASSERT_TRUE(m.pausedForBoat);
  // The owner is now stopped and no longer paused. It must not restart while the boat plays, and
  // afterwards it has to be played again, not merely resumed.
  gameplay->stop();  // as if it had reached its end
  world.seconds(1.0);
  EXPECT_FALSE(gameplay->isPlaying());
  boat->stop();
  world.frames(1);
  EXPECT_TRUE(gameplay->isPlaying());
  EXPECT_FALSE(m.pausedForBoat);
}

TEST(WeatherGuard, RainAndStormStayOffWhateverElseSwitchesOn) {
  TestWorld world;
  Runtime& rt = world.rt;
  rt.emplaceModule<AudioSystem>(rt, std::make_unique<NullAudioBackend>());
  GameObject& rain = rt.createObject("Rain");
  AudioSource& storm = rt.createObject("Storm").add<AudioSource>();
  storm.clip = AudioClip::silence("thunder", 5.0f, 1000);
  // Already playing before the guard exists, so the guard must silence it on start-up and not only
  // prevent later starts.
  storm.play();
  Meddler& other = rt.createObject("Meddler").add<Meddler>();
  WinterWeatherGuard* guard = nullptr;
  {
    Runtime::BuildScope scope(rt);
    guard = &rt.createObject("Guard").add<WinterWeatherGuard>();
    // Both lists contain an empty reference, which must not keep the guard from handling the real
    // entries.
    guard->rainAndThunderRoots = {Ref<GameObject>(rain), Ref<GameObject>()};
    guard->stormAudio = {Ref<AudioSource>(), Ref<AudioSource>(storm)};
  }
  // No frame has run yet: the guard already acts when the build scope closes.
  EXPECT_FALSE(rain.activeSelf());
  EXPECT_FALSE(storm.isPlaying());
  EXPECT_TRUE(storm.mute);
  // Switches everything back on during update. The checks after a single frame pass only if the
  // guard acts later in that same frame.
  other.onUpdate = [&] {
    rain.setActive(true);
    storm.mute = false;
    storm.play();
  };
  world.frames(1);
  EXPECT_FALSE(rain.activeSelf());
  EXPECT_FALSE(storm.isPlaying());
  EXPECT_TRUE(storm.mute);
}

TEST(WardrobeVisibility, FollowsItsSourceInTheSameFrame) {
  TestWorld world;
  Runtime& rt = world.rt;
  SkinnedMeshRenderer& body = rt.createObject("Body").add<SkinnedMeshRenderer>();
  GameObject& coat = rt.createObject("Coat");
  SkinnedMeshRenderer& coatMesh = coat.add<SkinnedMeshRenderer>();
  {
    Runtime::BuildScope scope(rt);
    coat.add<WinterWardrobeVisibility>().source = body;
  }
  Meddler& other = rt.createObject("Meddler").add<Meddler>();
  // The source changes during update, so the coat has to copy its state after the updates, or it
  // would lag one frame behind the body.
  other.onUpdate = [&] {
    body.setEnabled(false);
    body.forceRenderingOff = true;
    body.gameObject().setLayer(7);
    body.renderingLayerMask = 0x12;
  };
  world.frames(1);
  EXPECT_FALSE(coatMesh.enabled());
  EXPECT_TRUE(coatMesh.forceRenderingOff);
  EXPECT_EQ(coat.layer(), 7);
  EXPECT_EQ(coatMesh.renderingLayerMask, 0x12u);
}

struct ExtractTreesTest : ::testing::Test {
  TestWorld world;
  Runtime& rt = world.rt;
  Terrain* terrain = nullptr;

  ExtractTreesTest() {
    GameObject& t = rt.createObject("Terrain");
    t.transform().setPosition({-50, 2, -50});
    terrain = &t.add<Terrain>();
    auto data = std::make_shared<TerrainData>();
    data->setSize({100, 10, 200});
    // Building the template sets a scale of 5, so the test can see that the tree's own scale
    // replaces it.
    Template fir{"Fir", [](GameObject& root) { root.transform().setLocalScale({5, 5, 5}); }};
    data->setTreePrototypes({TreePrototype{fir}, TreePrototype{Template{}}});
    std::vector<TreeInstance> trees;
    // The first 20 trees use prototype 1, whose template is empty, and the other 480 use the fir.
    for (int i = 0; i < 500; ++i)
      trees.push_back(TreeInstance{{0.5f, 0.1f, 0.25f}, 1.2f, 0.8f, 1.0f, i < 20 ? 1 : 0});
    data->setTreeInstances(trees);
    terrain->terrainData = data;
  }
  // Objects already marked for destruction may still be listed, so they are left out of the count.
  int firs() const {
    int n = 0;
    for (auto& o : rt.objects())
      if (o->name() == "Fir" && !o->destroying()) ++n;
    return n;
  }
};

TEST_F(ExtractTreesTest, OneObjectPerTreeWithATemplateAndTheReport) {
  LogCapture log;
  rt.createObject("Extractor").add<ExtractTrees>();  // no terrain set: the active one
  world.frames(1);
  EXPECT_EQ(firs(), 480);
  // The report counts all 500 trees on the terrain, including the 20 for which no object could be
  // made.
  EXPECT_TRUE(log.contains("Готово! Извлечено деревьев: 500"));
  EXPECT_EQ(terrain->terrainData->treeInstanceCount(), 500);  // kept
  GameObject* fir = nullptr;
  for (auto& o : rt.objects())
    if (o->name() == "Fir") fir = o.get();
  ASSERT_NE(fir, nullptr);
  // The width scale 1.2 applies to both x and z, the height scale 0.8 to y.
  EXPECT_EQ(fir->transform().localScale(), glm::vec3(1.2f, 0.8f, 1.2f));
  const glm::vec3 p = fir->transform().position();
  // Tree positions are fractions of the terrain size: x is 0.5 * 100 - 50 = 0, y is 0.1 * 10 + 2 =
  // 3, z is 0.25 * 200 - 50 = 0.
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  EXPECT_NEAR(p.y, 3.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  EXPECT_NEAR(glm::eulerAngles(fir->transform().rotation()).y, 1.0f, 1e-4f);
}

TEST_F(ExtractTreesTest, RemovingEmptiesTheTerrainsList) {
  // The flag is still read in time after add(), because the extraction waits for the frame.
  rt.createObject("Extractor").add<ExtractTrees>().removeTreesFromTerrain = true;
  world.frames(1);
  EXPECT_EQ(firs(), 480);
  EXPECT_EQ(terrain->terrainData->treeInstanceCount(), 0);
}

TEST(ChunkLightmapBindingTest, TakesTheSourcesLightmapsOverTheWholeTexture) {
  TestWorld world;
  Runtime& rt = world.rt;
  MeshRenderer& source = rt.createObject("Source").add<MeshRenderer>();
  source.lightmapIndex = 2;
  source.lightmapScaleOffset = {0.25f, 0.25f, 0.5f, 0.75f};
  source.realtimeLightmapIndex = 5;
  GameObject& chunk = rt.createObject("Chunk");
  MeshRenderer& own = chunk.add<MeshRenderer>();
  // A leftover atlas region that the binding must overwrite. The source's own region must not be
  // copied either: the chunk ends with scale 1 and offset 0, the whole texture.
  own.lightmapScaleOffset = {0.5f, 0.5f, 0.1f, 0.1f};
  {
    Runtime::BuildScope scope(rt);
    chunk.add<ChunkLightmapBinding>().source = source;
  }
  // Checked without running a frame, since the binding is done when the build scope closes.
  EXPECT_EQ(own.lightmapIndex, 2);
  EXPECT_EQ(own.realtimeLightmapIndex, 5);
  EXPECT_EQ(own.lightmapScaleOffset, glm::vec4(1, 1, 0, 0));
  EXPECT_EQ(own.realtimeLightmapScaleOffset, glm::vec4(1, 1, 0, 0));
}

}  // namespace
}  // namespace yolka::test

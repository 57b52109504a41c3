// The settings a player expects beside the quality and the sensitivity: each
// stored under its own key, applied at once, and read back by the next night.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Console.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Runtime.h"
#include "engine/input/PlayerInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/ControlBinding.h"
#include "game/environment/GameOptions.h"
#include "game/player/KeyBindings.h"
#include "tests/support/HeadlessScenes.h"

namespace yolka::test {
namespace {

struct SettingsRun : ::testing::Test {
  MemoryPrefStore prefs;
  Runtime rt;
  Console console{rt, prefs};
  std::ostringstream out, err;

  void SetUp() override {
    Prefs::use(&prefs);
    openHeadlessScenes(rt);
    driveFromConsole(console, rt);
  }
  void TearDown() override { Prefs::use(nullptr); }
  void load(const char* scene) {
    ASSERT_TRUE(rt.scenes().loadNow(scene));
    run("frames 2");
  }
  void run(const std::string& script) {
    std::istringstream in(script);
    EXPECT_EQ(console.runScript(in, out, err), Console::Status::Ok) << out.str() << err.str();
  }
  GameOptions& pauseOptions() { return *rt.findPath("/HUD/PausePanel/Settings")->get<GameOptions>(); }
};

// The pause panel's sliders move the engine's volumes at once and store them; the music's
// voices follow the music volume, the rest the effects volume, and the listener the master.
TEST_F(SettingsRun, VolumeSlidersStoreAndApplyThroughTheAudioModule) {
  load("story-test");
  run("set /HUD/PausePanel.active true\nframes 1\n");
  GameOptions& o = pauseOptions();
  o.master->setValue(0.5f);
  o.music->setValue(0.25f);
  o.effects->setValue(0.8f);
  EXPECT_FLOAT_EQ(prefs.getFloat("volMaster"), 0.5f);
  EXPECT_FLOAT_EQ(prefs.getFloat("volMusic"), 0.25f);
  EXPECT_FLOAT_EQ(prefs.getFloat("volEffects"), 0.8f);
  AudioSystem& audio = rt.module<AudioSystem>();
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.5f);
  EXPECT_FLOAT_EQ(audio.busVolume(AudioBus::Music), 0.25f);

  GameObject& thing = rt.createObject("Sounds");
  auto& tune = thing.add<AudioSource>();
  tune.clip = AudioClip::tone("tune", 440.0f, 5.0f);
  tune.bus = AudioBus::Music;
  auto& knock = rt.createObject("Knock", &thing.transform()).add<AudioSource>();
  knock.clip = AudioClip::tone("knock", 220.0f, 5.0f);
  run("call @PauseMenu.pauseOff\nframes 1\n");  // the pause mutes; this sets the listener back to 1
  tune.play();
  knock.play();
  run("frames 1");
  auto& backend = dynamic_cast<NullAudioBackend&>(audio.backend());
  EXPECT_FLOAT_EQ(backend.listener().gain, 0.5f);
  ASSERT_NE(backend.params(tune.mainVoice()), nullptr);
  EXPECT_FLOAT_EQ(backend.params(tune.mainVoice())->gain, 0.25f);
  EXPECT_FLOAT_EQ(backend.params(knock.mainVoice())->gain, 0.8f);
}

// Stored values come back in the next scene's panels, and bad stored data falls back to the default.
TEST_F(SettingsRun, StoredSettingsComeBackAndNonsenseFallsBack) {
  prefs.setFloat("volMusic", 0.3f);
  prefs.setFloat("volEffects", 7.0f);  // out of range: as loud as it goes
  prefs.setInt("invertLook", 1);
  prefs.setInt("cameraBob", 0);
  prefs.setString("key.jump", "J");
  prefs.setString("key.use", "Escape");  // no key a player may bind
  prefs.setString("key.throw", "Bogus");
  GameOptions::applyStored(rt);  // as the game does at launch, before the first scene
  load("story-test");
  AudioSystem& audio = rt.module<AudioSystem>();
  EXPECT_FLOAT_EQ(audio.busVolume(AudioBus::Music), 0.3f);
  EXPECT_FLOAT_EQ(audio.busVolume(AudioBus::Effects), 1.0f);
  run("expect @FirstPersonController.invertLook == true\nexpect @CameraBob.on == false\n");
  EXPECT_EQ(rt.findPath("/Player")->get<PlayerInput>()->jumpKeys, "J");
  EXPECT_EQ(rt.findPath("/Player/HUD/Use")->get<ControlBinding>()->keys, "E");
  EXPECT_EQ(rt.findPath("/Player/HUD/Throw")->get<ControlBinding>()->keys, "F,LookClick");
  // The quality and the sensitivity keep their own keys and meanings.
  EXPECT_FALSE(prefs.hasKey("quality") && prefs.getInt("quality") != 1);
  run("set /HUD/PausePanel.active true\nframes 1\n");
  GameOptions& o = pauseOptions();
  EXPECT_FLOAT_EQ(o.music->value(), 0.3f);
  EXPECT_FLOAT_EQ(o.sensitivity->value(), 1.0f) << "the controller's own default while nothing is stored";
  o.sensitivity->setValue(0.7f);
  EXPECT_FLOAT_EQ(prefs.getFloat("sens0"), 0.7f);
  run("expect @FirstPersonController.RotationSpeed == 0.7\n");
}

// Invert look turns a drag up into a look down; the bob off keeps the camera still while walking.
TEST_F(SettingsRun, InvertLookAndCameraBobToggleFromThePause) {
  load("story-test");
  run("set /HUD/PausePanel.active true\nframes 1\n");
  GameOptions& o = pauseOptions();
  const auto dragUp = [&] {
    run("set @FirstPersonController._targetPitch 0\ntouch down 3 640 200\nframes 1\ntouch move 3 640 260\n"
        "frames 2\ntouch up 3 640 260\nframes 2\n");
    std::string error;
    const auto pitch = console.read("@FirstPersonController._targetPitch", error);
    EXPECT_TRUE(pitch) << error;
    return pitch ? pitch->number() : 0.0;
  };
  run("call @PauseMenu.pauseOff\nframes 1\n");
  EXPECT_LT(dragUp(), 0.0) << "a drag up tilts the view up";
  o.toggleInvertLook();
  EXPECT_EQ(prefs.getInt("invertLook"), 1);
  EXPECT_GT(dragUp(), 0.0) << "inverted, a drag up tilts the view down";
  o.toggleInvertLook();
  EXPECT_EQ(prefs.getInt("invertLook"), 0);

  o.toggleCameraBob();
  EXPECT_EQ(prefs.getInt("cameraBob"), 0);
  const glm::vec2 stick = glm::vec2(290, 290) * (720.0f / 1080.0f);
  run("touch down 5 " + std::to_string(stick.x) + " " + std::to_string(stick.y) +
      "\nframes 1\ntouch move 5 " + std::to_string(stick.x) + " " + std::to_string(stick.y + 100) +
      "\nwait 1\n" + "expect @FirstPersonController.movingl == true\nexpect @CameraBob.offset == 0,0,0\n");
}

// A rebound key is stored by name, swaps with the action that had it, and moves the player.
TEST_F(SettingsRun, ARebindingIsStoredSwapsAConflictAndWorksNextNight) {
  load("menu");
  const keyBindings::Action& jump = *keyBindings::find("jump");
  const keyBindings::Action& use = *keyBindings::find("use");
  EXPECT_FALSE(keyBindings::bind(jump, Key::Num3)) << "the slots' numbers stay the slots'";
  // In the settings: the jump row waits for a key; Esc keeps the old one and stays on the screen.
  run("call /Menu@MenuScreens.open \"Settings\"\nframes 1\ncall /Menu/Settings@KeyRebindMenu.listen 4\n"
      "frames 1\nkey down Escape\nframes 1\nkey up Escape\nframes 3\n"
      "expect /Menu/Settings.active == true\nexpect /Menu/Settings/Keys/Key_jump/Bind/Label@Text.text == "
      "\"Space\"\n"
      "call /Menu/Settings@KeyRebindMenu.listen 4\nframes 1\nkey down 3\nkey up 3\nframes 2\n"
      "expect /Menu/Settings@KeyRebindMenu.listening == 4\n"
      "key down E\nkey up E\nframes 2\nexpect /Menu/Settings@KeyRebindMenu.listening == -1\n"
      "expect /Menu/Settings/Keys/Key_jump/Bind/Label@Text.text == \"E\"\n");
  EXPECT_EQ(prefs.getString("key.jump"), "E");
  EXPECT_EQ(prefs.getString("key.use"), "Space") << "use takes jump's old key";
  EXPECT_EQ(keyBindings::keysFor(use), "Space");
  load("story-test");
  const float ground = rt.findPath("/Player")->transform().position().y;
  run("wait 0.5\nkey down E\nframes 1\nkey up E\nwait 0.3\n");
  EXPECT_GT(rt.findPath("/Player")->transform().position().y, ground + 0.4f);
}

}  // namespace
}  // namespace yolka::test

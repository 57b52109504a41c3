/*
 * Runs the quality row and the settings panel in a test world and checks that the preference
 * store, the engine's quality settings, the label colours and the camera controller agree.
 * Components are created and given their labels and slider first; a frame then runs their start,
 * which reads the stored values. Later choices go through the components' own methods or the
 * slider, and the tests read the results back from the store. A second world stands in where a
 * test needs an empty store.
 */
#include <gtest/gtest.h>

#include "engine/render/QualitySettings.h"
#include "engine/ui/Binding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/environment/FPSCap.h"
#include "game/environment/Settings.h"
#include "support/TestWorld.h"

namespace yolka {
namespace {

const glm::vec4 kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};

struct SettingsTest : ::testing::Test {
  // Declared before the world, so error lines logged while the world is being built count as new
  // ones too.
  const size_t errorsAtStart = errorLineCount();
  test::TestWorld w;
  QualitySettings& quality = QualitySettings::of(w.rt);

  // The index in the returned list is the quality level: label 2 is the one that turns red at
  // level 2.
  std::vector<Ref<Text>> row(const char* name) {
    std::vector<Ref<Text>> labels;
    for (int k = 0; k < 4; ++k) labels.push_back(w.rt.createObject(name + std::to_string(k)).add<Text>());
    return labels;
  }
  QualitySett& menuRow() {
    Runtime::BuildScope build(w.rt);
    auto& q = w.rt.createObject("quality").add<QualitySett>();
    q.textsQuality = row("menuLevel");
    return q;
  }
  // The slider is bound to sensCamera by name, so setValue on it takes the same path as a player's
  // drag. The controller is left unset; the start has to find it.
  Settings& panel() {
    Runtime::BuildScope build(w.rt);
    auto& s = w.rt.createObject("settings").add<Settings>();
    s.txtLights = row("panelLevel");
    Slider& slider = w.rt.createObject("slider").add<Slider>();
    bindOperation(slider.onValueChanged, s, "sensCamera");
    s.setCam = slider;
    return s;
  }
  static std::vector<glm::vec4> colours(const std::vector<Ref<Text>>& labels) {
    std::vector<glm::vec4> out;
    for (auto& l : labels) out.push_back(l->color);
    return out;
  }
};

TEST_F(SettingsTest, AFirstStartPicksEachRowsOwnDefault) {
  QualitySett& menu = menuRow();
  w.frames(1);
  EXPECT_EQ(quality.qualityLevel(), 2);
  EXPECT_EQ(colours(menu.textsQuality), (std::vector<glm::vec4>{kWhite, kWhite, kRed, kWhite}));

  // The menu row has already stored its 2 in the first world, and the panel would open with that
  // instead of its own default, 1.
  test::TestWorld fresh;
  auto& s = fresh.rt.createObject("settings").add<Settings>();
  for (int k = 0; k < 4; ++k)
    s.txtLights.push_back(fresh.rt.createObject("l" + std::to_string(k)).add<Text>());
  s.setCam = fresh.rt.createObject("slider").add<Slider>();
  fresh.frames(1);
  EXPECT_EQ(QualitySettings::of(fresh.rt).qualityLevel(), 1);
  EXPECT_EQ(fresh.prefs.getInt("quality"), 1);
  EXPECT_EQ(s.txtLights[1]->color, kRed);
  EXPECT_FLOAT_EQ(s.setCam->value(), 0.4f);
}

TEST_F(SettingsTest, AChoiceInTheMenuIsWhatThePanelOpensWith) {
  QualitySett& menu = menuRow();
  w.frames(1);
  // Level 0 is neither row's default (2 and 1), so a panel that ignored the choice would show.
  menu.QualityChange(0);
  EXPECT_EQ(w.prefs.getInt("quality"), 0);
  EXPECT_EQ(colours(menu.textsQuality), (std::vector<glm::vec4>{kRed, kWhite, kWhite, kWhite}));
  Settings& s = panel();
  w.frames(1);
  EXPECT_EQ(quality.qualityLevel(), 0);
  EXPECT_EQ(s.txtLights[0]->color, kRed);
  s.QualitySet(3);
  EXPECT_EQ(colours(s.txtLights), (std::vector<glm::vec4>{kWhite, kWhite, kWhite, kRed}));
  EXPECT_EQ(quality.qualityLevel(), 3);
  EXPECT_EQ(w.prefs.getInt("quality"), 3);
}

TEST_F(SettingsTest, TheSliderStoresTheSensitivityAndTheControllerRereadsIt) {
  auto& player = w.rt.createObject("player").add<FirstPersonController>();
  w.prefs.setFloat("sens0", 0.55f);
  Settings& s = panel();
  w.frames(1);
  EXPECT_FLOAT_EQ(s.setCam->value(), 0.55f);
  EXPECT_EQ(s.controller.get(), &player);
  EXPECT_FLOAT_EQ(player.RotationSpeed, 0.55f);
  s.setCam->setValue(0.7f);
  EXPECT_FLOAT_EQ(w.prefs.getFloat("sens0"), 0.7f);
  EXPECT_FLOAT_EQ(player.RotationSpeed, 0.7f) << "the controller re-read the stored value";

  // Without a controller the value is still stored.
  test::TestWorld empty;
  auto& alone = empty.rt.createObject("settings").add<Settings>();
  // No frame has run and there is no slider, so this call can rely on nothing the start sets up.
  alone.sensCamera(0.25f);
  EXPECT_FLOAT_EQ(empty.prefs.getFloat("sens0"), 0.25f);
}

TEST_F(SettingsTest, ThePanelsStartSetsSixtyAfterTheCapsOneHundredTwenty) {
  w.rt.createObject("cap").add<FPSCap>();
  // Read before a frame has run: the cap applies its values as soon as it is added, while the
  // panel's 60 needs the frame below.
  EXPECT_EQ(quality.targetFrameRate, 120);
  EXPECT_EQ(quality.vSyncCount, 0);
  panel();
  w.frames(1);
  EXPECT_EQ(quality.targetFrameRate, 60);
}

TEST_F(SettingsTest, AMissingLabelOrSliderEndsTheStartWithALogLine) {
  LogCapture log;
  auto& s = w.rt.createObject("settings").add<Settings>();
  s.txtLights = row("l");
  w.frames(1);
  EXPECT_TRUE(log.contains("setCam")) << log.text();
  // The start stops at the missing slider before it stores a level.
  EXPECT_FALSE(w.prefs.hasKey("quality"));

  log.clear();
  QualitySett& menu = menuRow();
  w.frames(1);
  // Three labels remain, so level 3 has none. The guard turns the failure into a log line, and the
  // stored 2 survives because the labels are checked before anything is written.
  menu.textsQuality.pop_back();
  w.rt.guard(menu, "test", [&] { menu.QualityChange(3); });
  EXPECT_TRUE(log.contains("textsQuality")) << log.text();
  EXPECT_EQ(w.prefs.getInt("quality"), 2);
}

TEST_F(SettingsTest, AStoredLevelWithNoLabelReadsAsTheDefaultWithOneWarningOnce) {
  // With four labels the levels are 0 to 3, so 4 and -1 are the nearest values outside on each
  // side.
  for (const int stored : {7, 4, -1}) {
    test::TestWorld fresh;
    fresh.prefs.setInt("quality", stored);
    // Lives across both starts, so the count of one line below covers the two together. The first
    // start stores 2 over the bad value, which leaves the second nothing to warn about.
    LogCapture log;
    for (int start = 0; start < 2; ++start) {  // two menu starts: the warning comes at the first only
      QualitySett* made = nullptr;
      {
        Runtime::BuildScope build(fresh.rt);
        made = &fresh.rt.createObject("quality").add<QualitySett>();
        for (int k = 0; k < 4; ++k)
          made->textsQuality.push_back(fresh.rt.createObject("l" + std::to_string(k)).add<Text>());
      }
      QualitySett& q = *made;
      fresh.frames(1);
      EXPECT_EQ(q.qualityIndex, 2) << stored;
      EXPECT_EQ(q.textsQuality[2]->color, kRed) << stored;
    }
    EXPECT_EQ(QualitySettings::of(fresh.rt).qualityLevel(), 2) << stored;
    EXPECT_EQ(fresh.prefs.getInt("quality"), 2) << stored;
    EXPECT_EQ(log.lines(), 1) << stored << ": " << log.text();
    EXPECT_TRUE(log.contains("stored \"quality\" " + std::to_string(stored))) << log.text();
    EXPECT_EQ(errorLineCount(), errorsAtStart) << log.text();
  }
}

}  // namespace
}  // namespace yolka

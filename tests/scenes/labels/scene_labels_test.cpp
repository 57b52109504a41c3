// Every scene's words come from the text tables: each label that shows words
// carries a key, each key is in both tables, and a headless minute of the
// scene logs no missing text.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/os/OsServices.h"
#include "engine/os/null/NullOsBackend.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "game/localization/Localization.h"
#include "game/localization/TextLocalization.h"
#include "game/village/HowToPlay.h"
#include "scenes/Scenes.h"
#include "support/TestWorld.h"

namespace yolka::test {
namespace {

// Two letters in a row make a word; numbers, "12 m" and "00 : 00" are not words.
bool showsWords(const std::string& text) {
  // Counts the letters in an unbroken row, and anything else sets it back to 0. "12 m" never gets
  // past 1, so it is not a word.
  int run = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    // Without the cast, bytes above 127 could be negative, which std::isalpha does not accept and
    // which would never equal 0xD0.
    const unsigned char c = static_cast<unsigned char>(text[k]);
    const bool letter = std::isalpha(c) || c == 0xD0 || c == 0xD1;  // Latin, or a Cyrillic letter's lead byte
    // Steps over the letter's second byte, which would otherwise reset the run, so that no
    // Cyrillic word would be found. "да" is D0 B4 D0 B0: two steps, a run of 2, a word.
    if (c == 0xD0 || c == 0xD1) ++k;
    run = letter ? run + 1 : 0;
    if (run >= 2) return true;
  }
  return false;
}

struct SceneLabels : ::testing::TestWithParam<SceneListing> {};

std::string nameOf(const ::testing::TestParamInfo<SceneListing>& info) {
  std::string n;
  // Test names may hold only letters, digits and underscores, so other characters become
  // underscores. Two scenes must not end up with the same name.
  for (char c : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
}

TEST_P(SceneLabels, EveryWordIsKeyedInBothTablesAndNoTextGoesMissingForAMinute) {
  const SceneListing& scene = GetParam();
  const TextTable english = TextTable::load(std::string(YOLKA_TEXT_SOURCE) + "/en.txt");
  const TextTable russian = TextTable::load(std::string(YOLKA_TEXT_SOURCE) + "/ru.txt");
  const auto checkKey = [&](const std::string& key, const std::string& where) {
    EXPECT_NE(english.find(key), nullptr)
        << where << ": en.txt has no \"" << key << "\" (add a line: " << key << " = ...)";
    EXPECT_NE(russian.find(key), nullptr)
        << where << ": ru.txt has no \"" << key << "\" (add a line: " << key << " = ...)";
  };

  TestWorld w;
  w.dt = 1.0f / 20.0f;
  // The how-to card would hold the minute still; its labels are checked all the same, shown or not.
  w.prefs.setInt(HowToPlay::kSeenKey, 1);
  w.rt.emplaceModule<OsServices>(w.rt, std::make_unique<NullOsBackend>());
  registerScenes(w.rt.scenes());
  Localization::ensure(w.rt);
  LogCapture log;
  ASSERT_TRUE(w.rt.scenes().loadNow(scene.name));
  w.seconds(60.0);
  EXPECT_FALSE(log.contains("[ Localization ]")) << log.text();

  std::vector<TextLocalization*> keyed;
  w.rt.findObjectsOfType(keyed, true);
  for (TextLocalization* l : keyed) checkKey(l->Key(), l->gameObject().path());
  std::vector<DropdownLocalization*> dropdowns;
  w.rt.findObjectsOfType(dropdowns, true);
  for (DropdownLocalization* d : dropdowns)
    for (const std::string& key : d->keys) checkKey(key, d->gameObject().path());

  std::vector<Label*> labels;
  w.rt.findObjectsOfType(labels, true);
  for (Label* l : labels)
    if (showsWords(l->text)) {
      EXPECT_TRUE(l->gameObject().get<TextLocalization>() || l->gameObject().get<MeshTextLocalization>())
          << l->gameObject().path() << " shows \"" << l->text
          << "\" without a text key: give it one (kit::keyed) and put the key in assets/text/en.txt and "
             "ru.txt";
    }
  std::vector<Dropdown*> lists;
  w.rt.findObjectsOfType(lists, true);
  for (Dropdown* d : lists)
    for (const std::string& option : d->options)
      if (showsWords(option)) {
        EXPECT_TRUE(d->gameObject().get<DropdownLocalization>())
            << d->gameObject().path() << " offers \"" << option << "\" without text keys";
      }
}

INSTANTIATE_TEST_SUITE_P(AllScenes, SceneLabels,
                         ::testing::ValuesIn(sceneListing().begin(), sceneListing().end()), nameOf);

}  // namespace
}  // namespace yolka::test

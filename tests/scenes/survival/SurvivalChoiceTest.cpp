/*
 * Presses the choice scene's buttons and reads its record texts through the console, checking
 * which scene becomes active and that stored scores are shown.
 */
#include "tests/scenes/survival/SurvivalRun.h"

#include "game/common/StoredKeys.h"

namespace yolka::test {
namespace {

struct ChoiceCase {
  const char* button;
  const char* opens;
};
class SurvivalChoiceButtons : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SurvivalChoiceButtons, EachButtonOpensItsScene) {
  SurvivalRun choice("survival");
  choice.run("frames 1\n");
  EXPECT_EQ(choice.errors, 0) << choice.errorText;
  // For Pies the script is "press /Menu/Pies" and then one frame, so the new scene must be active
  // by the end of that frame.
  choice.run(std::string("press /Menu/") + GetParam().button + "\nframes 1\n");
  EXPECT_EQ(choice.rt.scenes().active().name, GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SurvivalChoiceButtons,
                         ::testing::Values(ChoiceCase{"Pies", "pies"}, ChoiceCase{"Walkers", "walkers"},
                                           ChoiceCase{"Exit", "menu"}));

TEST(SurvivalChoice, ShowsBothStoredBestScores) {
  SurvivalRun choice("survival");
  choice.prefs.setInt(keys::kSurv, 12);
  choice.prefs.setInt(keys::kSurv1, 7);
  // The constructor loaded the scene before these scores were stored, so it is loaded again to
  // start with them in place.
  choice.rt.scenes().loadNow("survival");
  choice.run(
      "frames 1\nexpect @SurvivalChoice.pieRecord.text == \"12\"\n"
      "expect @SurvivalChoice.walkerRecord.text == \"7\"\n");
}

}  // namespace
}  // namespace yolka::test

/*
 * Checks the built-in sound library through its lookup by name. One test walks the whole list of
 * names and measures the samples of each clip, one looks at the seam of the looping sounds, and
 * one asks for a name that does not exist.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/Sounds.h"
#include "engine/core/Log.h"

namespace yolka {
namespace {

TEST(SoundsTest, EverySoundIsShortCleanAndAudible) {
  for (std::string_view name : Sounds::names()) {
    SCOPED_TRACE(std::string(name));
    auto clip = Sounds::get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.03f);
    EXPECT_LT(clip->length(), 30.0f);
    float peak = 0.0f;
    for (float x : clip->samples()) {
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::abs(x));
    }
    EXPECT_GT(peak, 0.1f) << "audible";
    EXPECT_LE(peak, 1.0f) << "never clips";
    // Compares the clip handles, not the samples, so building an equal clip again would fail.
    EXPECT_EQ(Sounds::get(name), clip) << "made once, then shared";
  }
}

TEST(SoundsTest, LoopsJoinWithoutAJump) {
  for (std::string_view name : {"crackle", "music_winter", "wind"}) {
    SCOPED_TRACE(std::string(name));
    // The reference points into the clip, which must therefore outlive this statement.
    const auto& s = Sounds::get(name)->samples();
    // The step across the seam is no bigger than ordinary steps inside the sound.
    float biggest = 0.0f;
    for (size_t k = 1; k < s.size(); ++k) biggest = std::max(biggest, std::abs(s[k] - s[k - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), biggest);
  }
}

TEST(SoundsTest, UnknownNameIsSilenceWithOneLogLine) {
  // Capturing starts before the first lookup because both lookups together may log only one line.
  LogCapture log;
  auto clip = Sounds::get("no_such_sound");
  ASSERT_NE(clip, nullptr);
  EXPECT_GT(clip->frames(), 0u);
  EXPECT_TRUE(std::all_of(clip->samples().begin(), clip->samples().end(), [](float x) { return x == 0.0f; }));
  Sounds::get("no_such_sound");
  EXPECT_EQ(log.lines(), 1);
  EXPECT_FALSE(Sounds::has("no_such_sound"));
  EXPECT_TRUE(Sounds::has("growl"));
}

}  // namespace
}  // namespace yolka

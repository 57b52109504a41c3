// With no sound device the game runs silent, saying so once.

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Log.h"

namespace yolka {
namespace {

TEST(AudioFallbackTest, NoDeviceMeansSilenceAndOneLogLine) {
  // Read by OpenAL on its first call in this process: no driver can open.
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  LogCapture log;
  auto backend = openOpenAlBackend();
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->name(), "null");
  EXPECT_EQ(log.lines(), 1);
  EXPECT_TRUE(log.contains("silent"));
}

}  // namespace
}  // namespace yolka

// Every registered scene, built as the game builds it, runs 60 headless frames
// under --strict: no bad layout line, no empty required reference, no failing
// hook or routine. New scenes are picked up from the registry.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "scenes/Scenes.h"

namespace yolka::test {
namespace {

class EveryRegisteredScene : public ::testing::TestWithParam<SceneListing> {};

TEST_P(EveryRegisteredScene, RunsSixtyFramesStrict) {
  const std::string cmd = std::string(YOLKA_EXE) +
                          " --headless --strict --prefs :memory: --frames 60 --scene " + GetParam().name +
                          " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << GetParam().name << ":\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryRegisteredScene,
                         ::testing::ValuesIn(sceneListing().begin(), sceneListing().end()),
                         [](const auto& test) {
                           std::string n = test.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace yolka::test

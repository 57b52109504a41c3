// A run that ends on a heavy resting stack frees every contact: past Bullet's pool
// of 4,096 they come from the heap, and under the sanitizer lane a contact left
// behind is a leak report and a failed exit.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunYolka.h"

namespace {
namespace fs = std::filesystem;

TEST(HeavyStack, FiveThousandRestingCratesEndWithoutALeak) {
  const fs::path dir = fs::temp_directory_path() / ("yolka-stack-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    std::ofstream layout(dir / "sandbox.scene");
    layout << "place SandboxTerrain /Ground at -50,0,-50\n";
    int n = 0;
    for (int x = 0; x < 25; ++x)
      for (int z = 0; z < 20; ++z)
        for (int y = 0; y < 10; ++y)
          layout << "place Crate /C" << n++ << " at " << x * 0.7f - 9.0f << "," << 0.3f + y * 0.61f << ","
                 << z * 0.7f - 7.0f << "\n";
  }
  const auto r = yolka::test::runYolka(
      "--headless --prefs :memory: --scene sandbox --strict --frames 150 --layouts " + dir.string());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("LeakSanitizer"), std::string::npos) << r.out;
  fs::remove_all(dir);
}

}  // namespace

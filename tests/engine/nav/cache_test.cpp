// A baked navigation mesh kept in a file between runs: read back while the
// geometry that made it stays the same, baked afresh (with one line) when it
// changed or the file is damaged.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

namespace fs = std::filesystem;

fs::path& keptFile() {
  static fs::path p;
  return p;
}

struct NavCacheTest : ::testing::Test {
  TestWorld world;
  Runtime& rt = world.rt;
  std::vector<std::string> lines;

  void SetUp() override {
    keptFile() = fs::temp_directory_path() / ("yolka-nav-" + std::to_string(::getpid()) + ".nav");
    fs::remove(keptFile());
    NavWorld::setCacheFiles([](std::string_view) { return keptFile(); });
    setLogSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  void TearDown() override {
    setLogSink({});
    NavWorld::setCacheFiles(nullptr);
    fs::remove(keptFile());
  }

  BoxCollider& box(const std::string& name, glm::vec3 pos, glm::vec3 size) {
    Runtime::BuildScope scope(rt);
    GameObject& o = rt.createObject(name);
    o.transform().setPosition(pos);
    BoxCollider& b = o.add<BoxCollider>();
    b.size = size;
    return b;
  }
  NavWorld& nav() { return rt.module<NavWorld>(); }
  // A yard with a wall across it, and the way round the wall from west to east.
  BoxCollider& yard() {
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    return box("Wall", {0, 1.5f, 0}, {1, 3, 14});
  }
  std::vector<glm::vec3> wayRound() {
    std::vector<glm::vec3> corners;
    EXPECT_TRUE(nav().findPath({-8, 0, 0}, {8, 0, 0}, corners));
    return corners;
  }
};

TEST_F(NavCacheTest, TheFirstBakeIsKeptAndTheNextReadsTheSameMeshBack) {
  yard();
  nav().bake();
  EXPECT_FALSE(nav().meshFromCache());
  ASSERT_TRUE(fs::exists(keptFile()));
  const int polygons = nav().polygonCount();
  const std::vector<glm::vec3> baked = wayRound();
  lines.clear();

  nav().bake();
  EXPECT_TRUE(nav().meshFromCache());
  EXPECT_EQ(nav().polygonCount(), polygons);
  const std::vector<glm::vec3> read = wayRound();
  ASSERT_EQ(read.size(), baked.size());
  for (size_t k = 0; k < read.size(); ++k) EXPECT_EQ(read[k], baked[k]) << "corner " << k;
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(NavCacheTest, MovedGeometryIsBakedAfreshOnceWithALine) {
  BoxCollider& wall = yard();
  nav().bake();
  wall.transform().setPosition({3, 1.5f, 0});
  lines.clear();
  nav().bake();
  EXPECT_FALSE(nav().meshFromCache());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("other geometry"), std::string::npos) << lines[0];
  nav().bake();
  EXPECT_TRUE(nav().meshFromCache());
}

// Whatever happened to the file, the scene gets its mesh, one line says why it was baked, and the file is
// made good again.
TEST_F(NavCacheTest, ADamagedFileIsBakedAfreshAndMadeGood) {
  struct Damage {
    const char* what;
    void (*apply)(std::string& bytes);
    const char* said;
  };
  const Damage cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, "not a navigation mesh"},
      {"cut short", [](std::string& b) { b.resize(b.size() / 2); }, "damaged"},
      {"a byte changed", [](std::string& b) { b[b.size() - 100] ^= 0x5a; }, "damaged"},
      {"another file", [](std::string& b) { b = "place Fir /Fir at 0,0,0\n"; }, "not a navigation mesh"},
      {"a longer tail", [](std::string& b) { b += "junk"; }, "damaged"},
  };
  yard();
  nav().bake();
  const int polygons = nav().polygonCount();
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    std::string bytes;
    {
      std::ifstream in(keptFile(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    d.apply(bytes);
    std::ofstream(keptFile(), std::ios::binary | std::ios::trunc) << bytes;
    lines.clear();
    nav().bake();
    EXPECT_FALSE(nav().meshFromCache());
    EXPECT_EQ(nav().polygonCount(), polygons);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(d.said), std::string::npos) << lines[0];
    nav().bake();
    EXPECT_TRUE(nav().meshFromCache());
  }
}

}  // namespace
}  // namespace yolka::test

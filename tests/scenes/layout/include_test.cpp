// include FILE in a layout: another file's lines as if written in place, and
// what a bad include says (outside the folder, missing, a cycle) while the
// rest of the scene still loads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "scenes/LayoutLoader.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "tests/support/TestWorld.h"

namespace yolka::test {
namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path dir = fs::temp_directory_path() / ("yolka-include-" + std::to_string(::getpid()));
  Folder() {
    fs::create_directories(dir / "parts");
    setLayoutDirectory(dir);
  }
  ~Folder() {
    setLayoutDirectory({});
    fs::remove_all(dir);
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST(LayoutInclude, AnIncludedFilesLinesJoinTheSceneAndItsErrorsNameThatFile) {
  Folder f;
  f.write("parts/yard.scene",
          "place Empty /Yard/Shed at 1,0,0\n"
          "place Empty /Yard/Shde at 2,0,0 yaw\n"  // its own line 2 is bad
          "include parts/inner.scene\n");
  f.write("parts/inner.scene", "place Empty /Yard/Shed/Door at 0,0,1\n");
  TestWorld w;
  LogCapture log;
  const int bad = runLayout(w.rt, "place Empty /Yard at 10,0,0\ninclude parts/yard.scene\n", "main.scene");
  EXPECT_EQ(bad, 1) << log.text();
  EXPECT_TRUE(log.contains("parts/yard.scene:2: ")) << log.text();
  ASSERT_NE(w.rt.findPath("/Yard/Shed/Door"), nullptr) << log.text();
  EXPECT_EQ(w.rt.findPath("/Yard/Shed/Door")->transform().position(), glm::vec3(11, 0, 1));
}

// Each bad include is one error line on the include, and the scene's other lines still load.
TEST(LayoutInclude, BadIncludesAreOneLineEachAndTheRestLoads) {
  Folder f;
  f.write("parts/a.scene", "include parts/b.scene\n");
  f.write("parts/b.scene", "include parts/a.scene\n");
  fs::create_directories(f.dir.parent_path() / "outside");
  const struct {
    const char* line;
    const char* says;
  } kCases[] = {
      {"include /etc/passwd", "include /etc/passwd: a layout includes files of the layouts folder only"},
      {"include ../outside/x.scene", "files of the layouts folder only"},
      {"include parts/yrad.scene", "main.scene:1: no layout file parts/yrad.scene to include"},
      {"include parts/a.scene",
       "parts/b.scene:1: include cycle main.scene -> parts/a.scene -> parts/b.scene -> parts/a.scene"},
      {"include", "include takes one layout file"},
  };
  for (const auto& c : kCases) {
    TestWorld w;
    LogCapture log;
    const int bad = runLayout(w.rt, std::string(c.line) + "\nplace Empty /Still at 0,0,0\n", "main.scene");
    EXPECT_EQ(bad, 1) << c.line << "\n" << log.text();
    EXPECT_TRUE(log.contains(c.says)) << c.line << "\n" << log.text();
    EXPECT_NE(w.rt.findPath("/Still"), nullptr) << c.line;
  }
}

}  // namespace
}  // namespace yolka::test

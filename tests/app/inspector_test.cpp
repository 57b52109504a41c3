// The inspector's own edit and save path: a field dragged, the selection moved by
// the arrow keys' step and a reference picked in the tree end up in the layout as
// the console's `save` writes them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Inspector.h"
#include "engine/core/FieldPath.h"
#include "engine/prefs/PrefStore.h"
#include "scenes/LayoutLoader.h"
#include "tests/support/HeadlessScenes.h"

namespace {
namespace fs = std::filesystem;

// Reads a file into its lines without their newlines, so comparisons are on text alone. A file
// that cannot be opened gives an empty vector, not an error.
std::vector<std::string> fileLines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(Inspector, ItsEditsAreSavedIntoTheLayoutAndLoadBack) {
  const fs::path dir = fs::temp_directory_path() / ("yolka-inspector-" + std::to_string(::getpid()));
  // Clears what an earlier run under the same process id may have left, since the copy below
  // refuses to overwrite files that exist.
  fs::remove_all(dir);
  fs::copy(fs::path(YOLKA_SOURCE_ROOT) / "scenes" / "layouts", dir, fs::copy_options::recursive);
  // Has to come before the scene is loaded, so that both the load and the later save use the copy
  // and not the source tree.
  yolka::setLayoutDirectory(dir);
  const std::vector<std::string> before = fileLines(dir / "village.scene");
  {
    yolka::Runtime rt;
    yolka::test::openHeadlessScenes(rt);
    ASSERT_TRUE(rt.scenes().loadNow("village"));
    yolka::MemoryPrefStore prefs;
    yolka::Console console(rt, prefs);
    yolka::test::driveFromConsole(console, rt);

    yolka::Inspector inspector(rt);
    inspector.select(rt.findPath("/Yarel"));
    ASSERT_TRUE(inspector.selected());
    std::string error;
    EXPECT_TRUE(inspector.setField("/Yarel@Transform.localPosition",
                                   yolka::Value::vector(glm::vec4(1, 0, 1, 0), 3), error))
        << error;
    // The step is added to the position just set: 1,0,1 plus 0.5,0,0 gives the 1.5,0,1 expected in
    // the file.
    EXPECT_TRUE(inspector.moveSelected({0.5f, 0.0f, 0.0f}, error)) << error;
    EXPECT_TRUE(inspector.pick("/Yard/Toilet@ToiletController.BUMKO", *rt.findPath("/Dovan"), error))
        << error;
    // A reference cannot hold what the object does not have; nothing changes then.
    EXPECT_FALSE(inspector.pick("/Yard/Toilet@ToiletController.ai_script", *rt.findPath("/Yarel"), error));
    // A save that fails must keep the edits pending, because the plain save two lines down still
    // has to write them.
    EXPECT_FALSE(inspector.save("/nonexistent/dir/village.scene"));
    EXPECT_NE(inspector.status().find("cannot write"), std::string::npos) << inspector.status();
    ASSERT_TRUE(inspector.save()) << inspector.status();
  }
  const std::vector<std::string> after = fileLines(dir / "village.scene");
  // Equal line counts show that the edits replaced lines instead of adding any, and keep the index
  // loop below within both vectors.
  ASSERT_EQ(after.size(), before.size());
  std::vector<std::string> changed;
  for (size_t k = 0; k < after.size(); ++k)
    if (after[k] != before[k]) changed.push_back(after[k]);
  EXPECT_EQ(changed, (std::vector<std::string>{"place Yarel /Yarel at 1.5,0,1",
                                               "link /Yard/Toilet@ToiletController.BUMKO /Dovan"}));
  {
    // A fresh runtime holds none of the edits, so the position read here can only come from the
    // saved layout.
    yolka::Runtime rt;
    yolka::test::openHeadlessScenes(rt);
    ASSERT_TRUE(rt.scenes().loadNow("village"));
    std::string error;
    auto where = yolka::resolveField(rt, "/Yarel@Transform.localPosition", error);
    ASSERT_TRUE(where) << error;
    EXPECT_EQ(where->property.get().format(), "1.5,0,1");
  }
  yolka::setLayoutDirectory({});
  fs::remove_all(dir);
}

}  // namespace

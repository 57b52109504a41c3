// The desktop flags.

#include <gtest/gtest.h>

#include "app/desktop/Desktop.h"

namespace yolka {
namespace {

// errorSays is a fragment to find in the message; accepted rows leave it empty, as it is read only
// when there is an error.
struct FlagCase {
  std::vector<std::string> args;
  bool ok;
  const char* errorSays;
};

TEST(DesktopOptions, FlagsAndTheirValues) {
  // 10x10 is well formed but refused with a message naming 160x120, while 1920 and 800x600x2 fail
  // on their form.
  const FlagCase cases[] = {
      {{"--fullscreen"}, true, ""},
      {{"--fullscreen", "--windowed"}, true, ""},
      {{"--resolution", "1920x1080"}, true, ""},
      {{"--vsync", "off"}, true, ""},
      {{"--screenshot", "shot.png"}, true, ""},
      {{"--flush-triangles", "0"}, true, ""},
      {{"--flush-triangles", "-5"}, false, "0 or more"},
      {{"--flush-triangles", "many"}, false, "0 or more"},
      {{"--resolution", "1920"}, false, "WIDTHxHEIGHT"},
      {{"--resolution", "10x10"}, false, "160x120"},
      {{"--resolution", "800x600x2"}, false, "WIDTHxHEIGHT"},
      {{"--resolution"}, false, "WIDTHxHEIGHT"},
      {{"--vsync", "maybe"}, false, "on or off"},
      {{"--screenshot"}, false, "PNG"},
      {{"--frobnicate"}, false, "unknown option --frobnicate"},
  };
  for (const FlagCase& c : cases) {
    // Fresh options for each row, so nothing set by an earlier one carries over.
    DesktopOptions o;
    auto error = parseDesktopOptions(c.args, o);
    EXPECT_EQ(!error.has_value(), c.ok) << c.args[0];
    if (error) {
      EXPECT_NE(error->find(c.errorSays), std::string::npos) << *error;
    }
  }

  DesktopOptions o;
  // The parser returns an error text or nothing, so false here means that all the flags were
  // accepted together.
  ASSERT_FALSE(parseDesktopOptions({"--resolution", "800x600", "--vsync", "on", "--fullscreen",
                                    "--screenshot", "a.png", "--flush-triangles", "500"},
                                   o));
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.vsync, true);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_EQ(o.flushTriangles, 500);
  // The usage text must mention each of these flags. The list is kept by hand, so a new flag is
  // checked only once it is added here.
  for (const char* flag :
       {"--fullscreen", "--windowed", "--resolution", "--vsync", "--screenshot", "--flush-triangles"})
    EXPECT_NE(std::string(desktopUsageText()).find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace yolka

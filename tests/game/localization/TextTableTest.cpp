/*
 * Feeds small texts to the table parser and checks both the entries that come out and the lines
 * logged on the way. A LogCapture is set up ahead of each parse or load, so a bad line must be
 * reported by file name and line number while the good lines around it still load. The last test
 * runs the same loader over the real English and Russian files and compares their keys.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/localization/TextTable.h"

namespace yolka {
namespace {

TEST(TextTable, ReadsTheTranslatorsFormAndSkipsBadLinesByNumber) {
  LogCapture log;
  const TextTable t = TextTable::parse(
      "\xEF\xBB\xBF"
      "# the menu\n"
      "menu.play = Play\n"
      "\n"
      "no equals sign here\n"
      "   = a text without a key\n"
      "menu.hint=Two lines:\\nthe second, with a \\\\ and = inside\r\n"
      "menu.empty =\n"
      "menu.play = the second Play\n",
      "en.txt");
  // Both menu.play lines are kept as entries, so the count is play, hint, empty, play. The repeat
  // and the empty text are not logged, which leaves just the two skipped lines in the log.
  ASSERT_EQ(t.Entries().size(), 4u);
  EXPECT_EQ(t.Entries()[0].key, "menu.play");  // no byte-order mark in the first key
  EXPECT_EQ(*t.find("menu.hint"), "Two lines:\nthe second, with a \\ and = inside");
  EXPECT_EQ(*t.find("menu.empty"), "");
  EXPECT_EQ(*t.find("menu.play"), "Play");  // the first of two equal keys
  EXPECT_EQ(t.find("Menu.play"), nullptr);  // keys are case-sensitive
  EXPECT_TRUE(log.contains("en.txt:4: skipped")) << log.text();
  EXPECT_TRUE(log.contains("en.txt:5: skipped")) << log.text();
  EXPECT_EQ(log.lines(), 2);
}

TEST(TextTable, EveryLineEndReadsAsOne) {
  struct Case {
    const char* name;
    const char* text;
  };
  // A carriage return followed by a line feed is one end, but the reverse order in the mixed case
  // is two, with a blank line between b and c.
  const Case cases[] = {
      {"\\n", "# texts\na = A\nb = B\n\nc = C"},
      {"\\r\\n", "# texts\r\na = A\r\nb = B\r\n\r\nc = C\r\n"},
      {"\\r alone", "# texts\ra = A\rb = B\r\rc = C\r"},
      {"mixed", "# texts\ra = A\r\nb = B\n\rc = C"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const TextTable t = TextTable::parse(c.text, "t.txt");
    ASSERT_EQ(t.Entries().size(), 3u) << c.name;
    EXPECT_EQ(*t.find("a"), "A") << c.name;
    EXPECT_EQ(*t.find("b"), "B") << c.name;
    EXPECT_EQ(*t.find("c"), "C") << c.name;
    EXPECT_EQ(log.lines(), 0) << c.name << ": " << log.text();
  }
  // Line numbers count every kind of line end.
  LogCapture log;
  // The broken line is the third: counting the \r\n pair as two ends would report 4, and missing
  // the lone \r would report 2.
  TextTable::parse("a = A\rb = B\r\nbroken\nc = C", "t.txt");
  EXPECT_TRUE(log.contains("t.txt:3: skipped")) << log.text();
}

TEST(TextTable, BytesThatAreNotUtf8AreWarnedOfByLineAndShownAsReplacements) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"a Latin-1 byte", "caf\xE9"},         {"a cut-off sequence", "\xD0"},
      {"an overlong slash", "\xC0\xAF"},     {"a surrogate", "\xED\xA0\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80"}, {"a stray continuation", "\x80x"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const TextTable t = TextTable::parse("ok = Ёлка\nbad = " + c.bytes + "\n", "ru.txt");
    EXPECT_EQ(*t.find("ok"), "Ёлка") << c.name;
    ASSERT_NE(t.find("bad"), nullptr) << c.name;
    // These three bytes are U+FFFD in UTF-8. The entry survives with the replacement in it, and a
    // line with several bad bytes still gives one warning.
    EXPECT_NE(t.find("bad")->find("\xEF\xBF\xBD"), std::string::npos) << c.name;
    EXPECT_EQ(log.lines(), 1) << c.name << ": " << log.text();
    EXPECT_TRUE(log.contains("ru.txt:2:")) << c.name << ": " << log.text();
  }
}

TEST(TextTable, AnUnreadableFileIsAnEmptyTableWithALogLine) {
  LogCapture log;
  EXPECT_TRUE(TextTable::load("/nonexistent/yolka/en.txt").Entries().empty());
  EXPECT_TRUE(log.contains("/nonexistent/yolka/en.txt cannot be read"));
}

// The shipped tables: both load cleanly and hold the same keys, each once.
TEST(TextTable, TheShippedTablesHoldTheSameKeys) {
  LogCapture log;
  const TextTable en = TextTable::load(std::string(YOLKA_TEXT_SOURCE) + "/en.txt");
  const TextTable ru = TextTable::load(std::string(YOLKA_TEXT_SOURCE) + "/ru.txt");
  EXPECT_EQ(log.lines(), 0) << log.text();
  const auto keys = [](const TextTable& t, const char* name) {
    std::set<std::string> out;
    // Parsing keeps repeated keys without logging them, so the set's refused insert is what
    // reveals one here.
    for (const auto& e : t.Entries()) EXPECT_TRUE(out.insert(e.key).second) << name << " repeats " << e.key;
    return out;
  };
  const auto enKeys = keys(en, "en.txt"), ruKeys = keys(ru, "ru.txt");
  EXPECT_FALSE(enKeys.empty());
  for (const auto& k : enKeys) EXPECT_TRUE(ruKeys.count(k)) << "ru.txt lacks " << k;
  for (const auto& k : ruKeys) EXPECT_TRUE(enKeys.count(k)) << "en.txt lacks " << k;
}

}  // namespace
}  // namespace yolka

#pragma once
// TextTable: one language's texts, key -> text, in the translator's order.
// Keys may repeat; a look-up takes the first entry with that key.
//
// The file form, one entry a line (assets/text/en.txt, ru.txt):
//   # a comment
//   menu.play = Play
//   menu.hint = Two lines:\nthe second
// Spaces round the "=" are trimmed; "\n" is a line break and "\\" a backslash.
// Lines may end in \n, \r\n or \r. A line without "=" or with an empty key is
// skipped, and bytes that are not UTF-8 show as U+FFFD, each with a log line that
// gives the file and the line number; the rest of the file still loads.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yolka {

class TextTable {
 public:
  struct Entry {
    std::string key;
    std::string value;
  };

  TextTable() = default;
  explicit TextTable(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  const std::vector<Entry>& Entries() const { return entries_; }
  // The first entry with exactly this key, or null.
  const std::string* find(std::string_view key) const;
  void add(std::string key, std::string value) { entries_.push_back({std::move(key), std::move(value)}); }

  // Parses the file form; source names the text in log lines.
  static TextTable parse(std::string_view text, std::string_view source);
  // Reads and parses a file; an unreadable file logs and gives an empty table.
  static TextTable load(const std::filesystem::path& path);

 private:
  std::vector<Entry> entries_;
};

// Where the text tables are: $YOLKA_TEXT_DIR when set; otherwise assets/text
// beside the executable or in one of its parent folders (an installed game, a
// build tree under the checkout), and last the checkout this build came from.
// Empty when none of these holds an en.txt.
std::filesystem::path textDirectory();

}  // namespace yolka

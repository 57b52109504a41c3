/*
 * Turns a language's text file into a table and finds the folder that holds such files. Loading
 * reads the whole file and hands it to the parser, which cuts it line by line and appends the
 * entries in file order. Look-ups scan from the front, so of two equal keys the earlier one wins.
 * The folder search tests candidates for an en.txt and returns the first that has one.
 */
#include "game/localization/TextTable.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace yolka {

namespace {

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A backslash before another character, or at the very end, stays as written: the four characters
// a\tb come out unchanged.
std::string unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t k = 0; k < s.size(); ++k) {
    if (s[k] == '\\' && k + 1 < s.size()) {
      const char next = s[k + 1];
      if (next == 'n') {
        out += '\n';
        ++k;
        continue;
      }
      if (next == '\\') {
        out += '\\';
        ++k;
        continue;
      }
    }
    out += s[k];
  }
  return out;
}

}  // namespace

// The result points into the table's own entries, so a later add can leave it dangling.
const std::string* TextTable::find(std::string_view key) const {
  for (const Entry& e : entries_)
    if (e.key == key) return &e.value;
  return nullptr;
}

TextTable TextTable::parse(std::string_view text, std::string_view source) {
  TextTable table;
  // A byte-order mark from an editor is not part of the first key.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    // On a last line without a line break end is npos: substr takes the rest and text becomes
    // empty, which ends the loop.
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

    const std::string_view body = trim(line);
    if (body.empty() || body.front() == '#') continue;
    // The first "=" divides, so "a = b = c" gives key "a" and text "b = c".
    const size_t eq = body.find('=');
    const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(body.substr(0, eq));
    if (key.empty()) {
      logWarning(std::string(source) + ":" + std::to_string(lineNumber) + ": skipped, not a text line (" +
                 (eq == std::string_view::npos ? "no '='" : "empty key") + "); write key = text");
      continue;
    }
    table.add(std::string(key), unescape(trim(body.substr(eq + 1))));
  }
  return table;
}

TextTable TextTable::load(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    logWarning("text table " + path.string() + " cannot be read; its language shows no texts");
    return {};
  }
  std::stringstream buffer;
  buffer << file.rdbuf();
  return parse(buffer.str(), path.string());
}

std::filesystem::path textDirectory() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With an error code passed in, a folder that is missing or cannot be read counts as a "no"
  // instead of throwing.
  const auto holdsTables = [&ec](const fs::path& dir) { return fs::is_regular_file(dir / "en.txt", ec); };
  if (const char* over = std::getenv("YOLKA_TEXT_DIR"); over && *over) {
    if (holdsTables(over)) return over;
    logWarning(std::string("YOLKA_TEXT_DIR=") + over +
               " holds no en.txt; looking for the text tables elsewhere");
  }
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (holdsTables(dir / "assets" / "text")) return dir / "assets" / "text";
      // The root's parent is the root itself, so without this stop the climb would never end.
      if (dir == dir.root_path()) break;
    }
  }
#ifdef YOLKA_SOURCE_ASSETS
  if (holdsTables(fs::path(YOLKA_SOURCE_ASSETS) / "text")) return fs::path(YOLKA_SOURCE_ASSETS) / "text";
#endif
  return {};
}

}  // namespace yolka

/*
 * Turns a translator's text file into an ordered list of key and value pairs, and finds the folder
 * such files are in. Bytes flow from load into parse, which cuts them into lines, mends bad UTF-8,
 * trims, splits at the "=" and unescapes the value. Faulty input costs a log line and at most its
 * own entry, never the rest of the file.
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

// Length of the well-formed UTF-8 sequence at s[k], or 0 when it is not one.
size_t utf8Length(std::string_view s, size_t k) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(k);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The length test must come first, since it keeps b(k + 1) inside the view when a sequence is
  // cut off at the end of the line.
  if (k + n > s.size() || b(k + 1) < lo || b(k + 1) > hi) return 0;
  for (size_t i = 2; i < n; ++i)
    if (b(k + i) < 0x80 || b(k + i) > 0xBF) return 0;
  return n;
}

// The line with each byte that is not UTF-8 as U+FFFD; how many there were.
int mendUtf8(std::string_view line, std::string& out) {
  int bad = 0;
  out.clear();
  for (size_t k = 0; k < line.size();) {
    const size_t n = utf8Length(line, k);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++bad;
      // Moves on by one byte only, so a valid character right after a bad byte survives. A
      // three-byte character cut to E2 82 counts as two bad bytes.
      ++k;
    } else {
      out.append(line, k, n);
      k += n;
    }
  }
  return bad;
}

}  // namespace

// Scans from the front, so the first of repeated keys wins. The pointer refers into entries_ and
// may dangle after add.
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
  std::string mended;
  while (!text.empty()) {
    ++lineNumber;
    // Lines end in \n, \r\n or a lone \r (old Mac editors), whichever the file uses.
    const size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    // For "a\r\nb" the line ends at 1 and next goes from 2 to 3, so the pair counts as one line
    // end and the logged line numbers stay right.
    size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n')
      ++next;
    text.remove_prefix(next);
    if (const int bad = mendUtf8(line, mended); bad > 0) {
      logWarning(std::string(source) + ":" + std::to_string(lineNumber) + ": " + std::to_string(bad) +
                 " byte(s) that are not UTF-8, shown as \xEF\xBF\xBD; save the file as UTF-8");
      // From here line views mended, which the next pass overwrites; the entry below copies its
      // strings before that.
      line = mended;
    }

    const std::string_view body = trim(line);
    if (body.empty() || body.front() == '#') continue;
    // The first "=" splits, so "a = b = c" gives the key "a" and the value "b = c".
    const size_t eq = body.find('=');
    const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(body.substr(0, eq));
    if (key.empty()) {
      logWarning(std::string(source) + ":" + std::to_string(lineNumber) + ": skipped, not a text line (" +
                 (eq == std::string_view::npos ? "no '='" : "empty key") + "); write key = text");
      continue;
    }
    // Trimming comes before unescaping, so a line break written as \n at either end of a value is
    // kept.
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
  // The view into this temporary string lasts until parse returns, and the table holds copies.
  return parse(buffer.str(), path.string());
}

std::filesystem::path textDirectory() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With the error code passed in, a missing or unreadable folder reads as false and does not
  // throw.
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
      // The parent of the root is the root itself, so without this stop the loop would not end.
      if (dir == dir.root_path()) break;
    }
  }
#ifdef YOLKA_SOURCE_ASSETS
  if (holdsTables(fs::path(YOLKA_SOURCE_ASSETS) / "text")) return fs::path(YOLKA_SOURCE_ASSETS) / "text";
#endif
  return {};
}

}  // namespace yolka

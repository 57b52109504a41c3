// The stored preferences file as found at start: any bytes, or rows of any type in
// a table of our shape. Opening never crashes; a file kept in place decodes the
// same way twice (reading it changed nothing); a file not kept was moved aside whole.

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"

namespace {
namespace fs = std::filesystem;

// The directory is made on the first call and its path kept for the life of the process. The
// process id in the name keeps parallel fuzzing processes out of each other's files, and /dev/shm,
// where present, keeps the files in memory.
const fs::path& workDir() {
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("yolka-prefs-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Aborting, rather than returning an error, is what makes libFuzzer count the input as a crash and
// save it.
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "prefs fuzz: %s\n", what);
  std::abort();
}

// Rows: [kind][type][length][payload] ... into our table, each value bound by the type byte.
void writeRows(const fs::path& file, const uint8_t* data, size_t size) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fail("cannot make a fixture file");
  sqlite3_exec(
      db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
      nullptr, nullptr, nullptr);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &q, nullptr);
  size_t at = 0;
  // A row needs its three header bytes, and its length is cut to what is left. With 5 bytes left
  // and a length byte of 200, n is 2 and the loop then ends.
  for (int row = 0; at + 3 <= size && row < 64; ++row) {
    // The byte is read as signed, so kind runs from -3 to 3: 0xFF is -1 and stays -1, which gives
    // the reader negative kinds too.
    const int kind = static_cast<int8_t>(data[at]) % 4;
    const int type = data[at + 1] % 5;
    const size_t n = std::min<size_t>(data[at + 2], size - at - 3);
    const uint8_t* p = data + at + 3;
    at += 3 + n;
    // Eight keys for up to 64 rows: row 8 is k0 again and replaces the first one.
    const std::string key = "k" + std::to_string(row % 8);
    // SQLite refuses to bind to a statement that has been stepped and not reset.
    sqlite3_reset(q);
    sqlite3_bind_text(q, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(q, 2, kind);
    int64_t i = 0;
    double d = 0;
    // Copying copes with an unaligned payload and with one under eight bytes, whose missing bytes
    // stay zero.
    std::memcpy(&i, p, std::min(n, sizeof i));
    std::memcpy(&d, p, std::min(n, sizeof d));
    switch (type) {
      case 0:
        sqlite3_bind_int64(q, 3, i);
        break;
      case 1:
        sqlite3_bind_double(q, 3, d);
        break;
      case 2:
        sqlite3_bind_text(q, 3, reinterpret_cast<const char*>(p), static_cast<int>(n), SQLITE_TRANSIENT);
        break;
      case 3:
        sqlite3_bind_blob(q, 3, p, static_cast<int>(n), SQLITE_TRANSIENT);
        break;
      default:
        sqlite3_bind_null(q, 3);
    }
    sqlite3_step(q);
  }
  // The statement goes first, as sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(q);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace yolka;
  if (size == 0) return 0;
  setLogSink([](LogLevel, std::string_view) {});
  // Files left by the previous input would change what this one finds.
  fs::remove_all(workDir());
  fs::create_directories(workDir());
  const fs::path file = workDir() / "prefs.db";
  std::string before;
  // The low bit of the first byte picks the form: odd for rows in a real table, even for the
  // remaining bytes as the raw file.
  if (data[0] & 1) {
    writeRows(file, data + 1, size - 1);
  } else {
    before.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the store opens it.
    std::ofstream(file, std::ios::binary) << before;
  }
  {
    SqlitePrefStore first(file);
    const auto values = first.all();
    const fs::path aside = first.movedAside();
    // In row form before is empty, so the byte comparison applies to raw files only.
    if (!aside.empty() && !before.empty()) {
      std::ifstream kept(aside, std::ios::binary);
      const std::string moved((std::istreambuf_iterator<char>(kept)), {});
      if (moved != before) fail("a file moved aside was changed");
    }
    if (first.persistent()) {
      first.setInt("written", 7);  // a store that opened takes writes
      SqlitePrefStore second(file);
      auto reread = second.all();
      if (reread.erase("written") != 1) fail("a write was lost");
      if (!second.movedAside().empty()) fail("a file kept at the first start was refused at the second");
      auto expected = values;
      // Rows use k0 to k7, but a raw file may hold its own "written", which the write above
      // replaced; it is dropped from both sides.
      expected.erase("written");
      if (reread != expected) fail("reading the file twice gave different values");
    }
  }
  setLogSink({});
  return 0;
}

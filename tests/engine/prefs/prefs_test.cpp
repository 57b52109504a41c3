/*
 * Runs the in-memory and SQLite preference stores through their public calls: typed reads with
 * defaults, overwrites, deletion, reopening, and files that are damaged, foreign, empty or
 * unwritable. The SQLite tests mostly make a temporary folder, prepare a file in it, open a store
 * there and compare the values, movedAside() and the captured log with what is expected. Where the
 * log is checked, the capture is created before the store, since opening is what logs. To see what
 * really reached the file, several tests open a second store or a plain SQLite connection on the
 * same path.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"

namespace yolka {
namespace {
namespace fs = std::filesystem;

// Tests declare this before their stores, so it is destroyed after them and the folder goes only
// once they have closed.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array, not a
    // pointer to a literal.
    char tmpl[] = "/tmp/yolka-prefs-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    // A test may have taken away write permission on the folder, and its entries cannot be removed
    // without it. The error_code overloads keep the destructor from throwing.
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
};

// Every back-end reads back what it was given, and the defaults for the rest.
template <class Store>
void roundTrip(Store& s) {
  // The store must arrive empty: these reads expect the caller's default, or zero or an empty
  // string where none is given.
  EXPECT_EQ(s.getInt("sl", 2), 2);
  EXPECT_EQ(s.getInt("money"), 0);
  EXPECT_EQ(s.getFloat("sens0", 1.0f), 1.0f);
  EXPECT_EQ(s.getString("Language"), "");
  EXPECT_FALSE(s.hasKey("Language"));

  s.setInt("sl", 4);
  // INT32_MIN spelled as a sum, because 2147483648 does not fit an int before the minus is
  // applied.
  s.setInt("money", -2147483647 - 1);
  s.setFloat("zhazhda", 0.123456789f);
  s.setString("Language", "Russian");
  // Not read back here; the SQLite test deletes this key to check that a removal survives
  // reopening.
  s.setString("note", "ёлка \"и\" снег");
  EXPECT_EQ(s.getInt("sl", 2), 4);
  EXPECT_EQ(s.getInt("money"), INT32_MIN);
  EXPECT_EQ(s.getFloat("zhazhda"), 0.123456789f);
  EXPECT_EQ(s.getString("Language"), "Russian");
  EXPECT_TRUE(s.hasKey("Language"));
  // A key of another kind reads as the default.
  EXPECT_EQ(s.getFloat("sl", 9.0f), 9.0f);
  EXPECT_EQ(s.getInt("Language", 5), 5);
  // Keys are case-sensitive.
  EXPECT_FALSE(s.hasKey("language"));
}

TEST(PrefsTest, MemoryStoreRoundTrips) {
  MemoryPrefStore s;
  roundTrip(s);
  // roundTrip left "sl" at 4, so reading the default 2 below proves the value is gone.
  s.deleteAll();
  EXPECT_FALSE(s.hasKey("sl"));
  EXPECT_EQ(s.getInt("sl", 2), 2);
}

TEST(PrefsTest, SqliteStoreKeepsEveryWriteAcrossReopening) {
  TempDir dir;
  // "nested" does not exist yet, so the store has to create the folder itself.
  const fs::path file = dir.path / "nested" / "prefs.db";
  {
    SqlitePrefStore s(file);
    ASSERT_TRUE(s.persistent());
    roundTrip(s);
    s.setInt("sl", 3);  // overwrite
    s.deleteKey("note");
  }
  // The mask drops the set-id and sticky bits; what remains must be exactly 0700, closed to group
  // and others.
  EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  // The first store was closed by the end of its scope, so these values can only come from the
  // file.
  SqlitePrefStore again(file);
  EXPECT_EQ(again.getInt("sl", 2), 3);
  EXPECT_EQ(again.getInt("money"), INT32_MIN);
  EXPECT_EQ(again.getFloat("zhazhda"), 0.123456789f);
  EXPECT_EQ(again.getString("Language"), "Russian");
  EXPECT_FALSE(again.hasKey("note"));
  again.deleteAll();
  again.flush();
  // Opened while the store above is still open, so the emptiness it sees was already written to
  // the file.
  SqlitePrefStore third(file);
  EXPECT_TRUE(third.all().empty());
}

TEST(PrefsTest, AWriteIsCommittedBeforeItReturns) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.db";
  SqlitePrefStore s(file);
  s.setInt("recmin", 7);
  // A second connection sees it while the first is still open: the write is committed.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'recmin'", -1, &q, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(q, 0), 7);
  sqlite3_finalize(q);
  sqlite3_close(db);
}

TEST(PrefsTest, ADamagedFileIsMovedAsideAndTheGameStartsFromDefaults) {
  struct Case {
    const char* name;
    std::string content;
  };
  // The explicit length 16 keeps the NUL that ends SQLite's magic string. The second file
  // therefore starts like a database but goes on with 200 meaningless bytes.
  const Case cases[] = {
      {"garbage", std::string(4096, 'x')},
      {"truncated header", std::string("SQLite format 3\0", 16) + std::string(200, '\x7f')},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.db";
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the store opens it.
    std::ofstream(file, std::ios::binary) << c.content;
    std::ofstream(file.string() + "-wal", std::ios::binary) << "wal";
    LogCapture log;
    SqlitePrefStore s(file);
    // After the move a new store is started at the original path, so writes are kept again.
    EXPECT_TRUE(s.persistent()) << c.name;
    EXPECT_EQ(s.getInt("sl", 2), 2) << c.name;
    EXPECT_EQ(log.lines(), 1) << c.name << ": " << log.text();
    EXPECT_TRUE(log.contains("could not be read")) << c.name;
    ASSERT_FALSE(s.movedAside().empty()) << c.name;
    // Kept, not deleted, together with its journal.
    std::ifstream kept(s.movedAside(), std::ios::binary);
    std::string back((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(back, c.content) << c.name;
    EXPECT_TRUE(fs::exists(s.movedAside().string() + "-wal")) << c.name;
    s.setInt("sl", 1);
    SqlitePrefStore again(file);
    EXPECT_EQ(again.getInt("sl", 2), 1) << c.name;
  }
}

// Runs SQL on a file with a plain connection, as another program (or a hand edit) would.
void sql(const fs::path& file, const char* text) {
  sqlite3* db = nullptr;
  // sqlite3_open creates a missing file, which is how the tests make their databases. A failed
  // ASSERT leaves only this helper, not the calling test.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* msg = nullptr;
  EXPECT_EQ(sqlite3_exec(db, text, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "") << "\n" << text;
  sqlite3_free(msg);
  sqlite3_close(db);
}

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The value column has no declared type, so SQLite keeps an integer, real, text or blob as it was
// given.
constexpr const char* kOurTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";

TEST(PrefsTest, AFileThatIsNotOursIsMovedAsideBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    std::string sql;
  };
  // All are sound databases, so only their schema gives them away. The first lacks NOT NULL on its
  // key, and an ordinary SQLite table admits NULL in a TEXT primary key. The last two hold our
  // exact table with something extra beside it.
  const Case cases[] = {
      {"prefs with a null key",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
       "INSERT INTO prefs VALUES(NULL, 0, 5); INSERT INTO prefs VALUES('sl', 0, 3);"},
      {"prefs of another shape",
       "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('sl', x'03');"},
      {"another program's database", "CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES('Jingle');"},
      {"our table beside another", std::string(kOurTable) + "CREATE TABLE notes(x);"},
      {"our table with a trigger",
       std::string(kOurTable) +
           "CREATE TABLE seen(x); CREATE TRIGGER t AFTER INSERT ON prefs BEGIN INSERT INTO "
           "seen VALUES(1); END;"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path file = dir.path / "prefs.db";
    sql(file, c.sql.c_str());
    // Taken after sql() has closed its connection and before the store opens, so a difference
    // later would be the store's doing.
    const std::string before = bytes(file);
    LogCapture log;
    SqlitePrefStore s(file);
    EXPECT_TRUE(s.persistent()) << c.name;
    // The first case stores 3 under "sl"; reading 2 shows that nothing was carried over from the
    // foreign file.
    EXPECT_EQ(s.getInt("sl", 2), 2) << c.name;
    EXPECT_TRUE(log.contains("not a preferences file of this game")) << c.name << ": " << log.text();
    ASSERT_FALSE(s.movedAside().empty()) << c.name;
    // Untouched: no journal mode, schema version or table of ours went into it.
    EXPECT_EQ(bytes(s.movedAside()), before) << c.name;
    s.setInt("sl", 1);
    SqlitePrefStore again(file);
    EXPECT_EQ(again.getInt("sl", 2), 1) << c.name;
    EXPECT_TRUE(again.movedAside().empty()) << c.name;
  }
}

TEST(PrefsTest, KeysAndStringsWithNulBytesComeBackWhole) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.db";
  // The lengths are given because a string built from a bare literal stops at the first NUL: 4 + 1
  // + 3 = 8 bytes for the key.
  const std::string nulKey("skin\0Buy", 8), nulText("a\0b", 3);
  {
    SqlitePrefStore s(file);
    s.setInt("skin", 1);
    // If the key were cut at its NUL, this would overwrite "skin" with 2 and leave two entries
    // instead of three.
    s.setInt(nulKey, 2);
    s.setString("note", nulText);
  }
  SqlitePrefStore again(file);
  EXPECT_EQ(again.getInt("skin"), 1);
  EXPECT_EQ(again.getInt(nulKey), 2);
  EXPECT_EQ(again.getString("note"), nulText);
  EXPECT_EQ(again.all().size(), 3u);
}

TEST(PrefsTest, StoredValuesThatDoNotFitReadAsAbsentAndStayInTheFile) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.db";
  // Five rows must be refused: an integer beyond 32 bits, a real beyond float range, text under an
  // integer kind, a blob under the string kind, and the unknown kind 7. The other four are
  // readable, among them the integer 3 stored as a float.
  sql(file,
      (std::string(kOurTable) +
       "INSERT INTO prefs VALUES('money', 0, 99999999999), ('zhazhda', 1, 1e300), ('sl', 0, 'three'),"
       "('Language', 2, x'00ff'), ('future', 7, 1), ('recmin', 0, 4), ('sens0', 1, 0.5), ('far', 1, 9e999),"
       "('surv', 1, 3);")
          .c_str());
  LogCapture log;
  SqlitePrefStore s(file);
  EXPECT_TRUE(s.movedAside().empty());
  EXPECT_FALSE(s.hasKey("money"));    // not 1215752191
  EXPECT_FALSE(s.hasKey("zhazhda"));  // not inf
  EXPECT_FALSE(s.hasKey("sl"));
  EXPECT_FALSE(s.hasKey("Language"));
  EXPECT_FALSE(s.hasKey("future"));
  EXPECT_EQ(s.getInt("recmin"), 4);
  EXPECT_EQ(s.getFloat("sens0"), 0.5f);
  EXPECT_EQ(s.getFloat("far"), INFINITY);  // a float infinity is a float
  EXPECT_EQ(s.getFloat("surv"), 3.0f);
  EXPECT_EQ(log.lines(), 1) << log.text();
  EXPECT_TRUE(log.contains("5 stored value(s)")) << log.text();
  // Uppercase letters sort before lowercase ones in byte order, so "Language" precedes "future",
  // "money" and the rest.
  EXPECT_TRUE(log.contains("key \"Language\": a string that is not stored as text"))
      << log.text();  // the first, by key
  // Nothing is lost: the rows are still there for a later version, or a person, to read.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'money'", -1, &q, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(q, 0), 99999999999);
  sqlite3_finalize(q);
  sqlite3_close(db);
}

TEST(PrefsTest, AnEmptyFileIsAnEmptyStore) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.db";
  // Leaves a file of zero bytes, which SQLite itself takes for an empty database, so there is
  // nothing to move aside or report.
  std::ofstream(file).close();
  LogCapture log;
  SqlitePrefStore s(file);
  EXPECT_TRUE(s.persistent());
  EXPECT_EQ(log.lines(), 0);
  EXPECT_TRUE(s.movedAside().empty());
}

TEST(PrefsTest, AnUnwritablePlaceKeepsTheRunInMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
  TempDir dir;
  // Without write permission on the folder, the database file cannot be created in it.
  fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
  LogCapture log;
  SqlitePrefStore s(dir.path / "prefs.db");
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(log.contains("cannot write")) << log.text();
  s.setInt("sl", 4);
  EXPECT_EQ(s.getInt("sl", 2), 4);
}

TEST(PrefsTest, AFileThatIsADirectoryIsRefusedWithoutLosingIt) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.db";
  fs::create_directory(file);
  LogCapture log;
  SqlitePrefStore s(file);
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(log.lines(), 1) << log.text();
}

TEST(PrefsTest, DefaultPathFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(SqlitePrefStore::defaultPath(), fs::path("/tmp/xdg-test/yolka/prefs.db"));
  // An empty XDG_DATA_HOME counts as unset, so the path falls back to .local/share under HOME.
  setenv("XDG_DATA_HOME", "", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(SqlitePrefStore::defaultPath(), fs::path("/home/player/.local/share/yolka/prefs.db"));
  // Tests the pointer, not the saved text, so a variable that was set but empty is told apart from
  // one that was not set.
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace yolka

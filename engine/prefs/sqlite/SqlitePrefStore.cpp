/*
 * Backs the in-memory preferences with an SQLite file. The constructor inspects an existing file
 * read-only, then opens it for writing, loads its rows into the base class's map and prepares the
 * write statements. A file found damaged or foreign is moved aside and the open is tried once
 * more; if that fails too, the handles stay null and the persist hooks return at once, leaving a
 * memory-only store. After loading, reads don't touch the database, while each change runs one
 * prepared statement that commits by itself.
 */
#include "engine/prefs/sqlite/SqlitePrefStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Value.h"

namespace yolka {
namespace fs = std::filesystem;

namespace {
// Value kinds as stored in the "kind" column.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

bool exec(sqlite3* db, const char* sql, std::string& error) {
  // SQLite allocates the message, so it is copied into error before being freed. It may stay null,
  // in which case the connection's own message is used; sqlite3_free accepts null.
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  error = msg ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return false;
}

bool isDamage(int code) {
  // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff is 11, SQLITE_CORRUPT.
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

std::string columnText(sqlite3_stmt* q, int column) {
  // By length: a text may hold NUL bytes, and must come back whole.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
  // The text is fetched before its byte count, because fetching may convert the value and change
  // its length. A NULL column gives an empty string.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(q, column))) : std::string();
}

// Why a file is not a preferences file of ours (empty when it is, or has no tables yet).
// Ours holds the prefs table of this shape and nothing else: another program's
// database, or a table of the same name with other columns, is left as it is.
std::string foreignShape(sqlite3* db) {
  sqlite3_stmt* q = nullptr;
  std::string why;
  bool hasPrefs = false;
  if (sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master", -1, &q, nullptr) != SQLITE_OK)
    return sqlite3_errmsg(db);
  // Stops at the first object that does not belong. Indexes named sqlite_autoindex_prefs_ pass,
  // since SQLite creates such names itself for key constraints.
  while (why.empty() && sqlite3_step(q) == SQLITE_ROW) {
    const std::string type = columnText(q, 0), name = columnText(q, 1);
    if (type == "table" && name == "prefs")
      hasPrefs = true;
    else if (!(type == "index" && name.starts_with("sqlite_autoindex_prefs_")))
      why = "it holds " + type + " '" + name + "', which is not ours";
  }
  sqlite3_finalize(q);
  if (!why.empty() || !hasPrefs) return why;

  struct Column {
    const char* name;
    const char* type;
    int notNull, primaryKey;
  };
  // Must match the CREATE TABLE in open(), in column order. The value column is declared without a
  // type, hence the empty string; a change to one side alone would make the store reject its own
  // files.
  static constexpr Column kColumns[] = {
      {"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "", 0, 0}};
  if (sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1, &q,
                         nullptr) != SQLITE_OK)
    return sqlite3_errmsg(db);
  size_t n = 0;
  while (why.empty() && sqlite3_step(q) == SQLITE_ROW) {
    // A fourth column finds no expected entry and is refused here. A table with two matching
    // columns ends the loop with n at 2 and is caught by the count check below.
    const Column* want = n < std::size(kColumns) ? &kColumns[n] : nullptr;
    if (!want || columnText(q, 0) != want->name || columnText(q, 1) != want->type ||
        sqlite3_column_int(q, 2) != want->notNull || sqlite3_column_int(q, 3) != want->primaryKey)
      why = "its prefs table has other columns";
    ++n;
  }
  sqlite3_finalize(q);
  if (why.empty() && n != std::size(kColumns)) why = "its prefs table has other columns";
  return why;
}

// A stored row as a value, or why it cannot be one without changing it.
std::optional<PrefStore::Stored> decodeValue(sqlite3_stmt* q, std::string& why) {
  // Taken before any column is read as a number or text, because a conversion can make the
  // reported type meaningless.
  const int type = sqlite3_column_type(q, 2);
  switch (sqlite3_column_int(q, 1)) {
    case kInt: {
      const sqlite3_int64 x = sqlite3_column_int64(q, 2);
      if (type != SQLITE_INTEGER) {
        why = "an integer that is not stored as one";
        return std::nullopt;
      }
      // Read as 64 bits so that an oversized number is noticed instead of cut: 2147483648 is one
      // above INT32_MAX and is refused.
      if (x < INT32_MIN || x > INT32_MAX) {
        why = "the integer " + std::to_string(x) + " is outside 32 bits";
        return std::nullopt;
      }
      return PrefStore::Stored(static_cast<int32_t>(x));
    }
    case kFloat: {
      // A whole number stored as an integer is accepted too: 3 reads as 3.0f.
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
        why = "a float that is not stored as a number";
        return std::nullopt;
      }
      const double x = sqlite3_column_double(q, 2);
      // Infinity is what a float may hold and we wrote; a finite double beyond float range is not.
      const auto f = std::isinf(x) ? std::optional<float>(static_cast<float>(x)) : toFloat(x);
      if (!f) {
        why = "the float " + formatDouble(x) + " is outside 32-bit range";
        return std::nullopt;
      }
      return PrefStore::Stored(*f);
    }
    case kString:
      if (type != SQLITE_TEXT) {
        why = "a string that is not stored as text";
        return std::nullopt;
      }
      return PrefStore::Stored(columnText(q, 2));
    default:
      why = "kind " + std::to_string(sqlite3_column_int64(q, 1)) + " is unknown to this version";
      return std::nullopt;
  }
}
}  // namespace

fs::path SqlitePrefStore::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
  // An empty variable counts as unset. With neither variable usable the path is relative:
  // ./.local/share/yolka/prefs.db.
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && *home ? home : ".") / ".local" / "share";
  }
  return base / "yolka" / "prefs.db";
}

SqlitePrefStore::SqlitePrefStore(fs::path path) : path_(std::move(path)) {
  std::error_code ec;
  // Owner-only access is set just on a directory created here; the permissions of an existing one
  // are left alone. A bare file name has no parent and skips this. Errors are not examined, since
  // an unusable directory shows itself when the file is opened.
  if (path_.has_parent_path() && !fs::exists(path_.parent_path(), ec)) {
    fs::create_directories(path_.parent_path(), ec);
    fs::permissions(path_.parent_path(), fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  std::string error;
  OpenResult r = check(error);
  if (r == OpenResult::Ok) r = open(error);
  if (r == OpenResult::Damaged) {
    // The connection is closed before the files are renamed. The map is emptied because open() may
    // have loaded some rows before it met the damage.
    close();
    forgetAll();
    moveAside();
    // The second open() can overwrite error, and the log line needs the reason the first file was
    // rejected.
    const std::string first = error;
    r = open(error);
    logError("stored preferences: " + path_.string() + " could not be read (" + first + "); kept it as " +
             movedAside_.string() + " and started from defaults");
  }
  // Also reached when the second attempt reports damage, so there is no further retry. Closing
  // nulls the statements, which is what turns the persist hooks off.
  if (r != OpenResult::Ok) {
    close();
    forgetAll();
    logError("stored preferences: cannot open " + path_.string() + " (" + error +
             "); this run keeps its settings in memory only");
  }
}

SqlitePrefStore::~SqlitePrefStore() {
  close();
}

SqlitePrefStore::OpenResult SqlitePrefStore::check(std::string& error) const {
  // Read-only, so that SQLite neither recovers nor deletes the -wal of a damaged
  // file: it must be kept with the file it belongs to.
  std::error_code ec;
  // A missing or empty file has nothing to inspect, and open() will set it up. A directory is also
  // passed on, to fail there.
  if (!fs::exists(path_, ec) || fs::is_directory(path_, ec) || fs::file_size(path_, ec) == 0)
    return OpenResult::Ok;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  OpenResult result = OpenResult::Ok;  // other failures show again at the real open
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* q = nullptr;
    // A damaged file usually shows itself at the first statement, not at open.
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &q, nullptr);
    // One step is enough: quick_check gives a single row "ok" for a sound database, and otherwise
    // its first row already describes a problem.
    if (rc == SQLITE_OK) rc = sqlite3_step(q);
    if (rc == SQLITE_ROW) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      if (!text || std::string_view(text) != "ok") {
        error = text ? text : "integrity check failed";
        result = OpenResult::Damaged;
      }
    } else if (isDamage(rc)) {
      error = sqlite3_errmsg(db);
      result = OpenResult::Damaged;
    }
    // Finalized after the error message has been read and before the close, which SQLite refuses
    // while statements are outstanding.
    sqlite3_finalize(q);
    // Checked before the first write (journal mode, schema version) so that a file that
    // is not ours is moved aside untouched.
    if (result == OpenResult::Ok) {
      const std::string why = foreignShape(db);
      if (!why.empty()) {
        error = "not a preferences file of this game: " + why;
        result = OpenResult::Damaged;
      }
    }
  } else if (isDamage(rc)) {
    error = sqlite3_errstr(rc);
    result = OpenResult::Damaged;
  }
  // Needed after a failed open as well, since SQLite usually hands out a handle even then; closing
  // null does nothing.
  sqlite3_close(db);
  return result;
}

// On failure this can leave db_, some statements and part of the map filled; the constructor
// cleans up with close() and forgetAll().
SqlitePrefStore::OpenResult SqlitePrefStore::open(std::string& error) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  sqlite3_busy_timeout(db_, 2000);
  // The chain stops at the first failure, so both error and sqlite3_errcode below describe the
  // statement that failed. An existing prefs table is kept with its rows.
  if (!exec(db_, "PRAGMA journal_mode=WAL", error) || !exec(db_, "PRAGMA synchronous=FULL", error) ||
      !exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
            "WITHOUT ROWID",
            error) ||
      !exec(db_, "PRAGMA user_version=1", error)) {
    return isDamage(sqlite3_errcode(db_)) ? OpenResult::Damaged : OpenResult::Failed;
  }

  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return isDamage(sqlite3_errcode(db_)) ? OpenResult::Damaged : OpenResult::Failed;
  }
  // A row that does not decode as it was written reads as absent and stays in the
  // file as it is; one log line tells how many and the first.
  int skipped = 0;
  std::string firstSkipped;
  // The last rc outlives the loop: SQLITE_DONE means every row was visited, anything else means
  // the read broke off partway and the open fails.
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    std::string why;
    std::optional<Stored> value;
    if (sqlite3_column_type(all, 0) != SQLITE_TEXT)
      why = "its key is not text";
    else
      value = decodeValue(all, why);
    if (value) {
      // load() fills the map without calling persist, so reading the file does not write its rows
      // back.
      load(columnText(all, 0), std::move(*value));
    } else if (skipped++ == 0) {
      firstSkipped = "key " + Value::string(columnText(all, 0)).format() + ": " + why;
    }
  }
  sqlite3_finalize(all);
  if (skipped > 0 && (rc == SQLITE_DONE))
    logWarning("stored preferences: " + std::to_string(skipped) + " stored value(s) of " + path_.string() +
               " read as absent, left in the file unchanged (first: " + firstSkipped + ")");
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }

  // Prepared last and reused for each change. The conflict clause replaces kind along with value,
  // so a key can change from integer to string in a single statement.
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &eraseAll_, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return OpenResult::Failed;
  }
  return OpenResult::Ok;
}

void SqlitePrefStore::close() {
  // Statements go before the connection, or sqlite3_close would report it busy and leave it open.
  // Finalizing null does nothing, and the fields are nulled afterwards, so calling this again is
  // harmless.
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  sqlite3_finalize(eraseAll_);
  upsert_ = erase_ = eraseAll_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SqlitePrefStore::moveAside() {
  // The database and its -wal / -shm files move together, never the -wal alone.
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  fs::path target = path_.string() + ".corrupt-" + stamp;
  std::error_code ec;
  // The stamp is in UTC and counts whole seconds, so a second file moved within the same second
  // gets "-1" appended, then "-2", rather than replacing the earlier one.
  for (int n = 1; fs::exists(target, ec); ++n)
    target = path_.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = path_.string() + suffix;
    // SQLite looks for the log under the database's name plus "-wal", so the suffix goes after the
    // new name to keep the pair usable together.
    if (fs::exists(side, ec)) fs::rename(side, target.string() + suffix, ec);
  }
  movedAside_ = target;
}

void SqlitePrefStore::reportWriteFailure(const char* what) {
  // Logged once per store, so a full disk does not add a line for each later write. Callers report
  // before resetting the statement, while the connection still holds the message of the failed
  // step.
  if (writeFailureReported_) return;
  writeFailureReported_ = true;
  logError(std::string("stored preferences: ") + what + " failed (" + sqlite3_errmsg(db_) +
           "); the value is kept for this run only");
}

void SqlitePrefStore::persist(const std::string& key, const Stored& value) {
  // Null when the store runs in memory only; the base class has already put the value in its map.
  if (!upsert_) return;
  sqlite3_reset(upsert_);
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement keeps no pointer into the
  // caller's strings. The explicit length preserves embedded NUL bytes.
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int64(upsert_, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert_, 2, kFloat);
    sqlite3_bind_double(upsert_, 3, *f);
  } else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_int(upsert_, 2, kString);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(upsert_) != SQLITE_DONE) reportWriteFailure("a write");
  // Ends the statement's run straight away, so it holds no lock between writes and can be bound
  // again.
  sqlite3_reset(upsert_);
}

void SqlitePrefStore::persistDelete(const std::string& key) {
  if (!erase_) return;
  sqlite3_reset(erase_);
  sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  // Deleting a key with no row still ends in SQLITE_DONE, so it is not reported as a failure.
  if (sqlite3_step(erase_) != SQLITE_DONE) reportWriteFailure("a delete");
  sqlite3_reset(erase_);
}

void SqlitePrefStore::persistDeleteAll() {
  if (!eraseAll_) return;
  sqlite3_reset(eraseAll_);
  // Clears the whole table, including rows that were skipped at load and never reached the map.
  if (sqlite3_step(eraseAll_) != SQLITE_DONE) reportWriteFailure("deleting all keys");
  sqlite3_reset(eraseAll_);
}

void SqlitePrefStore::flush() {
  // A passive checkpoint copies what it can without waiting for other connections. Its result is
  // ignored because whatever is not copied stays committed in the WAL.
  if (!db_) return;
  // Commits are durable already (synchronous=FULL); fold the WAL into the file too.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace yolka

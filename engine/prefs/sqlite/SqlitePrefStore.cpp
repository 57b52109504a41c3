#include "engine/prefs/sqlite/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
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
// Returns the query's result: a query that fails (a busy lock, a full disk) says
// nothing about the file.
int foreignShape(sqlite3* db, std::string& why, bool& hasPrefs) {
  sqlite3_stmt* q = nullptr;
  hasPrefs = false;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master", -1, &q, nullptr);
  if (rc != SQLITE_OK) return rc;
  while (why.empty() && (rc = sqlite3_step(q)) == SQLITE_ROW) {
    const std::string type = columnText(q, 0), name = columnText(q, 1);
    if (type == "table" && name == "prefs")
      hasPrefs = true;
    else if (!(type == "index" && name.starts_with("sqlite_autoindex_prefs_")))
      why = "it holds " + type + " '" + name + "', which is not ours";
  }
  sqlite3_finalize(q);
  if (!why.empty()) return SQLITE_OK;
  if (rc != SQLITE_DONE) return rc;
  if (!hasPrefs) return SQLITE_OK;

  struct Column {
    const char* name;
    const char* type;
    int notNull, primaryKey;
  };
  static constexpr Column kColumns[] = {
      {"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "", 0, 0}};
  rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1, &q,
                          nullptr);
  if (rc != SQLITE_OK) return rc;
  size_t n = 0;
  while (why.empty() && (rc = sqlite3_step(q)) == SQLITE_ROW) {
    const Column* want = n < std::size(kColumns) ? &kColumns[n] : nullptr;
    if (!want || columnText(q, 0) != want->name || columnText(q, 1) != want->type ||
        sqlite3_column_int(q, 2) != want->notNull || sqlite3_column_int(q, 3) != want->primaryKey)
      why = "its prefs table has other columns";
    ++n;
  }
  sqlite3_finalize(q);
  if (!why.empty()) return SQLITE_OK;
  if (rc != SQLITE_DONE) return rc;
  if (n != std::size(kColumns)) why = "its prefs table has other columns";
  return SQLITE_OK;
}

// The file alone, read in place with no journal or lock: for a store whose shared
// memory cannot be made (a full disk, a folder we may not write).
std::string immutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// A stored row as a value, or why it cannot be one without changing it.
std::optional<PrefStore::Stored> decodeValue(sqlite3_stmt* q, std::string& why) {
  const int type = sqlite3_column_type(q, 2);
  switch (sqlite3_column_int(q, 1)) {
    case kInt: {
      const sqlite3_int64 x = sqlite3_column_int64(q, 2);
      if (type != SQLITE_INTEGER) {
        why = "an integer that is not stored as one";
        return std::nullopt;
      }
      if (x < INT32_MIN || x > INT32_MAX) {
        why = "the integer " + std::to_string(x) + " is outside 32 bits";
        return std::nullopt;
      }
      return PrefStore::Stored(static_cast<int32_t>(x));
    }
    case kFloat: {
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
constexpr const char* kJournals[] = {"-wal", "-shm"};

void makeFolder(const fs::path& file) {
  std::error_code ec;
  if (file.has_parent_path() && !fs::exists(file.parent_path(), ec)) {
    fs::create_directories(file.parent_path(), ec);
    fs::permissions(file.parent_path(), fs::perms::owner_all, fs::perm_options::replace, ec);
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
  makeFolder(path_);
  const bool owner = takeOwnership();
  std::string error;
  ReadResult r = readStored(error);
  if (!owner) {
    // The other game writes this file: its values are read, nothing here is written,
    // so neither game replaces what the other keeps.
    if (r != ReadResult::Ok) forgetAll();
    setKeeping(Keeping::OtherGameOwnsIt);
    logWarning("stored preferences: another game is using " + path_.string() + "; this one read its " +
               std::to_string(all().size()) + " value(s) and keeps nothing it changes");
    return;
  }
  if (r == ReadResult::Damaged) {
    forgetAll();
    const std::string first = error;
    if (!moveAside(error)) {
      setKeeping(Keeping::CannotRead);
      logError("stored preferences: " + path_.string() + " could not be read (" + first +
               "), and could not be moved aside (" + error +
               "): it stays as it is; this run starts from defaults and keeps nothing");
      return;
    }
    logError("stored preferences: " + path_.string() + " could not be read (" + first + "); kept it as " +
             movedAside_.string() + " and started from defaults");
    r = ReadResult::Ok;
  }
  if (r == ReadResult::Unreadable) {
    forgetAll();
    setKeeping(Keeping::CannotRead);
    logError("stored preferences: cannot read " + path_.string() + " (" + error +
             "); it stays as it is; this run starts from defaults and keeps nothing");
    return;
  }
  if (!openForWriting(error)) {
    close();
    setKeeping(Keeping::CannotWrite);
    logError("stored preferences: cannot write " + path_.string() + " (" + error + "); this run uses its " +
             std::to_string(all().size()) + " stored value(s) and keeps no change");
    return;
  }
  remember();
}

SqlitePrefStore::~SqlitePrefStore() {
  close();
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SqlitePrefStore::takeOwnership() {
#ifdef __EMSCRIPTEN__
  return true;  // one page, one store: the page keeps tabs apart
#else
  const std::string lock = path_.string() + ".lock";
  lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) lockFd_ = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
  if (lockFd_ < 0) return true;  // no lock can be made where nothing can be written either
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  const bool held = errno == EWOULDBLOCK;
  ::close(lockFd_);
  lockFd_ = -1;
  return !held;
#endif
}

SqlitePrefStore::ReadResult SqlitePrefStore::readStored(std::string& error) {
  std::error_code ec;
  const fs::file_status st = fs::status(path_, ec);
  if (ec && st.type() != fs::file_type::not_found) {
    error = ec.message();
    return ReadResult::Unreadable;
  }
  if (!fs::exists(st)) return ReadResult::Ok;
  if (fs::is_directory(st)) {
    error = "it is a folder";
    return ReadResult::Unreadable;
  }
  if (fs::file_size(path_, ec) == 0 && !ec) return ReadResult::Ok;

  // Read-only, so that SQLite neither recovers nor deletes the -wal of a damaged
  // file: it must be kept with the file it belongs to.
  int rc = SQLITE_OK;
  ReadResult r = ReadResult::Unreadable;
  sqlite3* db = nullptr;
  rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    r = readWith(db, error, rc);
  } else {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    r = isDamage(rc) ? ReadResult::Damaged : ReadResult::Unreadable;
  }
  sqlite3_close(db);
  const int primary = rc & 0xff;
  if (r != ReadResult::Unreadable || primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return r;

  // No shared memory for the journal: the file alone. Never judged damaged this way
  // (without its journal a file may look torn), so at worst it stays unread.
  db = nullptr;
  if (sqlite3_open_v2(immutableUri(path_).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    std::string again;
    if (readWith(db, again, rc) == ReadResult::Ok) r = ReadResult::Ok;
  }
  sqlite3_close(db);
  return r;
}

SqlitePrefStore::ReadResult SqlitePrefStore::readWith(sqlite3* db, std::string& error, int& rc) {
  forgetAll();
  sqlite3_stmt* q = nullptr;
  // A damaged file usually shows itself at the first statement, not at open.
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &q, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(q);
  if (rc == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    if (!text || std::string_view(text) != "ok") {
      error = text ? text : "integrity check failed";
      sqlite3_finalize(q);
      return ReadResult::Damaged;
    }
  } else {
    error = sqlite3_errmsg(db);
    sqlite3_finalize(q);
    return isDamage(rc) ? ReadResult::Damaged : ReadResult::Unreadable;
  }
  sqlite3_finalize(q);

  // Checked before the first write (journal mode, schema version) so that a file that
  // is not ours is moved aside untouched.
  std::string why;
  bool hasPrefs = false;
  rc = foreignShape(db, why, hasPrefs);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return isDamage(rc) ? ReadResult::Damaged : ReadResult::Unreadable;
  }
  if (!why.empty()) {
    error = "not a preferences file of this game: " + why;
    return ReadResult::Damaged;
  }
  if (!hasPrefs) return ReadResult::Ok;

  rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &q, nullptr);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return isDamage(rc) ? ReadResult::Damaged : ReadResult::Unreadable;
  }
  // A row that does not decode as it was written reads as absent and stays in the
  // file as it is; one log line tells how many and the first.
  int skipped = 0;
  std::string firstSkipped;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    std::string whyNot;
    std::optional<Stored> value;
    if (sqlite3_column_type(q, 0) != SQLITE_TEXT)
      whyNot = "its key is not text";
    else
      value = decodeValue(q, whyNot);
    if (value) {
      load(columnText(q, 0), std::move(*value));
    } else if (skipped++ == 0) {
      firstSkipped = "key " + Value::string(columnText(q, 0)).format() + ": " + whyNot;
    }
  }
  sqlite3_finalize(q);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db);
    forgetAll();
    return isDamage(rc) ? ReadResult::Damaged : ReadResult::Unreadable;
  }
  rc = SQLITE_OK;
  if (skipped > 0)
    logWarning("stored preferences: " + std::to_string(skipped) + " stored value(s) of " + path_.string() +
               " read as absent, left in the file unchanged (first: " + firstSkipped + ")");
  return ReadResult::Ok;
}

bool SqlitePrefStore::openForWriting(std::string& error) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return false;
  }
  // SQLite opens a file it may not write read-only without a word.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file is read-only";
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  if (!exec(db_, "PRAGMA journal_mode=WAL", error) || !exec(db_, "PRAGMA synchronous=FULL", error) ||
      !exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
            "WITHOUT ROWID",
            error))
    return false;
  // Written only when it differs: a store on a full disk still opens.
  sqlite3_stmt* q = nullptr;
  int version = -1;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &q, nullptr) == SQLITE_OK &&
      sqlite3_step(q) == SQLITE_ROW)
    version = sqlite3_column_int(q, 0);
  sqlite3_finalize(q);
  if (version != 1 && !exec(db_, "PRAGMA user_version=1", error)) return false;

  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &eraseAll_, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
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

bool SqlitePrefStore::moveAside(std::string& error) {
  // The database and its -wal / -shm files move together, never the -wal alone.
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  fs::path target = path_.string() + ".corrupt-" + stamp;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec); ++n)
    target = path_.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  const fs::path wal = path_.string() + "-wal", shm = path_.string() + "-shm";
  if (fs::exists(wal, ec)) {
    fs::rename(wal, target.string() + "-wal", ec);
    if (ec) {
      // A -wal left behind would be read into the next file at this path: put the file back.
      error = ec.message();
      std::error_code back;
      fs::rename(target, path_, back);
      return false;
    }
  }
  if (fs::exists(shm, ec)) fs::rename(shm, target.string() + "-shm", ec);
  movedAside_ = target;
  return true;
}

void SqlitePrefStore::remember() {
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) {
    device_ = st.st_dev;
    inode_ = st.st_ino;
  }
  for (int i = 0; i < 2; ++i) {
    journal_[i] = 0;
    if (::stat((path_.string() + kJournals[i]).c_str(), &st) == 0) journal_[i] = st.st_ino;
  }
}

bool SqlitePrefStore::stillOurs() {
  struct stat st {};
  return ::stat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

void SqlitePrefStore::reopenAfterLoss() {
  std::error_code ec;
  const bool gone = !fs::exists(path_, ec);
  close();
  makeFolder(path_);
#ifndef __EMSCRIPTEN__
  // With the folder gone, so is the lock: another game may have taken a new one.
  struct stat held {
  }, now{};
  if (lockFd_ < 0 || ::fstat(lockFd_, &held) != 0 || ::stat((path_.string() + ".lock").c_str(), &now) != 0 ||
      held.st_ino != now.st_ino || held.st_dev != now.st_dev) {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    if (!takeOwnership()) {
      setKeeping(Keeping::OtherGameOwnsIt);
      logWarning(
          "stored preferences: " + path_.string() +
          " was deleted while the game ran, and another game now uses it; this one keeps nothing more");
      return;
    }
  }
#endif
  std::string error;
  std::string what = gone ? "was deleted while the game ran" : "was replaced while the game ran";
  // Our old file's journal, left at the path, would be read into the new file: what it
  // held is in this run's values.
  for (int i = 0; i < 2; ++i) {
    struct stat st {};
    const std::string side = path_.string() + kJournals[i];
    if (journal_[i] && ::stat(side.c_str(), &st) == 0 && st.st_ino == journal_[i]) ::unlink(side.c_str());
  }
  if (!gone) {
    // Whatever is there now is read as at start: its own values join this run's.
    const auto ours = all();
    const ReadResult r = readStored(error);
    auto found = all();
    forgetAll();
    for (auto& [k, v] : found) load(k, std::move(v));
    for (const auto& [k, v] : ours) load(k, v);
    if (r == ReadResult::Damaged) {
      const std::string first = error;
      if (!moveAside(error)) {
        setKeeping(Keeping::CannotWrite);
        logError("stored preferences: " + path_.string() + " " + what +
                 " by a file that could not be read (" + first + ") nor moved aside (" + error +
                 "); this run keeps nothing more");
        return;
      }
      what += " by a file that could not be read (" + first + "; kept as " + movedAside_.string() + ")";
    } else if (r == ReadResult::Unreadable) {
      setKeeping(Keeping::CannotWrite);
      logError("stored preferences: " + path_.string() + " " + what + " by a file that cannot be read (" +
               error + "); it stays as it is and this run keeps nothing more");
      return;
    }
  }
  if (!openForWriting(error)) {
    close();
    setKeeping(Keeping::CannotWrite);
    logError("stored preferences: " + path_.string() + " " + what + ", and cannot be written again (" +
             error + "); this run keeps nothing more");
    return;
  }
  bool written = exec(db_, "BEGIN IMMEDIATE", error);
  for (auto it = all().begin(); written && it != all().end(); ++it) written = writeRow(it->first, it->second);
  written = written && exec(db_, "COMMIT", error);
  if (!written) {
    exec(db_, "ROLLBACK", error);
    reportWriteFailure("writing the store again");
    return;
  }
  remember();
  logWarning("stored preferences: " + path_.string() + " " + what + "; wrote this run's " +
             std::to_string(all().size()) + " value(s) into " + (gone ? "a fresh store" : "it"));
}

void SqlitePrefStore::reportWriteFailure(const char* what) {
  setKeeping(Keeping::CannotWrite);
  if (writeFailureReported_) return;
  writeFailureReported_ = true;
  logError(std::string("stored preferences: ") + what + " failed (" + (db_ ? sqlite3_errmsg(db_) : "closed") +
           "); the value is kept for this run only");
}

bool SqlitePrefStore::writeRow(const std::string& key, const Stored& value) {
  sqlite3_reset(upsert_);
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
  const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
  sqlite3_reset(upsert_);
  return done;
}

void SqlitePrefStore::persist(const std::string& key, const Stored& value) {
  if (!db_) return;
  if (!stillOurs()) {
    reopenAfterLoss();  // writes every value, this one too
    return;
  }
  if (!writeRow(key, value)) reportWriteFailure("a write");
  if (!journal_[0]) remember();  // the journal appears with the first write
}

void SqlitePrefStore::persistDelete(const std::string& key) {
  if (!db_) return;
  if (!stillOurs()) reopenAfterLoss();
  if (!erase_) return;
  sqlite3_reset(erase_);
  sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(erase_) != SQLITE_DONE) reportWriteFailure("a delete");
  sqlite3_reset(erase_);
}

void SqlitePrefStore::persistDeleteAll() {
  if (!db_) return;
  if (!stillOurs()) reopenAfterLoss();
  if (!eraseAll_) return;
  sqlite3_reset(eraseAll_);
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

#include "engine/prefs/sqlite/SqlitePrefStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace yolka {
namespace fs = std::filesystem;

namespace {
// Value kinds as stored in the "kind" column.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  error = msg ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return false;
}

bool isDamage(int code) {
  code &= 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}
}  // namespace

fs::path SqlitePrefStore::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  fs::path base;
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
  if (path_.has_parent_path() && !fs::exists(path_.parent_path(), ec)) {
    fs::create_directories(path_.parent_path(), ec);
    fs::permissions(path_.parent_path(), fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  std::string error;
  OpenResult r = check(error);
  if (r == OpenResult::Ok) r = open(error);
  if (r == OpenResult::Damaged) {
    close();
    forgetAll();
    moveAside();
    const std::string first = error;
    r = open(error);
    logError("stored preferences: " + path_.string() + " could not be read (" + first + "); kept it as " +
             movedAside_.string() + " and started from defaults");
  }
  if (r != OpenResult::Ok) {
    close();
    forgetAll();
    logError("stored preferences: cannot open " + path_.string() + " (" + error +
             "); this run keeps its settings in memory only");
  }
}

SqlitePrefStore::~SqlitePrefStore() { close(); }

SqlitePrefStore::OpenResult SqlitePrefStore::check(std::string& error) const {
  // Read-only, so that SQLite neither recovers nor deletes the -wal of a damaged
  // file: it must be kept with the file it belongs to.
  std::error_code ec;
  if (!fs::exists(path_, ec) || fs::is_directory(path_, ec) || fs::file_size(path_, ec) == 0) return OpenResult::Ok;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  OpenResult result = OpenResult::Ok;  // other failures show again at the real open
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* q = nullptr;
    // A damaged file usually shows itself at the first statement, not at open.
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &q, nullptr);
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
    sqlite3_finalize(q);
  } else if (isDamage(rc)) {
    error = sqlite3_errstr(rc);
    result = OpenResult::Damaged;
  }
  sqlite3_close(db);
  return result;
}

SqlitePrefStore::OpenResult SqlitePrefStore::open(std::string& error) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  sqlite3_busy_timeout(db_, 2000);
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
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)));
    switch (sqlite3_column_int(all, 1)) {
      case kInt:
        load(std::move(key), static_cast<int32_t>(sqlite3_column_int64(all, 2)));
        break;
      case kFloat:
        load(std::move(key), static_cast<float>(sqlite3_column_double(all, 2)));
        break;
      case kString: {
        const unsigned char* text = sqlite3_column_text(all, 2);
        load(std::move(key), std::string(text ? reinterpret_cast<const char*>(text) : ""));
        break;
      }
      default:
        break;  // a kind this version does not know: leave it alone
    }
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return isDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }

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
  for (int n = 1; fs::exists(target, ec); ++n) target = path_.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path side = path_.string() + suffix;
    if (fs::exists(side, ec)) fs::rename(side, target.string() + suffix, ec);
  }
  movedAside_ = target;
}

void SqlitePrefStore::reportWriteFailure(const char* what) {
  if (writeFailureReported_) return;
  writeFailureReported_ = true;
  logError(std::string("stored preferences: ") + what + " failed (" + sqlite3_errmsg(db_) +
           "); the value is kept for this run only");
}

void SqlitePrefStore::persist(const std::string& key, const Stored& value) {
  if (!upsert_) return;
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
  if (sqlite3_step(upsert_) != SQLITE_DONE) reportWriteFailure("a write");
  sqlite3_reset(upsert_);
}

void SqlitePrefStore::persistDelete(const std::string& key) {
  if (!erase_) return;
  sqlite3_reset(erase_);
  sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(erase_) != SQLITE_DONE) reportWriteFailure("a delete");
  sqlite3_reset(erase_);
}

void SqlitePrefStore::persistDeleteAll() {
  if (!eraseAll_) return;
  sqlite3_reset(eraseAll_);
  if (sqlite3_step(eraseAll_) != SQLITE_DONE) reportWriteFailure("deleting all keys");
  sqlite3_reset(eraseAll_);
}

void SqlitePrefStore::flush() {
  if (!db_) return;
  // Commits are durable already (synchronous=FULL); fold the WAL into the file too.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace yolka

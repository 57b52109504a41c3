#pragma once
// Stored preferences in an SQLite file: one committed transaction per write,
// WAL journal with full sync, so a write that returned survives a crash.
// A damaged or unreadable file is moved aside (never deleted) and the game
// starts from defaults.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace yolka {

class SqlitePrefStore final : public PrefStore {
 public:
  // Opens (or creates) the file; never throws. When even a fresh file cannot be
  // made, the store keeps this run's values in memory and says so in the log.
  explicit SqlitePrefStore(std::filesystem::path path);
  ~SqlitePrefStore() override;

  bool persistent() const { return db_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }
  // Where a damaged file went, when one was moved aside at open.
  const std::filesystem::path& movedAside() const { return movedAside_; }

  void flush() override;

  // $XDG_DATA_HOME/yolka/prefs.db, or ~/.local/share/yolka/prefs.db.
  static std::filesystem::path defaultPath();

 protected:
  void persist(const std::string& key, const Stored& value) override;
  void persistDelete(const std::string& key) override;
  void persistDeleteAll() override;

 private:
  enum class OpenResult { Ok, Damaged, Failed };
  OpenResult check(std::string& error) const;
  OpenResult open(std::string& error);
  void close();
  void moveAside();
  void reportWriteFailure(const char* what);

  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  bool writeFailureReported_ = false;
};

}  // namespace yolka

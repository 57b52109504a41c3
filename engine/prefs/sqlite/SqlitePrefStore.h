#pragma once
// Stored preferences in an SQLite file: one committed transaction per write,
// WAL journal with full sync, so a write that returned survives a crash.
//
// A store has one owner: the first game to open it holds a lock beside it; a
// second game reads the values and keeps nothing, so neither replaces what the
// other wrote. Only a file that is positively not ours or fails its integrity
// check is moved aside (never deleted); a full disk, a read-only file or a busy
// lock is not damage: the run uses the stored values and keeps no change.
// A store deleted or replaced while the game runs is written afresh.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace yolka {

class SqlitePrefStore final : public PrefStore {
 public:
  // Opens (or creates) the file; never throws. When it cannot be written, the
  // store serves what it could read and says so in the log.
  explicit SqlitePrefStore(std::filesystem::path path);
  ~SqlitePrefStore() override;

  // Writes reach the file.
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
  enum class ReadResult { Ok, Damaged, Unreadable };
  ReadResult readStored(std::string& error);
  ReadResult readWith(sqlite3* db, std::string& error, int& rc);
  bool openForWriting(std::string& error);
  void close();
  bool moveAside(std::string& error);
  bool takeOwnership();
  void remember();
  bool stillOurs();
  void reopenAfterLoss();
  bool writeRow(const std::string& key, const Stored& value);
  void reportWriteFailure(const char* what);

  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  int lockFd_ = -1;
  // The file we opened, to notice it deleted or replaced under us.
  dev_t device_ = 0;
  ino_t inode_ = 0;
  ino_t journal_[2] = {};  // its -wal and -shm
  bool writeFailureReported_ = false;
};

}  // namespace yolka

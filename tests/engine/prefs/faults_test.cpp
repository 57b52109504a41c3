// Stored preferences when the place they live misbehaves: a full disk, a file the
// player may read but not write, a busy lock, two games on one store, a store
// deleted or replaced while the game runs. In each, what was stored before is
// never moved aside or replaced, and the log says once what happened.

#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"

namespace yolka {
namespace {
namespace fs = std::filesystem;
using Keeping = PrefStore::Keeping;

struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/yolka-faults-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, ec);
    fs::remove_all(path, ec);
  }
};

constexpr uid_t kNobody = 65534;

// Runs body in a child process (after setup there), so limits and a changed user
// stay there; returns what the body found wrong, or the way the child ended.
std::string inChild(const std::function<void()>& setup, const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(fds[0]);
    setup();
    const std::string found = body();
    if (write(fds[1], found.data(), found.size()) < 0) _exit(5);
    _exit(0);
  }
  close(fds[1]);
  std::string found;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) found.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    found += " (the child ended with status " + std::to_string(status) + ")";
  return found;
}

void becomeNobody() {
  if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(6);
}

// A store holding progress, closed as a game closes it.
void storeProgress(const fs::path& file) {
  setLogSink([](LogLevel, std::string_view) {});
  SqlitePrefStore s(file);
  s.setInt("money", 1000);
  s.setInt("sl", 3);
  s.setString("Language", "Russian");
  s.flush();
  setLogSink({});
}

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

int filesIn(const fs::path& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

// What a store that cannot be written must do: serve the stored values, move
// nothing aside, say so once, take writes for the run only.
std::string servesStoredValuesAndKeepsNothing(const fs::path& file, const char* expectedLine) {
  std::string wrong;
  const std::string before = bytes(file);
  const int files = filesIn(file.parent_path());
  {
    LogCapture log;
    SqlitePrefStore s(file);
    if (s.getInt("money") != 1000 || s.getInt("sl", 2) != 3 || s.getString("Language") != "Russian")
      wrong += "the stored values were not read; ";
    if (!s.movedAside().empty()) wrong += "the store was moved aside; ";
    s.setInt("money", 1005);
    if (s.getInt("money") != 1005) wrong += "a write is not read back in the run; ";
    if (s.keeping() == Keeping::Kept) wrong += "the store claims to keep writes; ";
    if (log.lines() != 1 || !log.contains(expectedLine) || log.contains("kept it as"))
      wrong += "the log said: " + log.text() + "; ";
  }
  if (bytes(file) != before) wrong += "the file changed; ";
  if (filesIn(file.parent_path()) > files + 2)
    wrong += "files were added beside it; ";  // -wal / -shm at most
  return wrong;
}

TEST(PrefsFaults, AFullDiskAtStartKeepsTheStoreAndItsValues) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.db";
  storeProgress(file);
  // Nothing may grow: the journal's shared memory cannot be made, no page written.
  const std::string wrong = inChild(
      [] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
      },
      [&] { return servesStoredValuesAndKeepsNothing(file, "stored preferences"); });
  EXPECT_EQ(wrong, "");
  SqlitePrefStore again(file);
  EXPECT_EQ(again.getInt("money"), 1000);
  EXPECT_TRUE(again.movedAside().empty());
}

TEST(PrefsFaults, AFullFileSystemAtStartKeepsTheStoreAndItsValues) {
  // A real ENOSPC needs a small file system of our own.
  TempDir dir;
  const fs::path mnt = dir.path / "small";
  fs::create_directory(mnt);
  if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  struct Unmount {
    fs::path at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{mnt};
  const fs::path file = mnt / "prefs.db";
  storeProgress(file);
  {
    std::ofstream fill(mnt / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (fill.write(block.data(), block.size()) && fill.flush()) {
    }
  }
  EXPECT_EQ(servesStoredValuesAndKeepsNothing(file, "stored preferences"), "");
  fs::remove(mnt / "filler");
  SqlitePrefStore again(file);
  EXPECT_EQ(again.getInt("money"), 1000);
  EXPECT_TRUE(again.movedAside().empty());
}

// A file the player may read but not write: not theirs (as root, the child becomes
// nobody), or read-only in a read-only folder.
std::string asReadOnly(const fs::path& dir, const fs::path& file, const std::function<std::string()>& body) {
  if (geteuid() == 0) {
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    return inChild(becomeNobody, body);
  }
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  return body();
}

TEST(PrefsFaults, AStoreThatCanBeReadButNotWrittenKeepsItsValuesForTheRun) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.db";
  storeProgress(file);
  EXPECT_EQ(
      asReadOnly(dir.path, file, [&] { return servesStoredValuesAndKeepsNothing(file, "cannot write"); }),
      "");
}

TEST(PrefsFaults, ADamagedFileThatCannotBeMovedIsNotSaidToBeMoved) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.db";
  std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
  const std::string wrong = asReadOnly(dir.path, file, [&] {
    std::string found;
    LogCapture log;
    SqlitePrefStore s(file);
    if (!s.movedAside().empty()) found += "claims a move; ";
    if (!log.contains("could not be moved aside") || log.contains("kept it as"))
      found += "log: " + log.text();
    if (s.keeping() == Keeping::Kept) found += "claims to keep writes; ";
    return found;
  });
  EXPECT_EQ(wrong, "");
  EXPECT_EQ(bytes(file), std::string(4096, 'x'));
}

TEST(PrefsFaults, ABusyStoreIsNotDamage) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.db";
  storeProgress(file);
  // Another program holds the file locked for writing, so even reading waits and gives up.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(
                other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('x', 0, 1);",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    LogCapture log;
    SqlitePrefStore s(file);
    EXPECT_TRUE(s.movedAside().empty());
    EXPECT_EQ(s.keeping(), Keeping::CannotRead);
    EXPECT_EQ(log.lines(), 1) << log.text();
    EXPECT_TRUE(log.contains("cannot read")) << log.text();
    s.setInt("money", 1);  // a run from defaults writes nothing over the stored values
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  SqlitePrefStore again(file);
  EXPECT_EQ(again.getInt("money"), 1000);
  EXPECT_EQ(again.keeping(), Keeping::Kept);
}

TEST(PrefsFaults, ASecondGameOnOneStoreIsToldAndReplacesNothing) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.db";
  storeProgress(file);
  {
    SqlitePrefStore first(file);
    first.setInt("money", 1010);
    // The second game is another process, as two windows are.
    const std::string wrong = inChild([] {},
                                      [&] {
                                        std::string found;
                                        LogCapture log;
                                        SqlitePrefStore second(file);
                                        if (second.getInt("money") != 1010)
                                          found += "it did not read the first game's coins; ";
                                        if (second.keeping() != Keeping::OtherGameOwnsIt)
                                          found += "it was not told; ";
                                        if (!log.contains("another game is using"))
                                          found += "log: " + log.text() + "; ";
                                        second.setInt("money", 1500);
                                        second.setInt("skin", 4);
                                        return found;
                                      });
    EXPECT_EQ(wrong, "");
    first.setInt("money", 1020);
  }
  {
    SqlitePrefStore after(file);
    EXPECT_EQ(after.getInt("money"), 1020);
    EXPECT_FALSE(after.hasKey("skin"));
    EXPECT_EQ(after.keeping(), Keeping::Kept);  // the first game is gone: the next one owns the store
    after.setInt("money", 1030);
  }
  SqlitePrefStore last(file);
  EXPECT_EQ(last.getInt("money"), 1030);
}

TEST(PrefsFaults, AStoreDeletedOrReplacedWhileTheGameRunsIsWrittenAgain) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> lose;
    const char* line;
  };
  const Case cases[] = {
      {"the file deleted",
       [](const fs::path& f) {
         for (const char* s : {"", "-wal", "-shm"}) fs::remove(f.string() + s);
       },
       "was deleted while the game ran"},
      {"the folder deleted", [](const fs::path& f) { fs::remove_all(f.parent_path()); },
       "was deleted while the game ran"},
      {"the file replaced by another store",
       [](const fs::path& f) {
         const fs::path other = f.parent_path().parent_path() / "other.db";
         {
           SqlitePrefStore o(other);
           o.setInt("extra", 7);
           o.setInt("money", 1);
         }
         fs::rename(other, f);
       },
       "was replaced while the game ran"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path file = dir.path / "data" / "prefs.db";
    {
      SqlitePrefStore s(file);
      s.setInt("money", 1000);
      s.setInt("sl", 3);
      c.lose(file);
      LogCapture log;
      s.setInt("skin", 2);
      s.setInt("recmin", 5);
      EXPECT_EQ(log.lines(), 1) << c.name << ": " << log.text();
      EXPECT_TRUE(log.contains(c.line)) << c.name << ": " << log.text();
      EXPECT_EQ(s.keeping(), Keeping::Kept) << c.name;
    }
    SqlitePrefStore again(file);
    EXPECT_EQ(again.getInt("money"), 1000) << c.name;
    EXPECT_EQ(again.getInt("sl"), 3) << c.name;
    EXPECT_EQ(again.getInt("skin"), 2) << c.name;
    EXPECT_EQ(again.getInt("recmin"), 5) << c.name;
    if (std::string(c.name).find("replaced") != std::string::npos) {
      EXPECT_EQ(again.getInt("extra"), 7) << c.name;  // the new file's own values stay
    }
  }
}

}  // namespace
}  // namespace yolka

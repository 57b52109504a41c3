// Stored preferences under kill -9: a child process writes while the parent kills
// it at random moments. After every kill the file passes an integrity check and
// holds every write the child had been told was done.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"

namespace yolka {
namespace {
namespace fs = std::filesystem;

constexpr int kKills = 24;

// The child: writes key "k<i>" = i (and a string and a float beside it) from `from`
// on, and reports each i on the pipe once its write has returned.
[[noreturn]] void writer(const fs::path& file, int from, int ack) {
  setLogSink([](LogLevel, std::string_view) {});
  SqlitePrefStore store(file);
  if (!store.persistent()) _exit(3);
  for (int i = from;; ++i) {
    store.setInt("k" + std::to_string(i), i);
    store.setString("last", "written " + std::to_string(i));
    store.setFloat("progress", static_cast<float>(i) * 0.5f);
    if (write(ack, &i, sizeof i) != sizeof i) _exit(4);
  }
}

std::string integrity(const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open";
  }
  sqlite3_stmt* q = nullptr;
  std::string result = "no answer";
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK &&
      sqlite3_step(q) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
  sqlite3_finalize(q);
  sqlite3_close(db);
  return result;
}

TEST(PrefsDurability, EveryAcknowledgedWriteSurvivesKillNine) {
  char tmpl[] = "/tmp/yolka-kill-XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const fs::path file = dir / "prefs.db";
  std::mt19937 random(20261231);
  int acknowledged = -1;  // the highest i the child reported
  int killedMidWrite = 0;

  for (int round = 0; round < kKills; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writer(file, acknowledged + 1, fds[1]);
    }
    close(fds[1]);
    // Wait for the first acknowledgement (the child has opened the store), then a random while more.
    const auto deadline = [&] {
      std::uniform_int_distribution<int> ms(1, 40);
      return std::chrono::milliseconds(ms(random));
    }();
    const int roundStart = acknowledged;
    auto readAcks = [&](int timeoutMs) {
      pollfd p{fds[0], POLLIN, 0};
      while (poll(&p, 1, timeoutMs) > 0) {
        int i = 0;
        const ssize_t n = read(fds[0], &i, sizeof i);
        if (n != sizeof i) return false;  // closed
        EXPECT_EQ(i, acknowledged + 1);
        acknowledged = i;
        timeoutMs = 0;
      }
      return true;
    };
    const auto begun = std::chrono::steady_clock::now();
    while (acknowledged == roundStart && std::chrono::steady_clock::now() - begun < std::chrono::seconds(20))
      readAcks(50);
    ASSERT_GT(acknowledged, roundStart) << "the writer never wrote (round " << round << ")";
    const auto stopAt = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < stopAt) readAcks(1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
    readAcks(0);  // what it reported before it died was acknowledged too
    close(fds[0]);

    ASSERT_EQ(integrity(file), "ok") << "after kill " << round;
    LogCapture log;
    SqlitePrefStore store(file);
    ASSERT_TRUE(store.movedAside().empty()) << "after kill " << round << ": " << log.text();
    for (int i = 0; i <= acknowledged; ++i)
      ASSERT_EQ(store.getInt("k" + std::to_string(i), -1), i) << "write " << i << " lost at kill " << round;
    // At most the one write in flight went further than what was reported.
    const int last = store.getInt("k" + std::to_string(acknowledged + 1), -1);
    if (last == acknowledged + 1) ++killedMidWrite;
    EXPECT_FALSE(store.hasKey("k" + std::to_string(acknowledged + 2))) << "after kill " << round;
    if (last == acknowledged + 1) acknowledged = last;  // the next child goes on after it
  }
  EXPECT_GT(acknowledged, kKills);
  RecordProperty("writes", acknowledged + 1);
  RecordProperty("killedAfterCommitBeforeReport", killedMidWrite);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace yolka

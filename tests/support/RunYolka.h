#pragma once
// Runs the game's executable as a developer or CI does, for the tests that
// check it from outside: standard input fed from a string, standard output and
// standard error read back together. The including target defines YOLKA_EXE.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef YOLKA_EXE
#error "define YOLKA_EXE (the yolka executable's path) for this test target"
#endif

namespace yolka::test {

struct RunResult {
  int code;  // the exit status; -1 when the process did not exit by itself
  std::string out;
};

// prefix: words put before the executable on the command line (an `env ...`), or empty.
inline RunResult runYolka(const std::string& args, const std::string& input = "",
                          const std::string& prefix = "") {
  namespace fs = std::filesystem;
  static std::atomic<int> runs{0};
  const fs::path in =
      fs::temp_directory_path() / ("yolka-in-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
  std::ofstream(in) << input;
  const std::string cmd =
      prefix + (prefix.empty() ? "" : " ") + YOLKA_EXE + " " + args + " < " + in.string() + " 2>&1";
  RunResult r{-1, {}};
  if (FILE* p = popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::remove(in);
  return r;
}

}  // namespace yolka::test

#pragma once
// The desktop back-end: xdg-open for addresses, the locale for the language.
// The opener is started directly with posix_spawnp, never through a shell, and
// gets the address as its one argument, so nothing in an address is ever read
// as a command.

#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/os/OsServices.h"

namespace yolka {

class DesktopOsBackend final : public OsBackend {
 public:
  // opener: a program name looked up in PATH, or a path.
  explicit DesktopOsBackend(std::string opener = "xdg-open");
  ~DesktopOsBackend() override;

  bool openUrl(const std::string& url) override;
  std::string systemLanguage() override { return languageFromEnvironment(); }
  void poll() override;
  bool canQuit() const override;

  // Waits for every opener started so far (tests).
  void waitForOpeners();
  const std::vector<pid_t>& openers() const { return children_; }

 private:
  std::string opener_;
  std::vector<pid_t> children_;  // started, not yet collected
};

}  // namespace yolka

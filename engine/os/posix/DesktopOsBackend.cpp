#include "engine/os/posix/DesktopOsBackend.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace yolka {

DesktopOsBackend::DesktopOsBackend(std::string opener) : opener_(std::move(opener)) {}

DesktopOsBackend::~DesktopOsBackend() {
  poll();
}

bool DesktopOsBackend::openUrl(const std::string& url) {
  // argv is exactly {opener, url}: no shell, so nothing in the address is a command.
  std::string program = opener_;
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    logWarning("openUrl: could not start " + opener_ + ": " + std::strerror(err));
    return false;
  }
  children_.push_back(pid);
  return true;
}

bool DesktopOsBackend::canQuit() const {
  return true;
}

void DesktopOsBackend::poll() {
  // Collect openers that have finished, so none is left a zombie.
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void DesktopOsBackend::waitForOpeners() {
  for (pid_t pid : children_) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children_.clear();
}

}  // namespace yolka

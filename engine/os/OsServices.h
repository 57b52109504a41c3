#pragma once
// The operating-system module. Addresses are checked here, before any back-end
// sees them, so no back-end can be handed a file path or a command line.
//
// The default back-end (NullOsBackend) records what it was asked. The desktop
// game installs the real one before the first use:
//   rt.emplaceModule<OsServices>(rt, std::make_unique<DesktopOsBackend>());

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/System.h"

namespace yolka {

class Runtime;

class OsBackend {
 public:
  virtual ~OsBackend() = default;
  // url has been checked: http(s), a host, no control characters.
  virtual bool openUrl(const std::string& url) = 0;
  virtual std::string systemLanguage() = 0;
  // Once a frame: collect finished helper processes and the like.
  virtual void poll() {}
  // False where the application cannot end itself (a page in a browser tab).
  virtual bool canQuit() const { return true; }
};

class OsServices final : public System {
 public:
  explicit OsServices(Runtime& rt);
  OsServices(Runtime& rt, std::unique_ptr<OsBackend> backend);
  ~OsServices() override;
  OsServices(const OsServices&) = delete;
  OsServices& operator=(const OsServices&) = delete;

  bool openUrl(std::string_view url);
  // Raises the flag the app polls, and tells the app's handler (a desktop loop
  // that waits on window events can end on it without polling). Where the
  // application cannot end itself, the main menu is loaded instead.
  void quit();
  bool canQuit() const { return backend_->canQuit(); }
  bool quitRequested() const { return quitRequested_; }
  void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
  std::string systemLanguage() { return backend_->systemLanguage(); }

  OsBackend& backend() { return *backend_; }
  void frameBegin() override { backend_->poll(); }

 private:
  Runtime& rt_;
  std::unique_ptr<OsBackend> backend_;
  std::function<void()> quitHandler_;
  bool quitRequested_ = false;
};

// The address checks openUrl applies; true when url may go to a browser.
bool isWebAddress(std::string_view url);
// "ru_RU.UTF-8" -> "Russian", "en_GB" -> "English", "C" -> "English";
// "Unknown" for a language we do not know.
std::string languageFromLocale(std::string_view locale);
// The first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG that is set, as a language.
std::string languageFromEnvironment();

}  // namespace yolka

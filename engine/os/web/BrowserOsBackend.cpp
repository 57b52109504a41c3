// The desktop back-end's class in the web build: addresses open in a new tab of
// the browser, never in the game's own page; the language comes from the
// browser (Emscripten fills LANG from it). No helper processes exist here.

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/os/posix/DesktopOsBackend.h"

namespace {
// clang-format off
// noopener: the opened page gets no handle back to the game's window.
EM_JS(int, yolka_open_tab, (const char* url), {
  if (typeof window === 'undefined' || !window.open) return 0;
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  return 1;
});
// clang-format on
}  // namespace

namespace yolka {

DesktopOsBackend::DesktopOsBackend(std::string opener) : opener_(std::move(opener)) {}

DesktopOsBackend::~DesktopOsBackend() = default;

bool DesktopOsBackend::openUrl(const std::string& url) {
  if (!yolka_open_tab(url.c_str())) {
    logWarning("openUrl: no browser window to open " + url + " in");
    return false;
  }
  return true;
}

// A page cannot close its own tab.
bool DesktopOsBackend::canQuit() const {
  return false;
}

void DesktopOsBackend::poll() {}

void DesktopOsBackend::waitForOpeners() {}

}  // namespace yolka

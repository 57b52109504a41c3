#pragma once
// Records what it is asked and opens nothing: for headless runs and tests.

#include <string>
#include <vector>

#include "engine/os/OsServices.h"

namespace yolka {

class NullOsBackend final : public OsBackend {
 public:
  bool openUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::string systemLanguage() override { return language; }
  bool canQuit() const override { return quits; }

  std::vector<std::string> opened;  // addresses, oldest first
  std::string language = "English";
  bool quits = true;  // false: as a browser page, which cannot close itself
};

}  // namespace yolka

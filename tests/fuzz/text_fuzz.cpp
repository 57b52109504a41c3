// Text tables (assets/text/*.txt): any text parses; bad lines are skipped with a
// log line, and no entry comes out with an empty key.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/localization/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace yolka;
  setLogSink([](LogLevel, std::string_view) {});
  const TextTable t =
      TextTable::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
  for (const auto& e : t.Entries()) {
    if (e.key.empty()) {
      std::fprintf(stderr, "an entry with an empty key\n");
      std::abort();
    }
    if (t.find(e.key) == nullptr) {
      std::fprintf(stderr, "entry '%s' cannot be found\n", e.key.c_str());
      std::abort();
    }
  }
  setLogSink({});
  return 0;
}

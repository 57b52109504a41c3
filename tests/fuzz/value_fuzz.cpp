// Script values: whatever parses prints back to a text that parses to the same value.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto v = yolka::Value::parse(text);
  if (!v) return 0;
  const std::string printed = v->format();
  const auto again = yolka::Value::parse(printed);
  // 1e2 prints as 100, which reads back as the integer 100: the same number.
  const bool same = again && (again->kind == v->kind ||
                              (v->isNumber() && again->isNumber() && again->number() == v->number()));
  if (!same || again->format() != printed) {
    std::fprintf(stderr, "value does not round-trip: '%.*s' printed as '%s'\n", static_cast<int>(size),
                 reinterpret_cast<const char*>(data), printed.c_str());
    std::abort();
  }
  // Comparing with itself never fails where comparing is possible.
  if (auto equal = yolka::compareValues(*v, "==", *again); equal && !*equal) {
    std::fprintf(stderr, "value is not equal to itself: '%s'\n", printed.c_str());
    std::abort();
  }
  return 0;
}

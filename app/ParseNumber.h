#pragma once
// Numbers typed on the command line or in a console script: the whole text
// must be the number, so "12x", "1 " and "" are refused.

#include <charconv>
#include <string_view>

namespace yolka {

template <class T>
bool parseWhole(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace yolka

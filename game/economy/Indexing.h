#pragma once
// Checked access into the editor arrays of the shop: an index outside one ends
// the callback with a line that names the array, instead of reading past it.

#include <stdexcept>
#include <string>
#include <vector>

namespace yolka {

template <class T>
decltype(auto) entry(std::vector<T>& xs, int index, const char* array) {
  if (index < 0 || static_cast<size_t>(index) >= xs.size())
    throw std::out_of_range("index " + std::to_string(index) + " is outside " + array + " (" +
                            std::to_string(xs.size()) + " entries)");
  return xs[static_cast<size_t>(index)];
}

}  // namespace yolka

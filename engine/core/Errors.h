#pragma once

#include <stdexcept>
#include <string>

namespace yolka {

// Raised when a component reaches through an empty handle or a shared instance
// that does not exist. The runtime catches it around every hook and routine step,
// logs one line and goes on with the next component.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace yolka

#pragma once

#include <stdexcept>
#include <string>

namespace yolka {

// Raised when a component reaches through an empty handle or a shared instance
// that does not exist. The runtime catches it around every hook and routine step,
// logs one line and goes on with the next component.
class MissingReferenceError : public std::runtime_error {
 public:
  // field: the empty reference's field name, when it is one; fix: what the scene needs.
  explicit MissingReferenceError(const std::string& what, std::string field = {}, std::string fix = {})
      : std::runtime_error(what), field_(std::move(field)), fix_(std::move(fix)) {}

  const std::string& field() const { return field_; }
  const std::string& fix() const { return fix_; }

 private:
  std::string field_;
  std::string fix_;
};

}  // namespace yolka

#pragma once
// A loosely typed value as the console and the state dump see it: parsed from
// script text, printed back in a form that parses to the same value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace yolka {

class Object;

struct Value {
  enum class Kind { None, Bool, Int, Float, String, Vector, Object };

  Kind kind = Kind::None;
  bool b = false;
  int64_t i = 0;
  double f = 0.0;
  bool single = false;  // a 32-bit float: prints with float precision
  std::string s;        // string text, or an object's path
  glm::vec4 v{0.0f};
  int size = 0;  // vector components, 2..4
  Object* obj = nullptr;

  static Value none() { return {}; }
  static Value boolean(bool x);
  static Value integer(int64_t x);
  static Value real(double x, bool single = true);
  static Value string(std::string x);
  static Value vector(glm::vec4 x, int size);
  static Value object(Object* o, std::string path);

  // Script syntax: null (no value), true / false, numbers, "quoted strings", x,y[,z[,w]] vectors.
  // Anything else is an error (nullopt), never a guess.
  static std::optional<Value> parse(std::string_view text);

  // Shortest text that parses back to the same value.
  std::string format() const;

  bool isNumber() const { return kind == Kind::Int || kind == Kind::Float || kind == Kind::Bool; }
  double number() const { return kind == Kind::Float ? f : kind == Kind::Int ? double(i) : b ? 1.0 : 0.0; }
};

// Narrowing that refuses instead of changing the value: nullopt when x is not
// finite or would round outside a 32-bit float, or is outside the int range.
std::optional<float> toFloat(double x);
std::optional<int32_t> toInt32(int64_t x);

// Shortest round-trip decimal text of a number.
std::string formatFloat(float x);
std::string formatDouble(double x);

// Compares two values with one of == != < <= > >=; nullopt when the operator is
// unknown or the values cannot be compared.
std::optional<bool> compareValues(const Value& a, std::string_view op, const Value& b);

}  // namespace yolka

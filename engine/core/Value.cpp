/*
 * Turns script text into typed values, prints them back as text, and compares two of them for the
 * console's operators. Parsing tries the fixed words first, then quoted strings, then comma lists,
 * and last a single number; a form that fits none of these gives nullopt. Printing mirrors that
 * syntax, so quotes, backslashes and newlines are escaped on the way out and undone on the way in.
 * The narrowing helpers are shared: vector parsing uses them to refuse components a float cannot
 * hold, and comparison uses them to bring a double down to a float field's precision.
 */
#include "engine/core/Value.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace yolka {

Value Value::boolean(bool x) {
  Value v;
  v.kind = Kind::Bool;
  v.b = x;
  return v;
}
Value Value::integer(int64_t x) {
  Value v;
  v.kind = Kind::Int;
  v.i = x;
  return v;
}
Value Value::real(double x, bool single) {
  Value v;
  v.kind = Kind::Float;
  v.f = x;
  v.single = single;
  return v;
}
Value Value::string(std::string x) {
  Value v;
  v.kind = Kind::String;
  v.s = std::move(x);
  return v;
}
Value Value::vector(glm::vec4 x, int size) {
  Value v;
  v.kind = Kind::Vector;
  v.v = x;
  v.size = size;
  return v;
}
Value Value::object(Object* o, std::string path) {
  Value v;
  v.kind = Kind::Object;
  v.obj = o;
  v.s = std::move(path);
  return v;
}

// The exact tie at limit is refused as well, because round-to-even would take it to infinity. The
// band below it returns FLT_MAX explicitly, since the plain cast is only used for values inside
// the float range.
std::optional<float> toFloat(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  if (std::fabs(x) <= FLT_MAX) return static_cast<float>(x);
  // Just above FLT_MAX still rounds down to it (printing FLT_MAX gives such a text);
  // from half an ulp above, a float would be infinite.
  static const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
  if (std::fabs(x) < limit) return x < 0 ? -FLT_MAX : FLT_MAX;
  return std::nullopt;
}

std::optional<int32_t> toInt32(int64_t x) {
  if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(x);
}

namespace {
// Tries int64 first, so "5" becomes an Int while "5.0" and "5e0" become a Float. The whole text
// must be consumed: "5x" fails in either branch. On failure out is left untouched.
bool parseNumber(std::string_view t, Value& out) {
  if (t.empty()) return false;
  const bool looksReal = t.find_first_of(".eEn") != std::string_view::npos;  // n: nan / inf are refused below
  if (!looksReal) {
    int64_t x = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
    if (p != t.data() + t.size() || (ec != std::errc() && ec != std::errc::result_out_of_range)) return false;
    if (ec == std::errc()) {
      out = Value::integer(x);
      return true;
    }
    // Beyond 64 bits it is a real number: a double of 1e19 prints as such a text, and must read back.
  }
  double x = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
  if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(x)) return false;
  // Not marked single, so the parsed number keeps full double precision and does not force a
  // comparison down to float.
  out = Value::real(x, false);
  return true;
}

std::string unquote(std::string_view t, bool& ok) {
  std::string s;
  ok = true;
  for (size_t k = 1; k + 1 < t.size(); ++k) {
    char c = t[k];
    // The bound keeps the closing quote from being taken as an escaped character; a backslash
    // right before it is kept as a plain backslash. Apart from n, an escaped character stands for
    // itself, which covers both \" and \\.
    if (c == '\\' && k + 2 < t.size()) {
      c = t[++k];
      if (c == 'n') c = '\n';
    } else if (c == '"') {
      ok = false;  // an unescaped quote inside
    }
    s.push_back(c);
  }
  return s;
}
}  // namespace

std::optional<Value> Value::parse(std::string_view t) {
  if (t.empty()) return std::nullopt;
  if (t == "null") return none();  // what an empty reference or a button's missing argument prints
  if (t == "true") return boolean(true);
  if (t == "false") return boolean(false);
  if (t.front() == '"') {
    if (t.size() < 2 || t.back() != '"') return std::nullopt;
    bool ok;
    std::string s = unquote(t, ok);
    if (!ok) return std::nullopt;
    return string(std::move(s));
  }
  // Quoted text has been handled above, so a comma inside a string never makes a vector.
  if (t.find(',') != std::string_view::npos) {
    glm::vec4 v(0.0f);
    int n = 0;
    size_t start = 0;
    while (true) {
      const size_t comma = t.find(',', start);
      const std::string_view part = t.substr(start, comma == std::string_view::npos ? t.npos : comma - start);
      Value c;
      // The count is tested before v[n] is written, so a fifth component is refused instead of
      // running past the vec4. An empty part, as in "1,,2" or "1,", fails in parseNumber.
      if (n == 4 || !parseNumber(part, c)) return std::nullopt;
      const auto x = toFloat(c.number());
      if (!x) return std::nullopt;  // a vector holds floats: 1e300 would come back as inf
      v[n++] = *x;
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (n < 2) return std::nullopt;
    return vector(v, n);
  }
  Value out;
  if (!parseNumber(t, out)) return std::nullopt;
  return out;
}

std::string formatFloat(float x) {
  // Negative zero compares equal to zero, so the assignment swaps its sign away and leaves other
  // values alone.
  if (x == 0.0f) x = 0.0f;  // no "-0"
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, p);
}

std::string formatDouble(double x) {
  if (x == 0.0) x = 0.0;
  char buf[40];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, p);
}

std::string Value::format() const {
  switch (kind) {
    case Kind::None:
      return "null";
    case Kind::Bool:
      return b ? "true" : "false";
    case Kind::Int:
      return std::to_string(i);
    case Kind::Float:
      // A single value is printed as a float: 0.1f gives "0.1", where its double would show the
      // extra digits of the widened value.
      return single ? formatFloat(static_cast<float>(f)) : formatDouble(f);
    case Kind::String: {
      std::string out = "\"";
      for (char c : s) {
        if (c == '"' || c == '\\') out.push_back('\\');
        if (c == '\n') {
          out += "\\n";
          continue;
        }
        out.push_back(c);
      }
      return out + "\"";
    }
    case Kind::Vector: {
      std::string out;
      for (int k = 0; k < size; ++k) {
        if (k) out.push_back(',');
        out += formatFloat(v[k]);
      }
      return out;
    }
    case Kind::Object:
      return obj ? s : "null";
  }
  return "null";
}

// Bools count as numbers here, so true == 1 holds. Vectors and objects only support == and !=;
// asking for their order gives nullopt.
std::optional<bool> compareValues(const Value& a, std::string_view op, const Value& b) {
  int cmp;  // -1, 0, 1
  const bool ordered = op == "<" || op == "<=" || op == ">" || op == ">=";
  if (op != "==" && op != "!=" && !ordered) return std::nullopt;
  if (a.isNumber() && b.isNumber()) {
    // A float field compares against its own precision, so "== 0.1" holds for a 0.1f field.
    double x = a.number(), y = b.number();
    // If the other side does not fit a float, it is kept as a double, so a float field against
    // 1e300 still compares as smaller.
    if (a.kind == Value::Kind::Float && a.single) y = toFloat(y).value_or(y);
    if (b.kind == Value::Kind::Float && b.single) x = toFloat(x).value_or(x);
    cmp = x < y ? -1 : x > y ? 1 : 0;
  } else if (a.kind == Value::Kind::String && b.kind == Value::Kind::String) {
    cmp = a.s < b.s ? -1 : a.s > b.s ? 1 : 0;
  } else if (a.kind == Value::Kind::Vector && b.kind == Value::Kind::Vector && !ordered) {
    // The 1 only means different, not greater, which is enough because ordered operators never get
    // here.
    cmp = (a.size == b.size && a.v == b.v) ? 0 : 1;
  } else if ((a.kind == Value::Kind::Object || a.kind == Value::Kind::None) &&
             (b.kind == Value::Kind::Object || b.kind == Value::Kind::None ||
              b.kind == Value::Kind::String) &&
             !ordered) {
    // Objects compare by path, and a missing one counts as the text "null". Only the right side
    // may be a string, so a script can test a reference against a quoted path.
    const std::string pa = a.kind == Value::Kind::Object && a.obj ? a.s : "null";
    const std::string pb = b.kind == Value::Kind::Object && b.obj ? b.s
                           : b.kind == Value::Kind::String        ? b.s
                                                                  : "null";
    cmp = pa == pb ? 0 : 1;
  } else {
    return std::nullopt;
  }
  if (op == "==") return cmp == 0;
  if (op == "!=") return cmp != 0;
  if (op == "<") return cmp < 0;
  if (op == "<=") return cmp <= 0;
  if (op == ">") return cmp > 0;
  return cmp >= 0;
}

}  // namespace yolka

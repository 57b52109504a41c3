// The web compiler's standard library fills (web/compat) against the results of
// the native one: the console prints numbers through them, and a layout or a
// script reads them back, so both builds must agree character for character.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <coroutine>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

int failures = 0;

void expectEq(const std::string& got, const std::string& want, const std::string& what) {
  if (got == want) return;
  std::printf("FAIL %s: got \"%s\", want \"%s\"\n", what.c_str(), got.c_str(), want.c_str());
  ++failures;
}

template <class T>
std::string shortest(T v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  if (r.ec != std::errc{}) return "<error>";
  return std::string(buf, r.ptr);
}

// A coroutine that suspends once: the header's names are the ones the engine uses.
struct Once {
  struct promise_type {
    Once get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> h;
};
Once counter(int& n) {
  ++n;
  co_await std::suspend_always{};
  ++n;
}

}  // namespace

int main() {
  // What libstdc++'s shortest round-trip form prints for each value.
  const struct {
    float v;
    const char* want;
  } floats[] = {{0.1f, "0.1"},
                {1.0f, "1"},
                {100000.0f, "1e+05"},
                {1000.0f, "1000"},
                {123456784.0f, "123456784"},
                {1e-7f, "1e-07"},
                {3.14159265f, "3.1415927"},
                {-2.5f, "-2.5"},
                {1e20f, "1e+20"},
                {0.0f, "0"},
                {-0.0f, "-0"},
                {FLT_MAX, "3.4028235e+38"},
                {FLT_MIN, "1.1754944e-38"},
                {1.8f, "1.8"},
                {-9.0f, "-9"},
                {16777216.0f, "16777216"},
                {0.001f, "0.001"},
                {1e-5f, "1e-05"},
                {INFINITY, "inf"},
                {-INFINITY, "-inf"}};
  for (const auto& c : floats) expectEq(shortest(c.v), c.want, "to_chars(float " + std::string(c.want) + ")");
  const struct {
    double v;
    const char* want;
  } doubles[] = {{0.1, "0.1"}, {1e300, "1e+300"}, {123.456, "123.456"}, {1.0 / 3.0, "0.3333333333333333"}};
  for (const auto& c : doubles)
    expectEq(shortest(c.v), c.want, "to_chars(double " + std::string(c.want) + ")");

  // from_chars: what it accepts, how far it reads, and that a failure leaves the value alone.
  const struct {
    const char* text;
    bool ok;
    float value;
    int used;
  } reads[] = {{"1.5", true, 1.5f, 3},   {"-2e3", true, -2000.0f, 4}, {" 1", false, -7.0f, 0},
               {"+1", false, -7.0f, 0},  {"0x10", true, 0.0f, 1},     {"1e99", false, -7.0f, 4},
               {"abc", false, -7.0f, 0}, {"2.5,3", true, 2.5f, 3}};
  for (const auto& c : reads) {
    float v = -7.0f;
    const auto r = std::from_chars(c.text, c.text + std::strlen(c.text), v);
    const bool ok = r.ec == std::errc{};
    char got[96], want[96];
    std::snprintf(got, sizeof got, "%s %g used %d", ok ? "ok" : "error", v, int(r.ptr - c.text));
    std::snprintf(want, sizeof want, "%s %g used %d", c.ok ? "ok" : "error", c.value, c.used);
    expectEq(got, want, std::string("from_chars(\"") + c.text + "\")");
  }
  // A float written and read back is the same float.
  for (float v : {0.1f, 3.1415927f, 1e-30f, 7.0e12f, -123.25f}) {
    char buf[64];
    const auto w = std::to_chars(buf, buf + sizeof buf, v);
    float back = 0.0f;
    std::from_chars(buf, w.ptr, back);
    if (back != v) {
      std::printf("FAIL round trip of %.9g gave %.9g\n", v, back);
      ++failures;
    }
  }
  // Too small a buffer is an error, not an overrun.
  char tiny[3];
  if (std::to_chars(tiny, tiny + sizeof tiny, 3.1415927f).ec != std::errc::value_too_large) {
    std::printf("FAIL to_chars into 3 bytes did not report value_too_large\n");
    ++failures;
  }

  int n = 0;
  Once c = counter(n);
  c.h.resume();
  c.h.resume();
  const bool done = c.h.done();
  c.h.destroy();
  if (n != 2 || !done) {
    std::printf("FAIL coroutine ran %d steps (done %d)\n", n, done);
    ++failures;
  }

  std::printf("compat: %s\n", failures ? "FAILED" : "all cases match the native library");
  return failures ? 1 : 0;
}

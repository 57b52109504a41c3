/*
 * Tests the plain value helpers: parsing and printing of Value, narrowing to float and 32-bit
 * integers, comparison by an operator given as text, seeded random draws, and signals. None of it
 * needs a world or a frame. A narrowing that would lose the number gives an empty optional.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Value.h"

namespace yolka {
namespace {

TEST(ValueTest, ParsesAndPrintsBackTheSameText) {
  const char* cases[] = {
      "true",    "false",   "0",   "-12", "0.1", "2.5", "1e-07", "\"Снег и ёлка\"", "\"a \\\"q\\\"\"",
      "1,2.5,3", "0.25,-1", "null"};
  for (const char* text : cases) {
    auto v = Value::parse(text);
    ASSERT_TRUE(v) << text;
    if (v->kind == Value::Kind::Float) v->single = true;  // as a float field would read
    EXPECT_EQ(v->format(), text);
  }
  // A double's shortest text can be an integer too big for 64 bits: it reads back as the double.
  const auto big = Value::parse("9999000000500011008");
  ASSERT_TRUE(big);
  // The largest 64-bit signed integer is 9223372036854775807, which is smaller than this number,
  // so an integer kind could not hold it.
  EXPECT_EQ(big->kind, Value::Kind::Float);
  EXPECT_EQ(big->format(), "9999000000500011008");
}

TEST(ValueTest, RefusesWhatIsNotAValue) {
  // Lists fail on five numbers, on an empty place, or on a component beyond float range: 1e300 and
  // -1e39 both exceed FLT_MAX, about 3.4e38.
  for (const char* text :
       {"", "abc", "1,2,3,4,5", "1,,2", "\"open", "1.2.3", "nan", "inf", "3x", "1e300,0", "0,-1e39"})
    EXPECT_FALSE(Value::parse(text)) << text;
}

TEST(ValueTest, NarrowingRefusesWhatWouldChange) {
  // Exactly halfway between FLT_MAX and 2^128. A tie rounds to even, here up and out of range, so
  // this value is refused while the next double below it still gives FLT_MAX.
  const double halfUlpAboveMax = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
  const std::pair<double, std::optional<float>> floats[] = {
      {0.1, 0.1f},
      {FLT_MAX, FLT_MAX},
      {3.4028235e38, FLT_MAX},  // the printed FLT_MAX: a little above it, rounds to it
      {-3.4028235e38, -FLT_MAX},
      {std::nextafter(halfUlpAboveMax, 0.0), FLT_MAX},
      {halfUlpAboveMax, std::nullopt},
      {1e300, std::nullopt},
      {-1e39, std::nullopt},
      {HUGE_VAL, std::nullopt},
      {std::nan(""), std::nullopt},
  };
  for (auto [x, want] : floats) EXPECT_EQ(toFloat(x), want) << x;
  EXPECT_EQ(toInt32(INT32_MIN), INT32_MIN);
  EXPECT_EQ(toInt32(INT32_MAX), INT32_MAX);
  // Widened before the addition, since INT32_MAX + 1 would overflow as an int.
  EXPECT_EQ(toInt32(int64_t(INT32_MAX) + 1), std::nullopt);
  EXPECT_EQ(toInt32(99999999999), std::nullopt);
}

TEST(ValueTest, FloatsPrintInTheirShortestExactForm) {
  EXPECT_EQ(formatFloat(0.992f), "0.992");
  EXPECT_EQ(formatFloat(1.0f - 0.008f), "0.992");
  EXPECT_EQ(formatFloat(-0.0f), "0");
  // Eight digits are needed: 0.3333333 would read back as a different float.
  EXPECT_EQ(formatFloat(1.0f / 3.0f), "0.33333334");
}

TEST(ValueTest, ComparesNumbersAtTheFieldsPrecision) {
  // 0.1f widened to double is about 0.1000000015, so a comparison in doubles would call it unequal
  // to the literal 0.1.
  const Value field = Value::real(0.1f, true);
  const Value literal = *Value::parse("0.1");
  EXPECT_EQ(compareValues(field, "==", literal), true);
  EXPECT_EQ(compareValues(Value::integer(3), "<", literal), false);
  EXPECT_EQ(compareValues(Value::integer(3), ">=", Value::real(3.0, false)), true);
  EXPECT_EQ(compareValues(Value::string("a"), "!=", Value::string("b")), true);
  EXPECT_FALSE(compareValues(Value::string("a"), "<", Value::integer(1)));
  EXPECT_FALSE(compareValues(Value::integer(1), "=~", Value::integer(1)));
}

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundAndFloatDrawsStayInside) {
  Random r(42);
  std::set<int> seen;
  for (int k = 0; k < 2000; ++k) {
    const int x = r.range(3, 7);
    ASSERT_GE(x, 3);
    ASSERT_LT(x, 7);
    seen.insert(x);
    const float f = r.range(-1.0f, 2.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 2.0f);
  }
  // The draws can only be 3, 4, 5 and 6, and the fixed seed makes the outcome repeatable.
  EXPECT_EQ(seen.size(), 4u);
  // An empty or reversed range gives its lower bound.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 3), 5);
  EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, ASeedGivesTheSameSequence) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int k = 0; k < 100; ++k) {
    const int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace yolka

#include "engine/core/Signal.h"

namespace yolka {
namespace {
TEST(SignalTest, SlotsMayDisconnectAndThrowDuringAnEmit) {
  Signal<int> s;
  int calls = 0;
  int self = 0;
  // The slot captures self by reference because its id is known only once connect has returned.
  self = s.connect([&](int) {
    ++calls;
    s.disconnect(self);  // once only
  });
  s.connect([&](int x) {
    ++calls;
    if (x < 0) throw std::runtime_error("bad");
  });
  s.emit(1);
  EXPECT_EQ(calls, 2);
  // The first slot has removed itself, so only the second runs: calls goes from 2 to 3, and its
  // exception reaches the caller of emit.
  EXPECT_THROW(s.emit(-1), std::runtime_error);
  EXPECT_EQ(calls, 3);
  // After the throw the signal still tidies up and works.
  int late = s.connect([&](int) { ++calls; });
  s.disconnect(late);
  // The late slot is already gone and the throwing one is still connected, so calls rises by one,
  // to 4.
  s.emit(1);
  EXPECT_EQ(calls, 4);
}
}  // namespace
}  // namespace yolka

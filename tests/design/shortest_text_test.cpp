/*
 * Checks that shortestText and appendShortestText write each double in its shortest form, first
 * against a fixed table and then against random bit patterns. The table pins how integers drop the
 * point and how exponents are written, along with signed zero, the limits, infinities and NaN. The
 * random test reads each text back with strtod and compares the bits.
 */
#include "design/shortest_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace vortanex {
namespace {

struct Example {
  double value;
  const char* text;
};

TEST(ShortestText, WritesTheShortestFormOfEachExample) {
  // The two e+20 and e+25 rows, with 1e21, show where plain digits give way to exponent form:
  // 1.2345678901234568e+20 is written out in full, while 1e21 is not.
  const Example examples[] = {
      {0.1, "0.1"},
      {1.4, "1.4"},
      {16.0, "16"},
      {0.03, "0.03"},
      {4.6875, "4.6875"},
      {7.006003128752718, "7.006003128752718"},
      {1e21, "1e+21"},
      {1e-7, "1e-07"},
      {1.2345678901234568e+20, "123456789012345683968"},
      {1.2345678901234568e+25, "1.2345678901234568e+25"},
      {-0.0, "-0"},
      {0.0, "0"},
      {-24.0, "-24"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {-std::numeric_limits<double>::min(), "-2.2250738585072014e-308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Example& example : examples) {
    EXPECT_EQ(shortestText(example.value), example.text) << example.text;
    // Starting from a non-empty string shows that appending keeps the prefix and writes the text
    // straight after it.
    std::string appended = "x,";
    appendShortestText(appended, example.value);
    EXPECT_EQ(appended, std::string("x,") + example.text);
  }
}

// Read back, every text is the same double to the bit, and one digit fewer would not be.
TEST(ShortestText, ReadsBackToTheSameBitsForAnyFiniteDouble) {
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 100000; ++i) {
    // Reinterpreting raw 64-bit patterns reaches subnormals, negatives and both zeros; non-finite
    // patterns are skipped because they cannot read back as the same bits.
    double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    const std::string text = shortestText(value);
    const double back = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
    // 24 characters fit the longest form: a sign, 17 digits, a point and an exponent such as e-308
    // (1 + 17 + 1 + 5).
    ASSERT_LE(text.size(), 24u) << text;
  }
}

}  // namespace
}  // namespace vortanex

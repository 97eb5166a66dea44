/*
 * Checks readDecimal, which takes the whole text as one decimal number: blanks, a plus sign, a
 * trailing point, hex, inf, nan and D exponents are all refused. It also checks readDigits, which
 * accepts unsigned digits only, and only while they fit an int.
 */
#include "job/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vortanex {
namespace {

struct Read {
  const char* text;
  std::optional<double> value;
};

TEST(DecimalText, ReadsTheWholeTextAsADecimalNumber) {
  const double infinity = std::numeric_limits<double>::infinity();
  // An exponent out of range gives a signed infinity rather than nullopt.
  const Read table[] = {
      {"16", 16.0},
      {"0.03", 0.03},
      {".5", 0.5},
      {"7.125", 7.125},
      {"-2", -2.0},
      {"1e-2", 0.01},
      {"2.5E+1", 25.0},
      {"123456.75", 123456.75},
      {"1e999", infinity},
      {"-1e999", -infinity},
      {"", std::nullopt},
      {"+1", std::nullopt},
      {"1.", std::nullopt},
      {".", std::nullopt},
      {"16 ", std::nullopt},
      {" 16", std::nullopt},
      {"1,5", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e", std::nullopt},
      {"1d2", std::nullopt},
      {"1.2.3", std::nullopt},
      {"-", std::nullopt},
  };
  for (const Read& row : table) {
    // Labels each failure with the text that caused it.
    SCOPED_TRACE(row.text);
    EXPECT_EQ(readDecimal(row.text), row.value);
  }
  // Beyond the dialog's five characters: the nearest double of the whole text.
  EXPECT_EQ(readDecimal("0.1234567890123"), 0.1234567890123);
  // An exponent too small underflows to 0 rather than being refused.
  EXPECT_EQ(readDecimal("1e-400"), 0.0);
}

TEST(DecimalText, ReadsDigitsAloneThatFitAnInt) {
  EXPECT_EQ(readDigits("6"), 6);
  EXPECT_EQ(readDigits("011"), 11);
  // 2147483647 is the largest int; 2147483648 below is refused. Leading zeros are accepted ("011"
  // is 11).
  EXPECT_EQ(readDigits("2147483647"), 2147483647);
  for (const char* text : {"", "-1", "+1", "1.0", "2147483648", "6 ", "x"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(readDigits(text), std::nullopt);
  }
}

}  // namespace
}  // namespace vortanex

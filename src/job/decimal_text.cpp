#include "job/decimal_text.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace vortanex {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Moves `pos` past a run of digits; the number of digits passed.
std::size_t skipDigits(std::string_view text, std::size_t& pos) {
  const std::size_t first = pos;
  while (pos < text.size() && isDigit(text[pos])) ++pos;
  return pos - first;
}

bool isDecimal(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && text[pos] == '-') ++pos;
  std::size_t digits = skipDigits(text, pos);
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const std::size_t fraction = skipDigits(text, pos);
    if (fraction == 0) return false;  // "1." is not taken: a point is followed by digits
    digits += fraction;
  }
  if (digits == 0) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    if (skipDigits(text, pos) == 0) return false;
  }
  return pos == text.size();
}

}  // namespace

std::optional<double> readDecimal(std::string_view text) {
  if (!isDecimal(text)) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value unset; the IEEE result is an infinity or a (signed) zero.
    return std::strtod(std::string(text).c_str(), nullptr);
  }
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> readDigits(std::string_view text) {
  if (text.empty() || !isDigit(text.front())) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace vortanex

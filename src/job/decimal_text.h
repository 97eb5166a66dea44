#pragma once

#include <optional>
#include <string_view>

// Numbers typed in full on a command line or in an address, not cut to the dialog's fields.
namespace vortanex {

// A decimal number, the whole text: an optional minus, digits with at most one point (at
// least one digit), and an optional exponent (e or E, an optional sign, digits). The nearest
// double, as IEEE conversion gives it; beyond the double range an infinity or a zero.
// "16" -> 16, "0.03" -> 0.03, ".5" -> 0.5, "7.125" -> 7.125, "-2" -> -2, "1e-2" -> 0.01,
// "1e999" -> infinity; "", "+1", "1.", "16 ", "1,5", "0x10", "inf" and "nan" -> nullopt.
std::optional<double> readDecimal(std::string_view text);

// A whole number of digits alone that fits an int: "6" -> 6, "011" -> 11; "", "-1", "+1",
// "1.0" and "99999999999" -> nullopt.
std::optional<int> readDigits(std::string_view text);

}  // namespace vortanex

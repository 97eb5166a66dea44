#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The pieces of a calculation sheet: a value with its symbol, the text a reader is shown, the
// exact double and its unit, and the lines that carry them.
namespace vortanex::web::sheet {

// The value rounded to `decimals` places, ties to even, as the report edits its fields; the
// exact text when the value is too large for a fixed-point field.
std::string roundedText(double value, int decimals);

// The value edited as the report edits it into a field of `width` and `decimals`, without the
// blanks that right-justify it.
std::string reportText(double value, int width, int decimals);

// {"symbol", "shown", "exact", "unit"}.
nlohmann::json value(const std::string& symbol, const std::string& shown, const std::string& exact,
                     const std::string& unit);
// A double shown with `decimals` places.
nlohmann::json rounded(const std::string& symbol, double number, int decimals,
                       const std::string& unit);
// A double shown as the report prints it in a field of `width` and `decimals`.
nlohmann::json printed(const std::string& symbol, double number, int width, int decimals,
                       const std::string& unit);
// A whole number: bar numbers ("#5" shown and exact) and counts.
nlohmann::json bar(const std::string& symbol, int number);
nlohmann::json count(const std::string& symbol, int number, const std::string& unit);

// {"text", "formula", "values", "verdict"}.
nlohmann::json line(const std::string& text, const std::string& formula, nlohmann::json values,
                    const std::string& verdict = "");

}  // namespace vortanex::web::sheet

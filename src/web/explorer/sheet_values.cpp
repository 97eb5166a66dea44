/*
 * Formats a sheet's numbers and wraps them in the JSON pieces a sheet is made of. Doubles are
 * edited with the report's fixed-point field editing and stripped of the padding that
 * right-justifies them. Every value also keeps its shortest exact text, so the page can show both
 * what the report would print and the exact double behind it.
 */
#include "web/explorer/sheet_values.h"

#include <cmath>
#include <utility>

#include "design/shortest_text.h"
#include "report/field_editing.h"

namespace vortanex::web::sheet {
namespace {

// Wide enough for any value a sheet shows in fixed point; larger ones are shown exactly.
constexpr int roundedWidth = 24;

// An all-blank field gives an empty string.
std::string withoutLeadingBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

// Infinities, NaN and values whose 24-wide field overflows (the field then starts with '*') fall
// back to the shortest exact text.
std::string roundedText(double value, int decimals) {
  if (!std::isfinite(value)) return shortestText(value);
  const std::string field = editFixed(value, roundedWidth, decimals);
  if (field.front() == '*') return shortestText(value);
  return withoutLeadingBlanks(field);
}

// Unlike roundedText, this has no fallback: the text is whatever the field of this width holds.
std::string reportText(double value, int width, int decimals) {
  return withoutLeadingBlanks(editFixed(value, width, decimals));
}

nlohmann::json value(const std::string& symbol, const std::string& shown, const std::string& exact,
                     const std::string& unit) {
  return {{"symbol", symbol}, {"shown", shown}, {"exact", exact}, {"unit", unit}};
}

nlohmann::json rounded(const std::string& symbol, double number, int decimals,
                       const std::string& unit) {
  return value(symbol, roundedText(number, decimals), shortestText(number), unit);
}

nlohmann::json printed(const std::string& symbol, double number, int width, int decimals,
                       const std::string& unit) {
  return value(symbol, reportText(number, width, decimals), shortestText(number), unit);
}

// A bar number has no decimals, so its shown and exact texts are the same, such as "#5".
nlohmann::json bar(const std::string& symbol, int number) {
  std::string shown = "#";
  shown += std::to_string(number);
  return value(symbol, shown, shown, "");
}

nlohmann::json count(const std::string& symbol, int number, const std::string& unit) {
  return value(symbol, std::to_string(number), std::to_string(number), unit);
}

nlohmann::json line(const std::string& text, const std::string& formula, nlohmann::json values,
                    const std::string& verdict) {
  return {
      {"text", text}, {"formula", formula}, {"values", std::move(values)}, {"verdict", verdict}};
}

}  // namespace vortanex::web::sheet

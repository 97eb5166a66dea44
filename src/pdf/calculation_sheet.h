#pragma once

#include <string>
#include <vector>

// A calculation sheet as text, the lines the explorer's page shows, for drawing as PDF pages.
namespace vortanex {

struct SheetValue {
  std::string symbol;
  std::string shown;
  std::string unit;
};

struct SheetLine {
  std::string text;
  std::string formula;
  std::vector<SheetValue> values;
  std::string verdict;
};

struct SheetStep {
  std::string heading;
  std::vector<SheetLine> lines;
};

// One span's sheet: its running header, its steps, and the report's row of the span.
struct CalculationSheet {
  std::string program;   // "vortanex 1.4.0"
  std::string caseText;  // "Case 1 of 3"
  std::string values;    // the case's values with their units
  std::string span;      // "6 ft 2 in"
  std::string designed;  // "2024-03-07 14:05"
  std::string failure;   // why the case stops, or ""
  std::vector<SheetStep> steps;
  std::vector<std::string> rowNames;  // the report row's column names, and its cells
  std::vector<std::string> rowCells;
};

// A section's check at one span: its running header and its steps, as the page shows them.
struct CheckSheet {
  std::string program;   // "vortanex 1.4.0"
  std::string caseText;  // "Case 1 of 3"
  std::string values;    // the case's values with their units
  std::string span;      // "6 ft 2 in"
  std::string checked;   // "2024-03-07 14:05"
  std::vector<SheetStep> steps;
};

}  // namespace vortanex

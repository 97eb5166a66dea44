#pragma once

#include <string>
#include <utility>
#include <vector>

#include "pdf/calculation_sheet.h"

// Where the rows of calculation sheets fall on Letter pages: the steps wrapped to the page's
// columns in the fixed-pitch font, a step kept on one page where it fits on one, a long one
// broken between its lines. Internal to the PDF module.
namespace vortanex::pdf::sheet_layout {

inline constexpr double pageWidth = 612;  // Letter, in points
inline constexpr double pageHeight = 792;
inline constexpr double margin = 54;
inline constexpr double textSize = 8.5;
inline constexpr double lineHeight = 11;
inline constexpr double charWidth = textSize * 0.6;  // the font is fixed-pitch
inline constexpr int columns = static_cast<int>((pageWidth - 2 * margin) / charWidth);
inline constexpr double headerBottom = margin + 4 * lineHeight;  // below the running header
inline constexpr double bodyBottom = pageHeight - margin;

// The running header of a sheet's pages: its title and stamp, the case and span, the values.
struct Heading {
  std::string title;     // "vortanex 1.4.0  -  calculation sheet, deck slab"
  std::string stamp;     // "designed 2024-03-07 14:05", at the right
  std::string caseLine;  // "Case 1 of 3, span 6 ft 2 in"
  std::string values;
};

// One printed row of text, `indent` characters in; a heading is drawn larger.
struct Row {
  std::string text;
  int indent = 0;
  bool heading = false;
};
// Rows that stay on one page.
using Group = std::vector<Row>;

// The report's row, a column a row: the column's name, then its cell as the report prints it.
Group reportRowGroup(const CalculationSheet& sheet);

struct Page {
  const Heading* heading = nullptr;
  bool first = false;                        // the sheet's first page, with the title block
  std::vector<std::pair<double, Row>> rows;  // baseline y and row
};

class Layout {
 public:
  std::vector<Page> pages;

  // A sheet from a new page: its failure (when not empty), its steps, and the rows kept
  // together at its end (when not empty). `heading` must outlive the pages.
  void sheet(const Heading& heading, const std::string& failure,
             const std::vector<SheetStep>& steps, const Group& closing);

 private:
  void newPage(const Heading& heading, bool first);
  void place(const Group& group);
  bool fits(const Group& group) const;
  void keep(const Group& group);
  void step(const SheetStep& step);
  void placeStep(const std::string& heading, const std::vector<Group>& lines);

  double y_ = 0;
};

}  // namespace vortanex::pdf::sheet_layout

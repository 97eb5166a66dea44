/*
 * Turns calculation sheets into pages of positioned rows. Each sheet line becomes a Group of
 * wrapped Rows. Layout moves a running y_ down the page and opens a new Page when a group would
 * pass bodyBottom. A step goes whole on the current page, or whole on a new page when no taller
 * than keptWhole (288 points of the 640 between headerBottom and bodyBottom), or otherwise line by
 * line with its heading kept with its first line.
 */
#include "pdf/sheet_layout.h"

#include <algorithm>

namespace vortanex::pdf::sheet_layout {
namespace {

// A step no taller than this starts a new page rather than break; a longer one breaks.
constexpr double keptWhole = (bodyBottom - headerBottom) * 0.45;

// Breaks at the last blank at or before start + room when that blank lies after start, otherwise
// cuts hard at room characters; continuation rows move in by `hanging`. With columns = 98, indent
// 4 and hanging 2, the first row holds 94 characters and later rows 92. Empty text adds no rows.
void wrapInto(Group& group, const std::string& text, int indent, int hanging = 0) {
  const std::size_t width = static_cast<std::size_t>(columns - indent);
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    const std::size_t room = first ? width : width - static_cast<std::size_t>(hanging);
    std::size_t end = start + room;
    if (end >= text.size()) {
      end = text.size();
    } else {
      const std::size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > start) end = blank;
    }
    group.push_back({text.substr(start, end - start), first ? indent : indent + hanging});
    start = end;
    while (start < text.size() && text[start] == ' ') ++start;
    first = false;
  }
}

// A line's parts stack in this order: text at the margin, formula, values and verdict indented 4,
// each with its own hanging indent.
Group lineGroup(const SheetLine& line) {
  Group group;
  if (!line.text.empty()) wrapInto(group, line.text, 0, 2);
  if (!line.formula.empty()) wrapInto(group, line.formula, 4, 2);
  if (!line.values.empty()) {
    // Broken between values, a value split only when it is longer than a row.
    const std::size_t width = static_cast<std::size_t>(columns - 6);
    std::string row;
    int indent = 4;  // the values' later rows hang under the first
    for (const SheetValue& value : line.values) {
      const std::string item =
          value.symbol + " = " + value.shown + (value.unit.empty() ? "" : " " + value.unit);
      // A new row starts when the 3-character separator plus the item would pass 92 characters;
      // later rows are indented 6, under the first value.
      if (!row.empty() && row.size() + 3 + item.size() > width) {
        wrapInto(group, row, indent, 2);
        row.clear();
        indent = 6;
      }
      row += (row.empty() ? "" : ";  ") + item;
    }
    wrapInto(group, row, indent, 2);
  }
  if (!line.verdict.empty()) wrapInto(group, "-> " + line.verdict, 4, 3);
  return group;
}

double height(const Group& group) {
  double h = 0;
  // A heading row takes 1.6 lines, 17.6 points, matching the advance in place().
  for (const Row& row : group) h += row.heading ? lineHeight * 1.6 : lineHeight;
  return h;
}

}  // namespace

// Names are padded to the longest name plus 2 so that the cells line up. For example, names "t"
// and "span" put every cell at character 6. A cell without a name gets blanks only.
Group reportRowGroup(const CalculationSheet& s) {
  Group group{{"Report row", 0, true}};
  std::size_t width = 0;
  for (const std::string& name : s.rowNames) width = std::max(width, name.size());
  for (std::size_t i = 0; i < s.rowCells.size(); ++i) {
    std::string name = i < s.rowNames.size() ? s.rowNames[i] : "";
    name.resize(width + 2, ' ');
    wrapInto(group, name + s.rowCells[i], 4);
  }
  return group;
}

void Layout::sheet(const Heading& heading, const std::string& failure,
                   const std::vector<SheetStep>& steps, const Group& closing) {
  newPage(heading, true);
  if (!failure.empty()) {
    Group group;
    wrapInto(group, failure, 0, 2);
    place(group);
  }
  for (const SheetStep& s : steps) step(s);
  if (!closing.empty()) keep(closing);
}

void Layout::newPage(const Heading& heading, bool first) {
  pages.push_back({&heading, first, {}});
  // A sheet's first page reserves five lines for the title block, so y_ starts at 98 + 55 = 153.
  y_ = headerBottom + (first ? 5 * lineHeight : 0);
}

void Layout::place(const Group& group) {
  for (const Row& row : group) {
    // y_ advances before the row is stored, so each stored y is that row's baseline.
    y_ += row.heading ? lineHeight * 1.6 : lineHeight;
    pages.back().rows.emplace_back(y_, row);
  }
  // The 0.4-line gap after a group separates it from the next one.
  y_ += lineHeight * 0.4;
}

bool Layout::fits(const Group& group) const {
  return y_ + height(group) <= bodyBottom;
}

// Whole on this page, or whole on the next.
void Layout::keep(const Group& group) {
  if (!fits(group)) newPage(*pages.back().heading, false);
  place(group);
}

void Layout::step(const SheetStep& step) {
  std::vector<Group> lines;
  for (const SheetLine& line : step.lines) lines.push_back(lineGroup(line));
  Group whole{{step.heading, 0, true}};
  for (const Group& g : lines) whole.insert(whole.end(), g.begin(), g.end());
  // The fit test counts the heading, but placeStep leaves no gap under it, so the placed step ends
  // up slightly shorter than `whole`.
  if (fits(whole)) {
    placeStep(step.heading, lines);
  } else if (height(whole) <= keptWhole) {
    newPage(*pages.back().heading, false);
    placeStep(step.heading, lines);
  } else {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Group g = lines[i];
      // In a broken step the heading travels with the first line, so it is never left alone at a
      // page's foot.
      if (i == 0) g.insert(g.begin(), Row{step.heading, 0, true});
      keep(g);
    }
  }
}

void Layout::placeStep(const std::string& heading, const std::vector<Group>& lines) {
  place(Group{{heading, 0, true}});
  // Takes back the gap place() left under the heading, so the heading sits against its first line.
  y_ -= lineHeight * 0.4;
  for (const Group& g : lines) place(g);
}

}  // namespace vortanex::pdf::sheet_layout

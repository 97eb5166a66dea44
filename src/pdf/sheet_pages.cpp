#include "pdf/sheet_pages.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace vortanex::pdf {
namespace {

constexpr double pageWidth = 612;  // Letter, in points
constexpr double pageHeight = 792;
constexpr double margin = 54;
constexpr double textSize = 8.5;
constexpr double lineHeight = 11;
constexpr double charWidth = textSize * 0.6;  // the font is fixed-pitch
constexpr int columns = static_cast<int>((pageWidth - 2 * margin) / charWidth);
constexpr double headerBottom = margin + 4 * lineHeight;  // below the running header
constexpr double bodyBottom = pageHeight - margin;
// A step no taller than this starts a new page rather than break; a longer one breaks.
constexpr double keptWhole = (bodyBottom - headerBottom) * 0.45;

// One printed row of text, `indent` characters in; a heading is drawn larger.
struct Row {
  std::string text;
  int indent = 0;
  bool heading = false;
};
// Rows that stay on one page.
using Group = std::vector<Row>;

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

// The report's row, a column a row: the column's name, then its cell as the report prints
// it, so that no row is wider than the page.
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

double height(const Group& group) {
  double h = 0;
  for (const Row& row : group) h += row.heading ? lineHeight * 1.6 : lineHeight;
  return h;
}

struct Page {
  const CalculationSheet* sheet = nullptr;
  bool first = false;                        // the sheet's first page, with the title block
  std::vector<std::pair<double, Row>> rows;  // baseline y and row
};

class Layout {
 public:
  std::vector<Page> pages;

  void sheet(const CalculationSheet& s) {
    newPage(s, true);
    if (!s.failure.empty()) {
      Group failure;
      wrapInto(failure, s.failure, 0, 2);
      place(failure);
    }
    for (const SheetStep& step : s.steps) this->step(step);
    if (!s.rowCells.empty()) keep(reportRowGroup(s));
  }

 private:
  void newPage(const CalculationSheet& s, bool first) {
    pages.push_back({&s, first, {}});
    y_ = headerBottom + (first ? 5 * lineHeight : 0);
  }
  void place(const Group& group) {
    for (const Row& row : group) {
      y_ += row.heading ? lineHeight * 1.6 : lineHeight;
      pages.back().rows.emplace_back(y_, row);
    }
    y_ += lineHeight * 0.4;
  }
  bool fits(const Group& group) const { return y_ + height(group) <= bodyBottom; }
  // Whole on this page, or whole on the next.
  void keep(const Group& group) {
    if (!fits(group)) newPage(*pages.back().sheet, false);
    place(group);
  }
  void step(const SheetStep& step) {
    std::vector<Group> lines;
    for (const SheetLine& line : step.lines) lines.push_back(lineGroup(line));
    Group whole{{step.heading, 0, true}};
    for (const Group& g : lines) whole.insert(whole.end(), g.begin(), g.end());
    if (fits(whole)) {
      placeStep(step.heading, lines);
    } else if (height(whole) <= keptWhole) {
      newPage(*pages.back().sheet, false);
      placeStep(step.heading, lines);
    } else {
      for (std::size_t i = 0; i < lines.size(); ++i) {
        Group g = lines[i];
        if (i == 0) g.insert(g.begin(), Row{step.heading, 0, true});
        keep(g);
      }
    }
  }
  void placeStep(const std::string& heading, const std::vector<Group>& lines) {
    place(Group{{heading, 0, true}});
    y_ -= lineHeight * 0.4;
    for (const Group& g : lines) place(g);
  }

  double y_ = 0;
};

void text(cairo_t* cr, double x, double y, const std::string& words, double size = textSize) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, words.c_str());
}

void rule(cairo_t* cr, double x0, double x1, double y) {
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  cairo_stroke(cr);
}

void header(cairo_t* cr, const CalculationSheet& s, std::size_t page, std::size_t pageCount) {
  const double right = pageWidth - margin;
  text(cr, margin, margin + lineHeight, s.program + "  -  calculation sheet, deck slab");
  const std::string designed = "designed " + s.designed;
  text(cr, right - charWidth * static_cast<double>(designed.size()), margin + lineHeight, designed);
  text(cr, margin, margin + 2 * lineHeight, s.caseText + ", span " + s.span);
  const std::string number = "page " + std::to_string(page) + " of " + std::to_string(pageCount);
  text(cr, right - charWidth * static_cast<double>(number.size()), margin + 2 * lineHeight, number);
  text(cr, margin, margin + 3 * lineHeight, s.values);
  cairo_set_line_width(cr, 0.6);
  rule(cr, margin, right, margin + 3 * lineHeight + 4);
}

void titleBlock(cairo_t* cr) {
  const double right = pageWidth - margin;
  const double middle = margin + (right - margin) * 0.62;
  const double top = headerBottom;
  const char* const labels[][2] = {
      {"Project", nullptr}, {"Designed by", "Date"}, {"Checked by", "Date"}};
  cairo_set_line_width(cr, 0.5);
  for (int i = 0; i < 3; ++i) {
    const double base = top + (i + 1) * lineHeight * 1.4;
    text(cr, margin, base, labels[i][0]);
    rule(cr, margin + 12 * charWidth, labels[i][1] ? middle - 6 : right, base + 1.5);
    if (labels[i][1]) {
      text(cr, middle, base, labels[i][1]);
      rule(cr, middle + 6 * charWidth, right, base + 1.5);
    }
  }
}

struct Output {
  std::string bytes;
  bool outOfMemory = false;
};

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  auto* output = static_cast<Output*>(closure);
  try {
    output->bytes.append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    output->outOfMemory = true;  // no exception may cross the surface
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

void check(cairo_status_t status, const Output& output) {
  if (output.outOfMemory || status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("the sheet cannot be drawn: ") +
                             cairo_status_to_string(status));
  }
}

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

}  // namespace

std::string sheetsDocument(cairo_font_face_t* face, std::span<const CalculationSheet> sheets) {
  Layout layout;
  for (const CalculationSheet& sheet : sheets) layout.sheet(sheet);

  Output output;
  std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
      cairo_pdf_surface_create_for_stream(append, &output, pageWidth, pageHeight));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, "Calculation sheets");
  if (!sheets.empty()) {
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR,
                                   sheets.front().program.c_str());
  }
  {
    std::unique_ptr<cairo_t, ContextRelease> cr(cairo_create(surface.get()));
    cairo_set_font_face(cr.get(), face);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
      const Page& page = layout.pages[i];
      header(cr.get(), *page.sheet, i + 1, layout.pages.size());
      if (page.first) titleBlock(cr.get());
      for (const auto& [y, row] : page.rows) {
        text(cr.get(), margin + charWidth * row.indent, y, row.text,
             row.heading ? textSize * 1.25 : textSize);
      }
      cairo_show_page(cr.get());
    }
    check(cairo_status(cr.get()), output);
  }
  cairo_surface_finish(surface.get());
  check(cairo_surface_status(surface.get()), output);
  return std::move(output.bytes);
}

}  // namespace vortanex::pdf

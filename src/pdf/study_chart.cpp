/*
 * Draws the chart that compares the slab thickness chosen across several cases, one line per case.
 * studyLayout measures the widest label to size the legend columns, splits the lines into columns
 * and rows, and places the legend below the frame. It then grows the page's height to hold the
 * legend and builds the thickness axis from the drawable thicknesses. drawStudyChart draws the
 * heading, grid, axes, the lines clipped to the frame, and the legend. It must receive the same
 * lines as studyLayout did, because drawLegend reuses the layout's rows and column width.
 */
#include "pdf/study_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pdf/chart_axes.h"
#include "pdf/chart_text.h"

namespace vortanex::pdf {
namespace {

constexpr double legendDrop = 58;  // from the frame to the legend, below the axis titles
constexpr double rowHeight = 16;
constexpr double sample = 40;       // the length of a line's sample in the legend
constexpr double labelOffset = 20;  // from a line's sample to its label
constexpr double columnGap = 16;
constexpr double labelSize = 9;
constexpr double lineWidth = 1.6;
// Lines that run together are drawn side by side, this far apart at most, the whole bundle
// no wider than bundleWidth.
constexpr double bundleStep = lineWidth;
constexpr double bundleWidth = 10;

struct Colour {
  double red, green, blue;
};

// Apart for most colour vision, then apart again by their dashes.
constexpr std::array<Colour, 8> colours{{{0.00, 0.45, 0.70},
                                         {0.84, 0.37, 0.00},
                                         {0.00, 0.62, 0.45},
                                         {0.80, 0.47, 0.65},
                                         {0.00, 0.00, 0.00},
                                         {0.90, 0.62, 0.00},
                                         {0.34, 0.71, 0.91},
                                         {0.55, 0.35, 0.17}}};

struct Dash {
  std::array<double, 4> pattern;
  int count;
};
constexpr std::array<Dash, 4> dashes{
    {{{0, 0, 0, 0}, 0}, {{7, 3, 0, 0}, 2}, {{1.6, 2.4, 0, 0}, 2}, {{7, 2.5, 1.6, 2.5}, 4}}};

// The colour changes with every line and the dash every eight lines, giving 32 distinct styles.
// For example, index 9 takes colour 1 and dash 1 (7 on, 3 off). The line width scales with the
// page's text room.
void setStyle(cairo_t* cr, std::size_t index, double room) {
  const Colour& c = colours[index % colours.size()];
  const Dash& d = dashes[index / colours.size() % dashes.size()];
  cairo_set_source_rgb(cr, c.red, c.green, c.blue);
  cairo_set_line_width(cr, lineWidth * room);
  cairo_set_dash(cr, d.pattern.data(), d.count, 0);
}

// Metrics are unhinted so that widths measured on the scratch surface match those drawn on the
// page.
void setFont(cairo_t* cr, cairo_font_face_t* face) {
  cairo_set_font_face(cr, face);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// The 1×1 A8 image surface serves only to give a context for measuring with the legend's font and
// size. With no lines the result is 0.
double widestLabel(cairo_font_face_t* face, const ChartPage& page,
                   std::span<const StudyLine> lines) {
  struct Release {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  };
  std::unique_ptr<cairo_surface_t, Release> surface(
      cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  std::unique_ptr<cairo_t, Release> cr(cairo_create(surface.get()));
  setFont(cr.get(), face);
  setTextSize(cr.get(), page, labelSize);
  double widest = 0;
  for (const StudyLine& line : lines) widest = std::max(widest, textWidth(cr.get(), line.label));
  return widest;
}

AxisRange chosenThicknesses(std::span<const StudyLine> lines) {
  // Only finite thicknesses within drawableThickness count; with none, the range passed on stays
  // at +INFINITY and −INFINITY.
  double least = INFINITY;
  double most = -INFINITY;
  for (const StudyLine& line : lines) {
    for (const SpanResult& r : line.results) {
      if (!std::isfinite(r.thickness) || std::abs(r.thickness) > drawableThickness) continue;
      least = std::min(least, r.thickness);
      most = std::max(most, r.thickness);
    }
  }
  return thicknessAxis(least, most);
}

// How far line `index` stands from its level at the span of `r`: the lines at that level
// share the room about it, each at its own place.
double bundleOffset(std::span<const StudyLine> lines, std::size_t index, const SpanResult& r,
                    double room) {
  // Counts the lines whose result at the same span has exactly the same thickness, this line
  // included, then centres the bundle. With three lines together and room 1, the step is min(1.6,
  // 10/2) = 1.6, giving offsets −1.6, 0 and 1.6. With eight lines the step is 10/7 ≈ 1.43, so the
  // bundle stays 10 wide. A NaN thickness never compares equal, so its offset is 0.
  int before = 0;
  int together = 0;
  for (std::size_t other = 0; other < lines.size(); ++other) {
    const std::span<const SpanResult> results = lines[other].results;
    const auto same = std::find_if(results.begin(), results.end(),
                                   [&](const SpanResult& o) { return o.span == r.span; });
    if (same == results.end() || !(same->thickness == r.thickness)) continue;
    ++together;
    if (other < index) ++before;
  }
  if (together < 2) return 0;
  const double step = std::min(bundleStep, bundleWidth / (together - 1)) * room;
  return (before - (together - 1) / 2.0) * step;
}

void drawLines(cairo_t* cr, const ChartGeometry& g, std::span<const StudyLine> lines) {
  cairo_save(cr);
  cairo_rectangle(cr, g.frame.left, g.frame.top, g.frame.right - g.frame.left,
                  g.frame.bottom - g.frame.top);
  cairo_clip(cr);
  // Miter joins keep the corners where a step meets its riser square.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  // Each result draws a flat step one span unit wide. Consecutive line_to calls join the steps
  // with vertical risers, and the first call, with no current point, acts as a move_to.
  const double halfSpan = (g.xOfSpan(1) - g.xOfSpan(0)) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    setStyle(cr, i, g.page.textRoom);
    // Each span's level across the inch around it, as the case chart draws it; where lines
    // stand at one level they are drawn side by side in the legend's order.
    for (const SpanResult& r : lines[i].results) {
      const double x = g.xOfSpan(r.span.totalInches());
      const double y = g.thicknessPoint(r.thickness).y + bundleOffset(lines, i, r, g.page.textRoom);
      cairo_line_to(cr, x - halfSpan, y);
      cairo_line_to(cr, x + halfSpan, y);
    }
    // One stroke per line, so its dash pattern runs on across steps and risers.
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void drawLegend(cairo_t* cr, const StudyLayout& layout, std::span<const StudyLine> lines) {
  const Rect& frame = layout.geometry.frame;
  const double room = layout.geometry.page.textRoom;
  setTextSize(cr, layout.geometry.page, labelSize);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double left =
        frame.left + static_cast<double>(static_cast<int>(i) / layout.rows) * layout.columnWidth;
    const double y =
        layout.legendTop + 14 * room + static_cast<int>(i) % layout.rows * rowHeight * room;
    cairo_save(cr);
    setStyle(cr, i, room);
    cairo_move_to(cr, left + 10, y);
    cairo_rel_line_to(cr, sample, 0);
    cairo_stroke(cr);
    cairo_restore(cr);
    showText(cr, lines[i].label, left + 10 + sample + labelOffset * room, y + 3 * room,
             Align::left);
  }
  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, frame.left, layout.legendTop, frame.right - frame.left,
                  (layout.rows * rowHeight + 12) * room);
  cairo_stroke(cr);
}

}  // namespace

StudyLayout studyLayout(cairo_font_face_t* face, std::span<const StudyLine> lines,
                        const ChartPage& shape) {
  StudyLayout layout;
  const double room = shape.textRoom;
  const Rect& plotFrame = shape.frame;
  const double legendWidth = plotFrame.right - plotFrame.left;
  // The sample and its 10-point lead are not scaled by room, but the label gap and column gap are,
  // matching where drawLegend puts each label.
  layout.columnWidth =
      10 + sample + (labelOffset + columnGap) * room + widestLabel(face, shape, lines);
  const int fit = static_cast<int>(std::trunc(legendWidth / layout.columnWidth));
  const int count = static_cast<int>(lines.size());
  // Columns are limited to 1 through the line count, and rows are the rounded-up quotient. For
  // example, 7 lines with room for 3 columns give 3 columns and 3 rows. With no lines there is one
  // column and one row.
  layout.columns = std::clamp(fit, 1, std::max(count, 1));
  layout.rows = std::max((count + layout.columns - 1) / layout.columns, 1);
  layout.legendTop = plotFrame.bottom + legendDrop * room;
  ChartPage page = shape;
  // The page grows to hold the legend box (rows × 16 + 12) plus 12 below it, scaled by room; for
  // example, two rows at room 1 end 56 points below legendTop.
  page.height = layout.legendTop + (layout.rows * rowHeight + 12 + 12) * room;
  // The geometry is built from the enlarged page, so the axes and frame are placed knowing the
  // legend's height.
  layout.geometry = thicknessGeometry(chosenThicknesses(lines), page);
  return layout;
}

void drawStudyChart(cairo_t* cr, cairo_font_face_t* face, const StudyLayout& layout,
                    std::span<const StudyLine> lines) {
  const ChartGeometry& g = layout.geometry;
  cairo_save(cr);
  setFont(cr, face);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // The heading counts the lines given as the number of cases.
  drawHeading(cr, g.page, "Slab thickness chosen in " + std::to_string(lines.size()) + " cases");
  drawGridAndFrame(cr, g);
  drawAxes(cr, g);
  drawLines(cr, g, lines);
  drawLegend(cr, layout, lines);
  cairo_restore(cr);
}

}  // namespace vortanex::pdf

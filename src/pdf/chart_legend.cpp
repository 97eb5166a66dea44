/*
 * Draws the legend box below the plot: a row for each of the chart's line styles, each with a
 * sample drawn in the same widths, dashes and markers as the plot and its label to the right of
 * the sample. A fifth row for off-axis marks is added only when offValues is set, and the box's
 * height follows the number of rows.
 */
#include "pdf/chart_legend.h"

#include <algorithm>
#include <string>

#include "pdf/chart_marks.h"
#include "pdf/chart_text.h"

namespace vortanex::pdf {

void drawLegend(cairo_t* cr, const ChartGeometry& g, bool offValues) {
  const double room = g.page.textRoom;
  // Every distance that holds text scales with textRoom, so the larger text of a screen picture
  // still fits below the plot.
  const double top = g.frame.bottom + 58 * room;
  const double rowHeight = 16 * room;
  const double sample = 40;
  setTextSize(cr, g.page, 9);
  // As wide as the plot less a margin each side, or as its longest label needs; within the
  // page.
  const double needed = 10 + sample + 20 * room +
                        textWidth(cr, "Minimum slab thickness required (left axis)") + 10 * room;
  const double width = std::max(g.frame.right - g.frame.left - 80 * room, needed);
  // On the Letter page with textRoom 1, the frame runs from 90 to 522, so the width is 352 unless
  // the longest label needs more, and left is min(130, 612 - 352 - 10 = 250) = 130.
  const double left = std::min(g.frame.left + 40 * room, g.page.width - width - 10 * room);

  auto row = [&](int index, const std::string& label) {
    // The sample line runs along y, and the label's baseline sits 3 room below it.
    const double y = top + 14 * room + index * rowHeight;
    showText(cr, label, left + sample + 20 * room, y + 3 * room, Align::left);
    return y;
  };

  double y = row(0, "Slab thickness chosen (left axis)");
  cairo_set_line_width(cr, thicknessWidth);
  cairo_move_to(cr, left + 10, y);
  cairo_rel_line_to(cr, sample / 2, 0);
  // Negative is upwards here, so the second half stands 4 higher, a small step like the plot's.
  cairo_rel_line_to(cr, 0, -4);
  cairo_rel_line_to(cr, sample / 2, 0);
  cairo_stroke(cr);

  y = row(1, "Minimum slab thickness required (left axis)");
  cairo_set_line_width(cr, minimumWidth);
  setDash(cr, {6, 3});
  cairo_move_to(cr, left + 10, y);
  cairo_rel_line_to(cr, sample, 0);
  cairo_stroke(cr);

  y = row(2, "Main bar spacing (right axis)");
  cairo_save(cr);
  cairo_set_line_width(cr, spacingWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setDash(cr, {0, 3.2});
  cairo_move_to(cr, left + 10, y);
  cairo_rel_line_to(cr, sample, 0);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The restore has brought back the minimum row's {6, 3} dash, which must be cleared before the
  // square is stroked.
  setDash(cr, {});
  cairo_set_line_width(cr, 0.9);
  squareMarker(cr, left + 10 + sample / 2, y);
  cairo_save(cr);
  // A white fill under the outline keeps the square open, as it is on the plot.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_stroke(cr);

  y = row(3, "Main bar size changes");
  cairo_save(cr);
  cairo_set_source_rgb(cr, changeGrey, changeGrey, changeGrey);
  cairo_set_line_width(cr, changeWidth);
  setDash(cr, {4, 3});
  cairo_move_to(cr, left + 10 + sample / 2, y - 6);
  cairo_rel_line_to(cr, 0, 12);
  cairo_stroke(cr);
  cairo_restore(cr);
  setDash(cr, {});

  int rows = 4;
  if (offValues) {
    y = row(rows++, "Value off the axis, drawn at the frame");
    const double x = left + 10 + sample / 2;
    // The up-pointing and the down-pointing triangle each reach half a side above and below y, so
    // both sit centred on the row.
    offMark(cr, x - 6, PlotPoint{y - offMarkSide / 2, PlotPoint::Off::above});
    offMark(cr, x + 6, PlotPoint{y + offMarkSide / 2, PlotPoint::Off::below});
    cairo_fill(cr);
  }

  cairo_set_line_width(cr, 0.6);
  // With four rows and textRoom 1, the box is 4 × 16 + 12 = 76 high.
  cairo_rectangle(cr, left, top, width, rows * rowHeight + 12 * room);
  cairo_stroke(cr);
}

}  // namespace vortanex::pdf

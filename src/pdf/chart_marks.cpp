/*
 * Shapes are only added to the path and never filled or stroked here, so callers can gather
 * several marks before one fill or stroke.
 */
#include "pdf/chart_marks.h"

namespace vortanex::pdf {

void squareMarker(cairo_t* cr, double x, double y) {
  cairo_rectangle(cr, x - markerSide / 2, y - markerSide / 2, markerSide, markerSide);
}

void offMark(cairo_t* cr, double x, const PlotPoint& p) {
  const double half = offMarkSide / 2;
  // Two diagonals of an offMarkSide square standing on p.y, which pointAt puts at the frame's
  // bottom.
  if (p.off == PlotPoint::Off::undefined) {
    cairo_move_to(cr, x - half, p.y - offMarkSide);
    cairo_rel_line_to(cr, offMarkSide, offMarkSide);
    cairo_move_to(cr, x + half, p.y - offMarkSide);
    cairo_rel_line_to(cr, -offMarkSide, offMarkSide);
    return;
  }
  // The base lies inside the plot, so the tip on the frame points off the axis: downward growth
  // for above, upward for below.
  const double inward = p.off == PlotPoint::Off::above ? 1 : -1;
  cairo_move_to(cr, x, p.y);
  cairo_line_to(cr, x + half, p.y + inward * offMarkSide);
  cairo_line_to(cr, x - half, p.y + inward * offMarkSide);
  cairo_close_path(cr);
}

}  // namespace vortanex::pdf

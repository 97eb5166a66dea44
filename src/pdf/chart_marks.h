#pragma once

#include <cairo.h>

#include "pdf/chart_geometry.h"

// The line styles and markers of the chart, shared by its plot and its legend.
namespace vortanex::pdf {

// Line styles that stay apart in black-and-white print.
inline constexpr double thicknessWidth = 1.8;  // solid steps
inline constexpr double minimumWidth = 1.0;    // dashed
inline constexpr double spacingWidth = 1.4;    // dotted, with open squares
inline constexpr double changeWidth = 0.8;     // grey dashed verticals
inline constexpr double changeGrey = 0.45;
inline constexpr double markerSide = 4.5;
inline constexpr double offMarkSide = 5;  // filled triangles at the frame, pointing off the axis

// An open square centred on (x, y), added to the path.
void squareMarker(cairo_t* cr, double x, double y);

// A triangle on the frame's edge pointing off the axis; for a value that is no number, a
// cross on the bottom edge. Added to the path: a triangle is filled, a cross stroked.
void offMark(cairo_t* cr, double x, const PlotPoint& p);

}  // namespace vortanex::pdf

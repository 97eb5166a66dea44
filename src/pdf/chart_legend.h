#pragma once

#include <cairo.h>

#include "pdf/chart_geometry.h"

// The chart page's legend, below the plot.
namespace vortanex::pdf {

// A row for the marks of values off their axis only when the chart has some.
void drawLegend(cairo_t* cr, const ChartGeometry& g, bool offValues);

}  // namespace vortanex::pdf

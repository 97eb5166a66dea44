#pragma once

#include <cairo.h>

#include <span>

#include "design/span_sweep.h"
#include "pdf/chart_axes.h"
#include "pdf/chart_geometry.h"

// The chart page of a case: thickness chosen and required against the span on the left
// axis, the main bar spacing on the right axis, the stretches of one main bar size above.
// A value off its axis (not finite, or beyond what the axis can hold) is drawn at the frame
// with a mark.
namespace vortanex::pdf {

// Draws on the current page; the caller shows the page.
void drawChart(cairo_t* cr, cairo_font_face_t* face, const ChartGeometry& geometry,
               std::span<const SpanResult> results, const ChartCaption& caption);

}  // namespace vortanex::pdf

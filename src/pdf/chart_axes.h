#pragma once

#include <cairo.h>

#include <optional>
#include <string>

#include "design/span_sweep.h"
#include "pdf/case_label.h"
#include "pdf/chart_geometry.h"

// The chart page's title, grid, frame and axes.
namespace vortanex::pdf {

struct ChartCaption {
  const CaseFields& fields;
  int caseNumber = 1;
  int caseCount = 1;
  // The case was cut short: its spans so far are drawn, and its title says so.
  bool incomplete = false;
  // The span that could not be designed, when that is what cut the case short.
  std::optional<SpanLength> failedSpan = std::nullopt;
};

// The heading every chart starts with, and `subject` below it.
void drawHeading(cairo_t* cr, const ChartPage& page, const std::string& subject);

void drawTitle(cairo_t* cr, const ChartPage& page, const ChartCaption& caption);

// The thickness and span grids, the spacing's own fainter grid (when the chart has that
// axis), and the frame.
void drawGridAndFrame(cairo_t* cr, const ChartGeometry& g);

// The span axis below, the thickness axis on the left, the spacing axis on the right when the
// chart has it.
void drawAxes(cairo_t* cr, const ChartGeometry& g);

// The span that could not be designed: a mark on the span axis and a line up the plot.
void drawFailedSpan(cairo_t* cr, const ChartGeometry& g, SpanLength span);

}  // namespace vortanex::pdf

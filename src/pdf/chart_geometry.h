#pragma once

#include <span>

#include "design/span_sweep.h"

// Where a case's chart puts its values on the chart page, in PDF points from the top left
// corner of a US Letter page.
namespace vortanex::pdf {

struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// An axis from `low` to `high`, with ticks at the multiples of `step` between them.
struct AxisRange {
  double low = 0;
  double high = 1;
  double step = 1;
};

struct ChartGeometry {
  Rect frame;  // the box drawn around the plot
  Rect data;   // the reach of the axis ranges: inside the frame, so no line lies on it
  AxisRange span{static_cast<double>(firstSpan.totalInches()),
                 static_cast<double>(lastSpan.totalInches()), 12};  // inches, across
  AxisRange thickness;                                              // inches, left axis
  AxisRange spacing{5, 9, 1};                                       // inches, right axis

  double xOfSpan(double totalInches) const;
  double yOfThickness(double inches) const;
  double yOfSpacing(double inches) const;
};

// Whole-step bounds around the chosen and the minimum thicknesses, with at least a quarter
// inch to spare above and below; the step (1/2, 1, 2 or 5 in) gives four to ten ticks or so.
AxisRange thicknessRange(std::span<const SpanResult> results);

ChartGeometry chartGeometry(std::span<const SpanResult> results);

}  // namespace vortanex::pdf

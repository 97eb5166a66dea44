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

// The most labelled ticks an axis of values gets, whatever the values.
inline constexpr int maximumTicks = 12;

// Thicknesses further from zero than this (in) are not put on the axis: they are drawn at
// the frame with a mark. Labels stay within eight characters.
inline constexpr double drawableThickness = 1e5;

// An axis from `low` to `high`, with a labelled tick at every multiple of `step` between
// them: tickCount() of them, the first at `low`.
struct AxisRange {
  double low = 0;
  double high = 1;
  double step = 1;

  int tickCount() const;
  double tick(int index) const;
  // The digits after the point that the labels need: 1 for a step of 0.5, 0 for whole steps.
  int decimals() const;
};

// The smallest step of 1, 2 or 5 times a power of ten, not below `finest`, whose multiples
// from `least` or below to `most` or above number at most maximumTicks; the range is widened
// to those multiples. Wants finite values with least < most and finest > 0.
AxisRange niceAxis(double least, double most, double finest);

// Where a value stands across the plot: inside the frame, or at its edge when the value is
// off the axis (`off` says which way; NaN has no way and stands at the bottom).
struct PlotPoint {
  enum class Off { no, above, below, undefined };
  double y = 0;
  Off off = Off::no;
};

struct ChartGeometry {
  Rect frame;  // the box drawn around the plot
  Rect data;   // the reach of the axis ranges: inside the frame, so no line lies on it
  AxisRange span{static_cast<double>(firstSpan.totalInches()),
                 static_cast<double>(lastSpan.totalInches()), 12};  // inches, across
  AxisRange thickness;                                              // inches, left axis
  AxisRange spacing;                                                // inches, right axis

  double xOfSpan(double totalInches) const;
  double yOfThickness(double inches) const;
  double yOfSpacing(double inches) const;
  PlotPoint thicknessPoint(double inches) const;
  PlotPoint spacingPoint(double inches) const;
};

// Nice steps around the chosen and the minimum thicknesses that are finite and drawable,
// with at least a quarter inch to spare above and below; the step is half an inch or more.
AxisRange thicknessRange(std::span<const SpanResult> results);

// The main bar spacing's axis: 5 to 9 in, the spacings the design allows.
AxisRange spacingRange();

ChartGeometry chartGeometry(std::span<const SpanResult> results);

}  // namespace vortanex::pdf

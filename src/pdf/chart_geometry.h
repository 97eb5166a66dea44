#pragma once

#include <span>

#include "design/span_sweep.h"

// Where a case's chart puts its values on its page, in the page's units from its top left
// corner: PDF points on the US Letter chart page of the PDF.
namespace vortanex::pdf {

struct Rect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// The box a chart is drawn in, and where its title and plot stand in it; the bar sizes stand
// above the plot, the axes' labels and the legend below it, at the same distances on every
// page.
struct ChartPage {
  double width = 0;
  double height = 0;
  double titleBaseline = 0;  // of the title's first line
  Rect frame;                // the box drawn around the plot
  // A picture for a screen shows its text larger than the page does: no text is smaller
  // than leastText, and the distances that hold text are textRoom times the page's.
  double leastText = 0;
  double textRoom = 1;
};

// The PDF's chart page.
inline constexpr ChartPage letterChartPage{612, 792, 56, {90, 170, 522, 590}};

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
  ChartPage page;
  Rect frame;  // the box drawn around the plot
  Rect data;   // the reach of the axis ranges: inside the frame, so no line lies on it
  AxisRange span{static_cast<double>(firstSpan.totalInches()),
                 static_cast<double>(lastSpan.totalInches()), 12};  // inches, across
  AxisRange thickness;                                              // inches, left axis
  AxisRange spacing;                                                // inches, right axis
  bool spacingAxis = true;  // a chart of the thicknesses alone has no right axis

  double xOfSpan(double totalInches) const;
  double yOfThickness(double inches) const;
  double yOfSpacing(double inches) const;
  PlotPoint thicknessPoint(double inches) const;
  PlotPoint spacingPoint(double inches) const;
};

// Nice steps around the chosen and the minimum thicknesses that are finite and drawable,
// with at least a quarter inch to spare above and below; the step is half an inch or more.
AxisRange thicknessRange(std::span<const SpanResult> results);

// The same around the values from `least` to `most` (in): 6 to 12 in by inches when there are
// none (least > most).
AxisRange thicknessAxis(double least, double most);

// The main bar spacing's axis: 5 to 9 in, the spacings the design allows.
AxisRange spacingRange();

ChartGeometry chartGeometry(std::span<const SpanResult> results,
                            const ChartPage& page = letterChartPage);

// The plot of a page with the thickness axis given, and no spacing axis.
ChartGeometry thicknessGeometry(const AxisRange& thickness, const ChartPage& page);

}  // namespace vortanex::pdf

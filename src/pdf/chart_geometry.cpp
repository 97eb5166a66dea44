#include "pdf/chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace vortanex::pdf {
namespace {

constexpr double dataInset = 8;
constexpr double tickSlack = 1e-9;  // in steps: a bound a rounding away from a tick is on it

double along(double value, const AxisRange& range, double from, double to) {
  return from + (value - range.low) / (range.high - range.low) * (to - from);
}

// 1, 2 or 5 times ten to the `exponent`, rounded once.
double stepOf(int multiple, int exponent) {
  return exponent >= 0 ? multiple * std::pow(10.0, exponent) : multiple / std::pow(10.0, -exponent);
}

PlotPoint pointAt(double y, const Rect& frame) {
  if (std::isnan(y)) return {frame.bottom, PlotPoint::Off::undefined};
  if (y < frame.top) return {frame.top, PlotPoint::Off::above};
  if (y > frame.bottom) return {frame.bottom, PlotPoint::Off::below};
  return {y, PlotPoint::Off::no};
}

}  // namespace

int AxisRange::tickCount() const {
  return static_cast<int>(std::lround((high - low) / step)) + 1;
}

double AxisRange::tick(int index) const {
  return std::round(low / step + index) * step;
}

int AxisRange::decimals() const {
  return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - tickSlack));
}

AxisRange niceAxis(double least, double most, double finest) {
  const int smallest = static_cast<int>(std::floor(std::log10(finest)));
  for (int exponent = smallest; exponent <= 308; ++exponent) {
    for (const int multiple : {1, 2, 5}) {
      const double step = stepOf(multiple, exponent);
      if (step < finest * (1 - tickSlack)) continue;
      const double first = std::floor(least / step + tickSlack);
      const double last = std::ceil(most / step - tickSlack);
      if (last - first + 1 <= maximumTicks) return {first * step, last * step, step};
    }
  }
  return {least, most, most - least};
}

double ChartGeometry::xOfSpan(double totalInches) const {
  return along(totalInches, span, data.left, data.right);
}

double ChartGeometry::yOfThickness(double inches) const {
  return along(inches, thickness, data.bottom, data.top);
}

double ChartGeometry::yOfSpacing(double inches) const {
  return along(inches, spacing, data.bottom, data.top);
}

PlotPoint ChartGeometry::thicknessPoint(double inches) const {
  if (std::isfinite(inches) && std::abs(inches) > drawableThickness) {
    return pointAt(inches > 0 ? -INFINITY : INFINITY, frame);
  }
  return pointAt(yOfThickness(inches), frame);
}

PlotPoint ChartGeometry::spacingPoint(double inches) const {
  return pointAt(yOfSpacing(inches), frame);
}

AxisRange thicknessRange(std::span<const SpanResult> results) {
  double least = INFINITY;
  double most = -INFINITY;
  for (const SpanResult& r : results) {
    for (double value : {r.minimumThickness, r.thickness}) {
      if (!std::isfinite(value) || std::abs(value) > drawableThickness) continue;
      least = std::min(least, value);
      most = std::max(most, value);
    }
  }
  return thicknessAxis(least, most);
}

AxisRange thicknessAxis(double least, double most) {
  if (least > most) return {6, 12, 1};

  const double spare = 0.25;
  return niceAxis(least - spare, most + spare, 0.5);
}

AxisRange spacingRange() {
  return niceAxis(5, 9, 1);
}

ChartGeometry chartGeometry(std::span<const SpanResult> results, const ChartPage& page) {
  ChartGeometry geometry = thicknessGeometry(thicknessRange(results), page);
  geometry.spacing = spacingRange();
  geometry.spacingAxis = true;
  return geometry;
}

ChartGeometry thicknessGeometry(const AxisRange& thickness, const ChartPage& page) {
  const Rect& frame = page.frame;
  ChartGeometry geometry;
  geometry.page = page;
  geometry.frame = frame;
  geometry.data = {frame.left + dataInset, frame.top + dataInset, frame.right - dataInset,
                   frame.bottom - dataInset};
  geometry.thickness = thickness;
  geometry.spacingAxis = false;
  return geometry;
}

}  // namespace vortanex::pdf

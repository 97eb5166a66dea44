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

// The powers of ten a double holds exactly.
constexpr double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int lastExact = 22;

// Ten to the `exponent` (0 or more) from exact powers by IEEE multiplication alone, so that
// the axes never hang on a math library's last bit: exact up to 1e22, the same double on
// every platform above it, infinity past the largest double.
double powerOfTen(int exponent) {
  double power = 1;
  for (; exponent > lastExact; exponent -= lastExact) power *= exactPowers[lastExact];
  return power * exactPowers[exponent];
}

// 1, 2 or 5 times ten to the `exponent`: 0.5 for (5, -1), 2000 for (2, 3).
double stepOf(int multiple, int exponent) {
  return exponent >= 0 ? multiple * powerOfTen(exponent) : multiple / powerOfTen(-exponent);
}

// The exponent of the largest power of ten not above `x` (finite, above zero): -1 for 0.5,
// 0 for 1 and 9.99, 1 for 10, -3 for 0.001.
int decimalExponent(double x) {
  int exponent = 0;
  if (x >= 1) {
    while (exponent < 308 && powerOfTen(exponent + 1) <= x) ++exponent;
  } else {
    while (exponent > -400 && x * powerOfTen(-exponent) < 1) --exponent;
  }
  return exponent;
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
  // The fewest digits that show the step (a tick slack short of it still counts).
  int digits = 0;
  while (digits < 400 && step * powerOfTen(digits) < 1 - tickSlack) ++digits;
  return digits;
}

AxisRange niceAxis(double least, double most, double finest) {
  const int smallest = decimalExponent(finest);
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

#include "pdf/chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace vortanex::pdf {
namespace {

constexpr Rect plotFrame{90, 170, 522, 590};
constexpr double dataInset = 8;

double along(double value, const AxisRange& range, double from, double to) {
  return from + (value - range.low) / (range.high - range.low) * (to - from);
}

}  // namespace

double ChartGeometry::xOfSpan(double totalInches) const {
  return along(totalInches, span, data.left, data.right);
}

double ChartGeometry::yOfThickness(double inches) const {
  return along(inches, thickness, data.bottom, data.top);
}

double ChartGeometry::yOfSpacing(double inches) const {
  return along(inches, spacing, data.bottom, data.top);
}

AxisRange thicknessRange(std::span<const SpanResult> results) {
  double least = INFINITY;
  double most = -INFINITY;
  for (const SpanResult& r : results) {
    for (double value : {r.minimumThickness, r.thickness}) {
      if (!std::isfinite(value)) continue;
      least = std::min(least, value);
      most = std::max(most, value);
    }
  }
  if (least > most) return {6, 12, 1};

  const double spare = 0.25;
  const double reach = most - least + 2 * spare;
  const double step = reach <= 4 ? 0.5 : reach <= 10 ? 1 : reach <= 20 ? 2 : 5;
  return {std::floor((least - spare) / step) * step, std::ceil((most + spare) / step) * step, step};
}

ChartGeometry chartGeometry(std::span<const SpanResult> results) {
  ChartGeometry geometry;
  geometry.frame = plotFrame;
  geometry.data = {plotFrame.left + dataInset, plotFrame.top + dataInset,
                   plotFrame.right - dataInset, plotFrame.bottom - dataInset};
  geometry.thickness = thicknessRange(results);
  return geometry;
}

}  // namespace vortanex::pdf

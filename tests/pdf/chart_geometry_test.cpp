#include "pdf/chart_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vortanex::pdf {
namespace {

std::vector<SpanResult> spansOf(std::initializer_list<std::pair<double, double>> thicknesses) {
  std::vector<SpanResult> results;
  SpanLength span = firstSpan;
  for (auto [minimum, chosen] : thicknesses) {
    SpanResult r;
    r.span = span;
    r.minimumThickness = minimum;
    r.thickness = chosen;
    results.push_back(r);
    span.advance();
  }
  return results;
}

struct RangeCase {
  const char* what;
  std::vector<SpanResult> results;
  double low, high, step;
};

class ThicknessRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ThicknessRange, WholeStepsAroundTheThicknesses) {
  const RangeCase& c = GetParam();
  const AxisRange range = thicknessRange(c.results);
  EXPECT_EQ(range.low, c.low);
  EXPECT_EQ(range.high, c.high);
  EXPECT_EQ(range.step, c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThicknessRange,
    ::testing::Values(
        // Case A's extremes: 6.065 required at 3'6", 9 chosen at 12'0".
        RangeCase{"caseA", spansOf({{6.065, 7}, {8.989, 9}}), 5.5, 9.5, 0.5},
        // A quarter inch to spare: 7 itself needs the step below it.
        RangeCase{"spareBelowAndAbove", spansOf({{7, 7}, {8, 8}}), 6.5, 8.5, 0.5},
        RangeCase{"spareNotCrossingAStep", spansOf({{7.3, 7.3}, {8.2, 8.2}}), 7, 8.5, 0.5},
        RangeCase{"wideGoesByInches", spansOf({{7, 7.5}, {12.5, 12.8}}), 6, 14, 1},
        RangeCase{"widerByTwo", spansOf({{7, 7}, {22, 22}}), 6, 24, 2},
        RangeCase{"widestByFive", spansOf({{7, 7}, {40, 41}}), 5, 45, 5},
        RangeCase{"nonFiniteIgnored", spansOf({{INFINITY, 7}, {NAN, 8}}), 6.5, 8.5, 0.5},
        RangeCase{"nothingToShow", {}, 6, 12, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ChartGeometry, AxesReachTheDataRectangleInsideTheFrame) {
  const ChartGeometry g = chartGeometry(spansOf({{6.065, 7}, {8.989, 9}}));
  EXPECT_LT(g.frame.left, g.data.left);
  EXPECT_LT(g.data.right, g.frame.right);
  EXPECT_LT(g.frame.top, g.data.top);
  EXPECT_LT(g.data.bottom, g.frame.bottom);
  EXPECT_LE(0, g.frame.left);
  EXPECT_LE(g.frame.right, 612);
  EXPECT_LE(g.frame.bottom, 792);

  EXPECT_DOUBLE_EQ(g.xOfSpan(42), g.data.left);    // 3'6"
  EXPECT_DOUBLE_EQ(g.xOfSpan(144), g.data.right);  // 12'0"
  EXPECT_DOUBLE_EQ(g.xOfSpan(93), (g.data.left + g.data.right) / 2);
  EXPECT_DOUBLE_EQ(g.yOfThickness(5.5), g.data.bottom);
  EXPECT_DOUBLE_EQ(g.yOfThickness(9.5), g.data.top);
  EXPECT_DOUBLE_EQ(g.yOfThickness(7.5), (g.data.top + g.data.bottom) / 2);
  EXPECT_DOUBLE_EQ(g.yOfSpacing(5), g.data.bottom);
  EXPECT_DOUBLE_EQ(g.yOfSpacing(9), g.data.top);
  EXPECT_DOUBLE_EQ(g.yOfSpacing(7), (g.data.top + g.data.bottom) / 2);
}

}  // namespace
}  // namespace vortanex::pdf

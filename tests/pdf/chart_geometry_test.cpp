/*
 * Tests the chart layout. thicknessRange and niceAxis choose axis ranges in whole nice steps, with
 * at most maximumTicks ticks and never finer than the given finest step. The decimals shown follow
 * the step. ChartGeometry maps span, thickness and spacing onto a page frame, with an 8-unit inset
 * for the data rectangle. Values it cannot plot stand on the frame, and PlotPoint::Off says which
 * side. spansOf builds the span results these functions read.
 */
#include "pdf/chart_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vortanex::pdf {
namespace {

// Each pair is (minimum, chosen) thickness; spans start at firstSpan and advance one step per
// pair.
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
  // The expected axis: its lowest tick, highest tick and step, compared exactly.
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
        // A cover of -1E7 in: the required thickness is beyond the axis, the chosen one not.
        RangeCase{"undrawableIgnored", spansOf({{-1e7, 7}, {-1e30, 7}}), 6.5, 7.5, 0.5},
        RangeCase{"drawableKept", spansOf({{-99999, 7}, {-5e4, 9}}), -100000, 10000, 10000},
        // Wheel load 99, cover 9, paving 9, fs 99, fc 0.1: 265 to 815 in by hundreds.
        RangeCase{"hundredsOfInches", spansOf({{264.2, 265}, {814.9, 815}}), 200, 900, 100},
        RangeCase{"nothingToShow", {}, 6, 12, 1}),
    [](const auto& info) { return std::string(info.param.what); });

// least and most bound the data, and finest is the smallest step allowed; the expected range comes
// with its tick count.
struct NiceCase {
  const char* what;
  double least, most, finest;
  double low, high, step;
  int ticks;
};

class NiceAxis : public ::testing::TestWithParam<NiceCase> {};

// The first tick must be low and the last must be high.
TEST_P(NiceAxis, SmallestNiceStepWithAtMostTwelveTicks) {
  const NiceCase& c = GetParam();
  const AxisRange range = niceAxis(c.least, c.most, c.finest);
  EXPECT_DOUBLE_EQ(range.low, c.low);
  EXPECT_DOUBLE_EQ(range.high, c.high);
  EXPECT_DOUBLE_EQ(range.step, c.step);
  EXPECT_EQ(range.tickCount(), c.ticks);
  EXPECT_LE(range.tickCount(), maximumTicks);
  EXPECT_DOUBLE_EQ(range.tick(0), range.low);
  EXPECT_DOUBLE_EQ(range.tick(range.tickCount() - 1), range.high);
}

// The tick count is (high - low) / step + 1, so case A gives (9.5 - 5.5) / 0.5 + 1 = 9. Halves
// from 6 to 12 would need 13 ticks, so wholes are taken: 7 ticks. 0 to 111 by tens needs 0 to 120,
// which is 13 ticks, so twenties give 7. In finestHolds the step stays at 0.5 even for a range of
// 0.1.
INSTANTIATE_TEST_SUITE_P(
    Ranges, NiceAxis,
    ::testing::Values(NiceCase{"caseA", 5.815, 9.25, 0.5, 5.5, 9.5, 0.5, 9},
                      NiceCase{"spacing", 5, 9, 1, 5, 9, 1, 5},
                      NiceCase{"twelveHalves", 6, 11.5, 0.5, 6, 11.5, 0.5, 12},
                      NiceCase{"thirteenHalvesTakeWholes", 6, 12, 0.5, 6, 12, 1, 7},
                      NiceCase{"twos", 6.75, 22.25, 0.5, 6, 24, 2, 10},
                      NiceCase{"fives", 6.75, 41.25, 0.5, 5, 45, 5, 9},
                      NiceCase{"tens", 0, 110, 0.5, 0, 110, 10, 12},
                      NiceCase{"twenties", 0, 111, 0.5, 0, 120, 20, 7},
                      NiceCase{"belowZero", -1e5, 7.25, 0.5, -100000, 10000, 10000, 12},
                      NiceCase{"tenths", 0.33, 1.07, 0.1, 0.3, 1.1, 0.1, 9},
                      NiceCase{"finestHolds", 7.1, 7.2, 0.5, 7, 7.5, 0.5, 2},
                      NiceCase{"wholeMillions", -3.5e6, 7.5e6, 1, -4e6, 8e6, 2e6, 7},
                      // A finest step that is a power of ten is taken as it is.
                      NiceCase{"finestThousands", 0, 5000, 1000, 0, 5000, 1000, 6},
                      NiceCase{"finestThousandths", 0, 0.004, 0.001, 0, 0.004, 0.001, 5}),
    [](const auto& info) { return std::string(info.param.what); });

// Decimals are the places the step needs: 0.5 needs 1, 0.02 needs 2, 1e-5 needs 5, and whole steps
// such as 2e4 need 0.
TEST(AxisLabels, DecimalsFollowTheStep) {
  EXPECT_EQ((AxisRange{5.5, 9.5, 0.5}.decimals()), 1);
  EXPECT_EQ((AxisRange{0.3, 1.1, 0.1}.decimals()), 1);
  EXPECT_EQ((AxisRange{0, 0.2, 0.02}.decimals()), 2);
  EXPECT_EQ((AxisRange{6, 12, 1}.decimals()), 0);
  EXPECT_EQ((AxisRange{0, 1e5, 2e4}.decimals()), 0);
  EXPECT_EQ((AxisRange{0, 0.003, 0.001}.decimals()), 3);
  EXPECT_EQ((AxisRange{0, 4e-5, 1e-5}.decimals()), 5);
}

struct OffCase {
  const char* what;
  double thickness;
  PlotPoint::Off off;
};

class OffTheAxis : public ::testing::TestWithParam<OffCase> {};

// Case A's axis runs 5.5 to 9.5 in; what the data rectangle cannot hold stands on the frame.
TEST_P(OffTheAxis, StandsOnTheFrameEdgeOrInside) {
  const OffCase& c = GetParam();
  // Case A's axis runs 5.5 to 9.5 in thickness.
  const ChartGeometry g = chartGeometry(spansOf({{6.065, 7}, {8.989, 9}}));
  const PlotPoint p = g.thicknessPoint(c.thickness);
  EXPECT_EQ(p.off, c.off);
  switch (c.off) {
    case PlotPoint::Off::no:
      EXPECT_DOUBLE_EQ(p.y, g.yOfThickness(c.thickness));
      EXPECT_GE(p.y, g.frame.top);
      EXPECT_LE(p.y, g.frame.bottom);
      break;
    case PlotPoint::Off::above:
      EXPECT_EQ(p.y, g.frame.top);
      break;
    case PlotPoint::Off::below:
    case PlotPoint::Off::undefined:
      EXPECT_EQ(p.y, g.frame.bottom);
      break;
  }
}

// 9.55 lies past 9.5 but within the 8-unit inset between the data rectangle and the frame, so it
// is still plotted; 9.7 is past the frame. NaN is marked undefined and stands at the bottom.
INSTANTIATE_TEST_SUITE_P(
    Values, OffTheAxis,
    ::testing::Values(OffCase{"inside", 7.25, PlotPoint::Off::no},
                      OffCase{"inTheInset", 9.55, PlotPoint::Off::no},
                      OffCase{"justAbove", 9.7, PlotPoint::Off::above},
                      OffCase{"justBelow", 5.3, PlotPoint::Off::below},
                      OffCase{"infinite", INFINITY, PlotPoint::Off::above},
                      OffCase{"minusInfinite", -INFINITY, PlotPoint::Off::below},
                      OffCase{"notANumber", NAN, PlotPoint::Off::undefined},
                      OffCase{"hugeNegative", -1e30, PlotPoint::Off::below},
                      OffCase{"largestDouble", 1.7976931348623157e308, PlotPoint::Off::above}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ChartGeometry, BeyondTheDrawableReachIsOffEvenOnAWideAxis) {
  // The axis here reaches down to -100000, so -99999 is plotted but -100001 is below.
  ChartGeometry g = chartGeometry(spansOf({{-99999, 7}}));
  EXPECT_EQ(g.thicknessPoint(-99999).off, PlotPoint::Off::no);
  EXPECT_EQ(g.thicknessPoint(-100001).off, PlotPoint::Off::below);
  EXPECT_EQ(g.spacingPoint(7).off, PlotPoint::Off::no);
  // The spacing axis starts at 5 (see yOfSpacing below), so a spacing of 4 is below it and NaN is
  // undefined.
  EXPECT_EQ(g.spacingPoint(4).off, PlotPoint::Off::below);
  EXPECT_EQ(g.spacingPoint(NAN).off, PlotPoint::Off::undefined);
}

TEST(ChartGeometry, AxesReachTheDataRectangleInsideTheFrame) {
  const ChartGeometry g = chartGeometry(spansOf({{6.065, 7}, {8.989, 9}}));
  EXPECT_LT(g.frame.left, g.data.left);
  EXPECT_LT(g.data.right, g.frame.right);
  EXPECT_LT(g.frame.top, g.data.top);
  EXPECT_LT(g.data.bottom, g.frame.bottom);
  EXPECT_LE(0, g.frame.left);
  // 612 by 792 is a letter page in points.
  EXPECT_LE(g.frame.right, 612);
  EXPECT_LE(g.frame.bottom, 792);

  // 93 is the midpoint of 42 and 144, so it maps to the middle of the data rectangle; 7.5 and 7
  // are the midpoints of their axes.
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

// Any page: the plot where the page puts its frame, the axes reaching the data rectangle 8
// units inside it.
TEST(ChartGeometry, ThePagesFrameHoldsThePlot) {
  const std::vector<SpanResult> results = spansOf({{6.065, 7}, {8.989, 9}});
  // A page size, a value passed to ChartPage, and a frame for the plot.
  const ChartPage screen{800, 600, 30, {90, 144, 740, 440}};
  const struct {
    const char* what;
    ChartGeometry g;
    Rect frame;
    bool spacingAxis;
  } charts[] = {
      {"letter", chartGeometry(results), {90, 170, 522, 590}, true},
      {"screen", chartGeometry(results, screen), screen.frame, true},
      {"thicknessOnly", thicknessGeometry({5.5, 9.5, 0.5}, screen), screen.frame, false},
  };
  // On every page the axes end 8 units inside the frame. The thickness-only geometry has no
  // spacing axis.
  for (const auto& c : charts) {
    EXPECT_EQ(c.g.frame.left, c.frame.left) << c.what;
    EXPECT_EQ(c.g.frame.bottom, c.frame.bottom) << c.what;
    EXPECT_EQ(c.g.spacingAxis, c.spacingAxis) << c.what;
    EXPECT_DOUBLE_EQ(c.g.xOfSpan(42), c.frame.left + 8) << c.what;
    EXPECT_DOUBLE_EQ(c.g.xOfSpan(144), c.frame.right - 8) << c.what;
    EXPECT_DOUBLE_EQ(c.g.yOfThickness(9.5), c.frame.top + 8) << c.what;
    EXPECT_DOUBLE_EQ(c.g.yOfThickness(5.5), c.frame.bottom - 8) << c.what;
  }
  EXPECT_EQ(letterChartPage.width, 612);
  EXPECT_EQ(letterChartPage.height, 792);
}

}  // namespace
}  // namespace vortanex::pdf

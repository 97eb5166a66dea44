// The span trace's main bar spacing and distribution counts, each step with its rounding.
#include <gtest/gtest.h>

#include "design/span_trace.h"
#include "span_trace_cases.h"

namespace vortanex {
namespace {

// The spacing before and after its cap, and the distribution fraction and counts.
struct Reinforcement {
  // Names the row for SCOPED_TRACE.
  const char* name;
  DesignCase designCase;
  SpanLength span;
  // The quantity the spacing is cut from, in eighths: 82.2199 gives 82 eighths, which is 10.25 in
  // before the cap.
  double x;
  double spacingBeforeCap;
  // Whether the spacing went over 9 in and was cut to 9.
  bool spacingCapped;
  // The distribution fraction after any cap, compared bit for bit.
  double fraction;
  bool fractionCapped;
  // The count the middle and outer bar numbers come from, compared bit for bit.
  double N;
  int middle;
  // The outer count before it is made even; at 5'1" the 3 becomes 4.
  int outerBeforeEven;
  int outer;
};

TEST(SpanTrace, ShowsTheSpacingAndTheCountsWithTheirRounding) {
  // The capped fraction that most rows expect, compared by bits.
  const double cap = 0.6700000166893005;
  const Reinforcement table[] = {
      {"spacing over the cap",
       caseA,
       {3, 6},
       82.21995380694133,
       10.25,
       true,
       cap,
       true,
       2.1219666882518795,
       3,
       2,
       2},
      {"spacing of 9 without the cap",
       caseA,
       {4, 2},
       72.41519899333618,
       9.0,
       false,
       cap,
       true,
       2.8681824611878715,
       3,
       2,
       2},
      {"outer count made even",
       caseA,
       {5, 1},
       61.94790348296725,
       7.625,
       false,
       cap,
       true,
       4.090437129232847,
       5,
       3,
       4},
      {"N just above a whole number",
       caseC,
       {6, 6},
       46.246694648448134,
       5.75,
       false,
       cap,
       true,
       7.006165698927725,
       7,
       4,
       4},
      {"last fraction at the cap",
       caseA,
       {10, 9},
       40.450071554553254,
       5.0,
       false,
       cap,
       true,
       13.247591138662912,
       14,
       7,
       8},
      {"first fraction below the cap",
       caseA,
       {10, 10},
       40.1177146465892,
       5.0,
       false,
       0.6684079822752199,
       false,
       13.428901286509578,
       14,
       7,
       8},
  };
  for (const Reinforcement& row : table) {
    SCOPED_TRACE(row.name);
    const SpanTrace sheet = trace(row.designCase, row.span);
    // Only the last attempt is checked, because any earlier attempts are bar sizes that were
    // abandoned.
    ASSERT_TRUE(sheet.attempts.back().spacing);
    const MainSpacing& spacing = *sheet.attempts.back().spacing;
    EXPECT_EQ(bits(spacing.x), bits(row.x));
    EXPECT_EQ(spacing.beforeCap, row.spacingBeforeCap);
    EXPECT_EQ(spacing.capped, row.spacingCapped);
    // When the spacing is capped it becomes 9; otherwise it keeps the value it had before the cap.
    EXPECT_EQ(spacing.spacing, row.spacingCapped ? 9.0 : row.spacingBeforeCap);
    ASSERT_TRUE(sheet.distribution);
    const DistributionCounts& counts = *sheet.distribution;
    EXPECT_EQ(bits(counts.fraction), bits(row.fraction));
    EXPECT_EQ(counts.capped, row.fractionCapped);
    // The capped flag must match the fraction before the cap being larger than the fraction after
    // it.
    EXPECT_EQ(counts.capped, counts.fractionBeforeCap > counts.fraction);
    EXPECT_EQ(bits(counts.N), bits(row.N));
    EXPECT_EQ(counts.middleHalfBars, row.middle);
    EXPECT_EQ(counts.outerQuarterBarsBeforeEven, row.outerBeforeEven);
    EXPECT_EQ(counts.outerQuarterBars, row.outer);
    ASSERT_TRUE(sheet.result);
    // The result row carries the same counts as the distribution step, so the trace and the row
    // cannot disagree.
    EXPECT_EQ(sheet.result->middleHalfBars, row.middle);
    EXPECT_EQ(sheet.result->outerQuarterBars, row.outer);
  }
}

}  // namespace
}  // namespace vortanex

/*
 * Follows traceSpan through single spans and checks every recorded step bit for bit. The first
 * test walks case A at 6'2": where the thickness starts, each thickness trial, the spacing cut to
 * eighths, and the capped distribution counts. The table test covers spans where smaller bar sizes
 * were tried and abandoned because their spacing was too close, and checks the attempt that is
 * finally kept. Each test ends by comparing the printed result row.
 */
#include "design/span_trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/field_editing.h"
#include "span_trace_cases.h"

namespace vortanex {
namespace {

// The result as the report prints it: "tmin t #bar@s middle-#dist outer-#dist".
std::string printed(const SpanResult& r) {
  // The values here have one digit before the point, so substr(1) drops only the pad space of each
  // fixed-width field.
  return editFixed(r.minimumThickness, 7, 4).substr(1) + " " +
         editFixed(r.thickness, 6, 3).substr(1) + " #" + std::to_string(r.mainBar) + "@" +
         editFixed(r.mainSpacing, 6, 3).substr(1) + " " + std::to_string(r.middleHalfBars) + "-#" +
         std::to_string(r.distributionBar) + " " + std::to_string(r.outerQuarterBars) + "-#" +
         std::to_string(r.distributionBar);
}

TEST(SpanTrace, CaseAAtSixFeetTwoTakesTwoThicknessTrials) {
  const SpanTrace sheet = trace(caseA, SpanLength{6, 2});
  EXPECT_EQ(sheet.span, (SpanLength{6, 2}));
  // 6'2" is 74 inches, so S is 74 / 12 ft.
  EXPECT_EQ(sheet.S, 74.0 / 12.0);
  ASSERT_EQ(sheet.attempts.size(), 1u);
  const SpanAttempt& attempt = sheet.attempts[0];
  EXPECT_EQ(attempt.bars.mainBar, 5);
  EXPECT_EQ(attempt.bars.distributionBar, 4);
  // hb for a #5 bar is half its 0.625 in diameter.
  EXPECT_EQ(attempt.bars.hb, 0.3125);
  // The start value from the bars is 6.0, which is below the floor of 7, so the trials start at
  // 7.0.
  EXPECT_EQ(attempt.startFromBars, 6.0);
  EXPECT_TRUE(attempt.startAtFloor);
  EXPECT_EQ(attempt.startThickness, 7.0);

  struct Expected {
    double t, wheel, dead, M, dreq, tmin, d;
    bool passed;
  };
  // The first trial fails because tmin 7.003 exceeds t = 7. The next trial, 0.125 thicker at
  // 7.125, passes with tmin 7.006. Here d = t - hb - cover, for example 7 - 0.3125 - 2 = 4.6875,
  // and tmin = dreq + 2.3125.
  const Expected expected[] = {
      {7.0, 5.308333382010461, 0.5585329923089335, 4.693493169394013, 4.690535020085387,
       7.003035020085387, 4.6875, false},
      {7.125, 5.308333382010461, 0.5659602927668311, 4.69943500984887, 4.693503128752718,
       7.006003128752718, 4.8125, true},
  };
  ASSERT_EQ(attempt.trials.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const ThicknessTrial& trial = attempt.trials[i];
    EXPECT_EQ(bits(trial.t), bits(expected[i].t));
    EXPECT_EQ(bits(trial.wheelMoment), bits(expected[i].wheel));
    EXPECT_EQ(bits(trial.deadLoadMoment), bits(expected[i].dead));
    EXPECT_EQ(bits(trial.M), bits(expected[i].M));
    EXPECT_EQ(bits(trial.dreq), bits(expected[i].dreq));
    EXPECT_EQ(bits(trial.tmin), bits(expected[i].tmin));
    EXPECT_EQ(bits(trial.d), bits(expected[i].d));
    EXPECT_EQ(trial.passed, expected[i].passed);
  }
  // The report rounds dreq to 4 decimals, so 4.690535 prints as 4.6905.
  EXPECT_EQ(editFixed(attempt.trials[0].dreq, 7, 4), " 4.6905");

  ASSERT_TRUE(attempt.spacing);
  EXPECT_EQ(bits(attempt.spacing->As), bits(0.5515450420409449));
  EXPECT_EQ(bits(attempt.spacing->x), bits(53.9575156341856));
  // x = 53.9575 is cut to 53 eighths, which is 6.625 in, inside 5 to 9, so the cap does not apply.
  EXPECT_EQ(attempt.spacing->beforeCap, 6.625);
  EXPECT_EQ(attempt.spacing->spacing, 6.625);
  EXPECT_FALSE(attempt.spacing->capped);
  EXPECT_FALSE(attempt.spacing->tooClose);

  ASSERT_TRUE(sheet.distribution);
  const DistributionCounts& counts = *sheet.distribution;
  EXPECT_EQ(bits(counts.fractionBeforeCap), bits(0.8859259928825121));
  EXPECT_EQ(bits(counts.fraction), bits(0.6700000166893005));
  EXPECT_TRUE(counts.capped);
  // middleSum 6.687 is truncated to 6 middle bars; outerSum 3.8385 gives 3, which is then raised
  // to the even count 4.
  EXPECT_EQ(bits(counts.N), bits(5.697000720431557));
  EXPECT_EQ(bits(counts.middleSum), bits(6.6870007299683));
  EXPECT_EQ(bits(counts.outerSum), bits(3.8385003697525217));
  EXPECT_EQ(counts.middleHalfBars, 6);
  EXPECT_EQ(counts.outerQuarterBarsBeforeEven, 3);
  EXPECT_EQ(counts.outerQuarterBars, 4);

  ASSERT_TRUE(sheet.result);
  EXPECT_EQ(printed(*sheet.result), "7.0060 7.125 #5@6.625 6-#4 4-#4");
  EXPECT_FALSE(sheet.failure);
}

// Escalations at the traced span: every bar size abandoned there with the spacing that was
// too close and the thickness its trials ended at, then the attempt that is kept.
struct Abandoned {
  // A bar size given up at the span: its too-close spacing, the x it was cut from, and the
  // thickness its trials ended at.
  int mainBar;
  double spacing;
  double x;
  double thickness;
};
struct Escalation {
  const char* name;
  DesignCase designCase;
  SpanLength span;
  // The bar size the span inherits from the sweep; the kept size is this plus the number of
  // abandoned sizes.
  int mainBarOnArrival;
  std::vector<Abandoned> abandoned;
  // Where the kept attempt's trials began: either the floor of 7 or a value taken from the bars.
  double keptStartFromBars;
  bool keptStartAtFloor;
  std::size_t keptTrials;
  // Zero means the last moment is not checked for that row.
  double keptLastM;
  const char* result;
};

TEST(SpanTrace, ShowsEveryBarSizeAbandonedAtTheSpan) {
  const Escalation table[] = {
      {"case A, 10 ft 11 in",
       caseA,
       {10, 11},
       5,
       {{5, 4.875, 39.78986369713048, 8.625}},
       6.5,
       true,
       15,
       8.37764907737903,
       "8.6416 8.750 #6@7.000 9-#5 6-#5"},
      {"case B, 3 ft 6 in",
       caseB,
       {3, 6},
       5,
       {{5, 4.75, 38.51043003513919, 7.0}},
       6.5,
       true,
       1,
       3.003937572585419,
       "5.5536 7.000 #6@6.625 3-#5 2-#5"},
      {"case B, 11 ft 3 in",
       caseB,
       {11, 3},
       8,
       {{8, 4.875, 39.69719389239664, 7.875}},
       8.00600004196167,
       false,
       1,
       8.53626193464303,
       "7.9222 8.006 #9@6.250 9-#8 6-#8"},
      {"case A, 10 ft 10 in",
       caseA,
       {10, 10},
       5,
       {},
       6.0,
       true,
       14,
       8.290716349423166,
       "8.5466 8.625 #5@5.000 14-#4 8-#4"},
      {"case B, 12 ft 0 in",
       caseB,
       {12, 0},
       9,
       {},
       8.00600004196167,
       false,
       2,
       0,
       "8.1192 8.131 #9@6.000 10-#8 6-#8"},
  };
  for (const Escalation& row : table) {
    SCOPED_TRACE(row.name);
    const SpanTrace sheet = trace(row.designCase, row.span);
    ASSERT_EQ(sheet.span, row.span);
    EXPECT_EQ(sheet.mainBarOnArrival, row.mainBarOnArrival);
    // The distribution bar arrives one size below the main bar.
    EXPECT_EQ(sheet.distributionBarOnArrival, row.mainBarOnArrival - 1);
    ASSERT_EQ(sheet.attempts.size(), row.abandoned.size() + 1);
    for (std::size_t i = 0; i < row.abandoned.size(); ++i) {
      const SpanAttempt& attempt = sheet.attempts[i];
      EXPECT_EQ(attempt.bars.mainBar, row.abandoned[i].mainBar);
      EXPECT_EQ(attempt.bars.distributionBar, row.abandoned[i].mainBar - 1);
      ASSERT_TRUE(attempt.spacing);
      EXPECT_TRUE(attempt.spacing->tooClose);
      EXPECT_EQ(attempt.spacing->spacing, row.abandoned[i].spacing);
      EXPECT_EQ(bits(attempt.spacing->x), bits(row.abandoned[i].x));
      ASSERT_FALSE(attempt.trials.empty());
      EXPECT_EQ(attempt.trials.back().t, row.abandoned[i].thickness);
      EXPECT_TRUE(attempt.trials.back().passed);
    }
    const SpanAttempt& kept = sheet.attempts.back();
    EXPECT_EQ(kept.bars.mainBar, row.mainBarOnArrival + static_cast<int>(row.abandoned.size()));
    EXPECT_EQ(bits(kept.startFromBars), bits(row.keptStartFromBars));
    EXPECT_EQ(kept.startAtFloor, row.keptStartAtFloor);
    // The starting thickness is the floor of 7 when startAtFloor is set, and otherwise the value
    // from the bars.
    EXPECT_EQ(kept.startThickness, row.keptStartAtFloor ? 7.0 : row.keptStartFromBars);
    EXPECT_EQ(kept.trials.size(), row.keptTrials);
    if (row.keptLastM != 0) {
      EXPECT_EQ(bits(kept.trials.back().M), bits(row.keptLastM));
    }
    ASSERT_TRUE(kept.spacing);
    EXPECT_FALSE(kept.spacing->tooClose);
    ASSERT_TRUE(sheet.result);
    EXPECT_EQ(printed(*sheet.result), row.result);
  }
}

}  // namespace
}  // namespace vortanex

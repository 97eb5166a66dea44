/*
 * Checks traceSpan against designCase itself. The first test takes cases that stop and asks for a
 * trace at the stopping span and at lastSpan; both must land on the stopping span with the same
 * reason and show the attempts that led there. The second test draws random cases and, at every
 * span the sweep emitted, requires the trace to rebuild that row bit for bit from its kept
 * attempt, last trial and counts. Each trace reuses the constants the sweep computed for the case.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "design/case_design.h"
#include "design/span_trace.h"

// The trace against the sweep itself: where a case stops, and every span of random cases.
namespace vortanex {
namespace {

std::uint64_t bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

SpanTrace trace(const DesignCase& c, SpanLength span) {
  return traceSpan(c, computeCaseConstants(c), span);
}

// A case that stops: the trace of the span where it stopped, asked for at that span or later.
TEST(SpanTrace, GivesTheSpanWhereTheCaseStops) {
  // One stopping case per row, with the reason it must stop for.
  struct Stop {
    const char* name;
    DesignCase designCase;
    DesignFailure::Reason reason;
  };
  const Stop table[] = {
      {"no bar size left",
       {32, 2, 0.03, 8, 1.4, continuityFactorYes},
       DesignFailure::Reason::barsExhausted},
      {"no bar size left, heavy wheel",
       {99, 2, 0.03, 12, 1.4, continuityFactorYes},
       DesignFailure::Reason::barsExhausted},
      {"no thickness found",
       {16, 2, 0.03, 24, 0, continuityFactorYes},
       DesignFailure::Reason::thicknessNotFound},
  };
  for (const Stop& row : table) {
    SCOPED_TRACE(row.name);
    const CaseDesign design = designCase(row.designCase);
    ASSERT_TRUE(design.failure);
    ASSERT_EQ(design.failure->reason, row.reason);
    const SpanLength stop = design.failure->span;
    // Asking at lastSpan must still give the stopping span, because the trace goes no further than
    // the sweep.
    for (const SpanLength asked : {stop, lastSpan}) {
      const SpanTrace sheet = trace(row.designCase, asked);
      EXPECT_EQ(sheet.span, stop);
      ASSERT_TRUE(sheet.failure);
      EXPECT_EQ(sheet.failure->span, stop);
      EXPECT_EQ(sheet.failure->reason, row.reason);
      EXPECT_FALSE(sheet.result);
      EXPECT_FALSE(sheet.distribution);
      ASSERT_FALSE(sheet.attempts.empty());
      const SpanAttempt& last = sheet.attempts.back();
      // When bars run out, the #11 attempt found a passing thickness but its spacing was too
      // close. When no thickness is found, all maximumThicknessTrials trials failed and no spacing
      // was ever computed.
      if (row.reason == DesignFailure::Reason::barsExhausted) {
        EXPECT_EQ(last.bars.mainBar, 11);
        ASSERT_TRUE(last.spacing);
        EXPECT_TRUE(last.spacing->tooClose);
        EXPECT_TRUE(last.trials.back().passed);
      } else {
        EXPECT_FALSE(last.spacing);
        EXPECT_EQ(last.trials.size(), static_cast<std::size_t>(maximumThicknessTrials));
        EXPECT_FALSE(last.trials.back().passed);
      }
      // Consecutive attempts at the span step up exactly one bar size.
      for (std::size_t i = 1; i < sheet.attempts.size(); ++i) {
        EXPECT_EQ(sheet.attempts[i].bars.mainBar, sheet.attempts[i - 1].bars.mainBar + 1);
      }
      // The first attempt starts from the bar size the span inherited from the span before it.
      EXPECT_EQ(sheet.attempts.front().bars.mainBar, sheet.mainBarOnArrival);
    }
  }
}

// Several hundred cases drawn at random: at every span the trace ends in the very row the sweep
// hands on, bit for bit, and its last trial and counts are the ones that row was made of.
TEST(SpanTrace, EndsInTheSweepsOwnRowForRandomCases) {
  std::mt19937_64 random(20261213);
  // A fresh distribution is built on each call, drawing from the one shared generator.
  auto uniform = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  int stopped = 0;
  for (int i = 0; i < 300; ++i) {
    // The ranges reach 0 for the first and third fields, and the continuity factor is picked by
    // the low bit of a draw.
    const DesignCase c{uniform(0, 60),  uniform(0.5, 4),
                       uniform(0, 0.1), uniform(8, 40),
                       uniform(0.8, 4), random() % 2 ? continuityFactorYes : continuityFactorNo};
    SCOPED_TRACE(::testing::Message() << "case " << i);
    const CaseDesign design = designCase(c);
    if (design.failure) ++stopped;
    for (const SpanResult& row : design.results) {
      const SpanTrace sheet = traceSpan(c, design.constants, row.span);
      ASSERT_TRUE(sheet.result);
      const SpanResult& r = *sheet.result;
      ASSERT_EQ(r.span, row.span);
      ASSERT_EQ(bits(r.minimumThickness), bits(row.minimumThickness));
      ASSERT_EQ(bits(r.thickness), bits(row.thickness));
      ASSERT_EQ(bits(r.mainSpacing), bits(row.mainSpacing));
      ASSERT_EQ(r.mainBar, row.mainBar);
      ASSERT_EQ(r.distributionBar, row.distributionBar);
      ASSERT_EQ(r.middleHalfBars, row.middleHalfBars);
      ASSERT_EQ(r.outerQuarterBars, row.outerQuarterBars);
      const SpanAttempt& kept = sheet.attempts.back();
      // The kept attempt's last trial supplies the row's thickness and minimum thickness, and its
      // spacing supplies the row's spacing.
      ASSERT_EQ(bits(kept.trials.back().t), bits(row.thickness));
      ASSERT_EQ(bits(kept.trials.back().tmin), bits(row.minimumThickness));
      ASSERT_EQ(bits(kept.spacing->spacing), bits(row.mainSpacing));
      ASSERT_EQ(kept.bars.mainBar, row.mainBar);
      ASSERT_EQ(sheet.distribution->middleHalfBars, row.middleHalfBars);
      ASSERT_EQ(sheet.distribution->outerQuarterBars, row.outerQuarterBars);
    }
    // For a case that stopped, a trace at lastSpan must report the same stopping span and reason.
    if (design.failure) {
      const SpanTrace sheet = traceSpan(c, design.constants, lastSpan);
      ASSERT_TRUE(sheet.failure);
      ASSERT_EQ(sheet.failure->span, design.failure->span);
      ASSERT_EQ(sheet.failure->reason, design.failure->reason);
    }
  }
  // Both kinds of case were drawn.
  EXPECT_GT(stopped, 0);
  EXPECT_LT(stopped, 300);
}

}  // namespace
}  // namespace vortanex

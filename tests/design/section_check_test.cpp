#include "design/section_check.h"

#include <gtest/gtest.h>

#include <optional>

#include "span_trace_cases.h"

namespace vortanex {
namespace {

// Case A (P 16, c 2, wp 0.03, fs 24, fc 1.4, CF 0.8 single): n 9 (1.25 <= fc <= 1.58 single),
// k = 1.4 / (24 / 9 + 1.4), j = 1 - k / 3, R = ((1.4 k) j) 0.5 = 0.2133297500671862,
// steelAreaFactor = (12 / 24) / j = 0.5648148148148149, wmc = (16 x 1.3 single) x 0.03125 =
// 0.6500000059604645. At 6'2": S = 74 / 12 = 6.166666666666667, L = (S + 2) wmc =
// 5.308333382010461. Every value below was worked in doubles, one rounding per operation.
const SpanLength at6ft2{6, 2};

struct Expected {
  double D, M, d, dreq, tmin, As, Asreq, rho, nr, ka, ja, fsa, fca, Ms, Mn, Mc, Pmax;
  std::optional<double> RF;
  Governing governing;
  bool depthRuleHolds;
  Verdict verdict;
};

struct HandWorked {
  const char* name;
  DesignCase designCase;
  Section section;
  SpanLength span;
  Expected expected;
};

const HandWorked handWorked[] = {
    // The design's own section at 6'2": t 7.125, #5 (hb 0.3125, Am12 0.31 single x 12 =
    // 3.7200000286102295) at 6.625.
    {"DesignsOwnSection",
     caseA,
     {7.125, 5, 6.625, GivenDistribution{6, 4}},
     at6ft2,
     {
         0.5659602927668311,    // D = (((7.125 x 0.0125 single + 0.03) S) S) 0.125
         4.69943500984887,      // M = (L + D) 0.8 single: the sweep's own M at 6'2"
         4.8125,                // d = (7.125 - 0.3125) - 2
         4.693503128752718,     // dreq = sqrt(M / R)
         7.006003128752718,     // tmin = (dreq + 0.3125) + 2: the report's 7.0060
         0.5615094382807894,    // As = 3.7200000286102295 / 6.625
         0.5515450420409449,    // Asreq = (M x 0.5648148148148149) / 4.8125: the sweep's As
         0.009723107156377305,  // rho = As / (12 x 4.8125)
         0.08750796440739575,   // nr = 9 rho
         0.3398953259981854,    // ka = sqrt(nr nr + 2 nr) - nr
         0.8867015580006049,    // ja = 1 - ka / 3
         23.535401923740974,    // fsa = (12 M) / ((As ja) d) <= 24
         1.3465159263423574,    // fca = (2 (12 M)) / (((ka ja) 12) (d d)) <= 1.4
         4.792203702397846,     // Ms = (((24 As) ja) d) / 12
         4.886098177583403,     // Mn = (((((1.4 ka) ja) 12) (d d)) 0.5) / 12
         4.792203702397846,     // Mc = Ms, the smaller: steel governs
         16.34952096822329,     // Pmax = (((Mc / CF - D) / (S + 2)) / 0.03125) / 1.3 single
         1.0218450605139553,    // RF = (Mc / CF - D) / L = 5.424294245968729 / L
         Governing::steel,
         true,  // dreq < d
         Verdict::holds,
     }},
    // A thinner alternate with closer bars: t 7.0, #5 at 6.0. Within both allowables, with
    // less depth than the design's rule asks (d 4.6875 < dreq 4.690535020085387).
    {"ThinnerAlternateHoldsWithLessDepthThanTheDesignsRule",
     caseA,
     {7.0, 5, 6.0, std::nullopt},
     at6ft2,
     {
         0.5585329923089335,    // D = (((7 x 0.0125 single + 0.03) S) S) 0.125
         4.693493169394013,     // M = (L + D) 0.8 single: the sweep's first trial at 6'2"
         4.6875,                // d = (7 - 0.3125) - 2
         4.690535020085387,     // dreq = sqrt(M / R), above d
         7.003035020085387,     // tmin = (dreq + 0.3125) + 2
         0.6200000047683716,    // As = 3.7200000286102295 / 6
         0.5655369547319206,    // Asreq = (M x 0.5648148148148149) / 4.6875
         0.011022222306993273,  // rho = As / (12 x 4.6875)
         0.09920000076293946,   // nr = 9 rho
         0.3571339139061832,    // ka = sqrt(nr nr + 2 nr) - nr
         0.8809553620312722,    // ja = 1 - ka / 3
         21.998372886569175,    // fsa = (12 M) / ((As ja) d) <= 24
         1.3578713580900317,    // fca = (2 (12 M)) / (((ka ja) 12) (d d)) <= 1.4
         5.120553081188543,     // Ms = (((24 As) ja) d) / 12
         4.839111155856594,     // Mn = (((((1.4 ka) ja) 12) (d d)) 0.5) / 12
         4.839111155856594,     // Mc = Mn, the smaller: concrete governs
         16.548639182257066,    // Pmax = (((Mc / CF - D) / (S + 2)) / 0.03125) / 1.3 single
         1.0342899488910666,    // RF = (Mc / CF - D) / L
         Governing::concrete,
         false,  // dreq >= d: the design would not choose it, the allowables hold
         Verdict::holds,
     }},
};

TEST(SectionCheck, HandWorkedValuesToTheBit) {
  for (const HandWorked& row : handWorked) {
    SCOPED_TRACE(row.name);
    ASSERT_FALSE(sectionRefusal(row.designCase, row.section));
    const SectionCheck k =
        checkSection(row.designCase, computeCaseConstants(row.designCase), row.section, row.span);
    const Expected& e = row.expected;
    EXPECT_EQ(bits(k.L), bits(5.308333382010461));
    EXPECT_EQ(bits(k.D), bits(e.D));
    EXPECT_EQ(bits(k.M), bits(e.M));
    EXPECT_EQ(bits(k.d), bits(e.d));
    EXPECT_EQ(bits(k.dreq), bits(e.dreq));
    EXPECT_EQ(bits(k.tmin), bits(e.tmin));
    EXPECT_EQ(bits(k.As), bits(e.As));
    EXPECT_EQ(bits(k.Asreq), bits(e.Asreq));
    EXPECT_EQ(bits(k.rho), bits(e.rho));
    EXPECT_EQ(bits(k.nr), bits(e.nr));
    EXPECT_EQ(bits(k.ka), bits(e.ka));
    EXPECT_EQ(bits(k.ja), bits(e.ja));
    EXPECT_EQ(bits(k.fsa), bits(e.fsa));
    EXPECT_EQ(bits(k.fca), bits(e.fca));
    EXPECT_EQ(bits(k.Ms), bits(e.Ms));
    EXPECT_EQ(bits(k.Mn), bits(e.Mn));
    EXPECT_EQ(bits(k.Mc), bits(e.Mc));
    EXPECT_EQ(k.governing, e.governing);
    EXPECT_TRUE(k.carriesWheel);
    EXPECT_EQ(bits(k.Pmax), bits(e.Pmax));
    ASSERT_TRUE(k.RF);
    EXPECT_EQ(bits(*k.RF), bits(*e.RF));
    EXPECT_EQ(k.depthRuleHolds, e.depthRuleHolds);
    EXPECT_EQ(k.verdict, e.verdict);
  }
}

TEST(SectionCheck, CountsTheDistributionBarsAsTheSweepCountsItsMiddleHalf) {
  // fraction = (220 / sqrt(S)) / 100 = 0.8859..., capped at 0.67 single;
  // N = ((0.6700000166893005 x Asreq) S) / (0.2 single + 0.2 single) = 5.697000720431557,
  // needed = trunc(N + 0.99 single) = 6: the sweep's 6-#4 at 6'2".
  const Section given{7.125, 5, 6.625, GivenDistribution{6, 4}};
  const SectionCheck six = checkSection(caseA, computeCaseConstants(caseA), given, at6ft2);
  ASSERT_TRUE(six.distribution);
  EXPECT_EQ(bits(six.distribution->fraction), bits(0.6700000166893005));
  EXPECT_EQ(bits(six.distribution->N), bits(5.697000720431557));
  EXPECT_EQ(six.distribution->needed, 6);
  EXPECT_TRUE(six.distribution->holds);
  EXPECT_EQ(six.verdict, Verdict::holds);

  Section five = given;
  five.distribution->count = 5;
  const SectionCheck short1 = checkSection(caseA, computeCaseConstants(caseA), five, at6ft2);
  EXPECT_FALSE(short1.distribution->holds);
  EXPECT_EQ(short1.verdict, Verdict::distribution);
}

// Each verdict with the rule that gives it; the first failing rule names the span.
struct Judged {
  const char* name;
  DesignCase designCase;
  Section section;
  SpanLength span;
  bool steel, concrete, spacing;
  Verdict verdict;
};

TEST(SectionCheck, JudgesEachRuleInItsOrder) {
  const Judged table[] = {
      // #5 at 9 in: fsa 31.503102266418967 > 24 (and fca 1.50192983052691 > 1.4).
      {"FailsOnSteel",
       caseA,
       {7.125, 5, 9.0, std::nullopt},
       at6ft2,
       false,
       false,
       true,
       Verdict::steel},
      // t 6.5, #6 at 7.5: fsa 22.212983623918895 <= 24, fca 1.6040346034634845 > 1.4.
      {"FailsOnConcrete",
       caseA,
       {6.5, 6, 7.5, std::nullopt},
       at6ft2,
       true,
       false,
       true,
       Verdict::concrete},
      // #5 at 4.875 in t 8: within both allowables, too close.
      {"FailsOnSpacing",
       caseA,
       {8.0, 5, 4.875, std::nullopt},
       at6ft2,
       true,
       true,
       false,
       Verdict::spacing},
      // 9 in exactly is a spacing that holds (5 <= s <= 9).
      {"NineInchesHolds",
       caseA,
       {9.0, 6, 9.0, std::nullopt},
       at6ft2,
       true,
       true,
       true,
       Verdict::holds},
  };
  for (const Judged& row : table) {
    SCOPED_TRACE(row.name);
    const SectionCheck k =
        checkSection(row.designCase, computeCaseConstants(row.designCase), row.section, row.span);
    EXPECT_EQ(k.steelHolds, row.steel);
    EXPECT_EQ(k.concreteHolds, row.concrete);
    EXPECT_EQ(k.spacingHolds, row.spacing);
    EXPECT_EQ(k.verdict, row.verdict);
  }
}

TEST(SectionCheck, ASectionWhoseWeightUsesItsCapacityCarriesNoWheelLoad) {
  // wp 0.5 at 12'0", t 7, #5 at 9: Mc = Ms = 3.4829591286476997, and
  // Mc / 0.8 single - D = -6.2213011775348726 <= 0.
  const DesignCase heavy{16, 2, 0.5, 24, 1.4, continuityFactorYes};
  const SectionCheck k = checkSection(heavy, computeCaseConstants(heavy),
                                      Section{7.0, 5, 9.0, std::nullopt}, lastSpan);
  EXPECT_EQ(bits(k.Mc), bits(3.4829591286476997));
  EXPECT_EQ(bits(k.spare), bits(-6.2213011775348726));
  EXPECT_FALSE(k.carriesWheel);
  EXPECT_EQ(k.Pmax, 0.0);
  EXPECT_EQ(k.RF, 0.0);
}

TEST(SectionCheck, NoWheelLoadGivenLeavesNoRatingFactor) {
  // P 0: L = 0, M = D x 0.8 single = 0.4527682409602373; Pmax still as for any section.
  const DesignCase unloaded{0, 2, 0.03, 24, 1.4, continuityFactorYes};
  const SectionCheck k = checkSection(unloaded, computeCaseConstants(unloaded),
                                      Section{7.125, 5, 6.625, std::nullopt}, at6ft2);
  EXPECT_EQ(k.L, 0.0);
  EXPECT_EQ(bits(k.M), bits(0.4527682409602373));
  EXPECT_FALSE(k.RF);
  EXPECT_EQ(bits(k.Pmax), bits(16.34952096822329));
}

struct Refused {
  const char* name;
  double cover;
  Section section;
  const char* words;
};

TEST(SectionCheck, RefusesWhatHasNoSectionInWords) {
  const Refused table[] = {
      {"MainBarTooSmall", 2, {7.125, 4, 6.0, std::nullopt}, "main bar #4 is outside #5 to #11"},
      {"MainBarTooLarge", 2, {7.125, 12, 6.0, std::nullopt}, "main bar #12 is outside #5 to #11"},
      {"NoSpacing",
       2,
       {7.125, 5, 0.0, std::nullopt},
       "main bar spacing 0 in is not a spacing: it must be a finite number greater than 0"},
      {"NoThickness", 2, {0.0, 5, 6.0, std::nullopt}, "thickness 0 in must be greater than 0"},
      {"TooThick", 2, {48.125, 5, 6.0, std::nullopt}, "thickness 48.125 in is above 48 in"},
      {"DistributionTooSmall",
       2,
       {7.125, 5, 6.0, GivenDistribution{6, 3}},
       "distribution bar #3 is outside #4 to #10"},
      {"DistributionTooLarge",
       2,
       {7.125, 5, 6.0, GivenDistribution{6, 11}},
       "distribution bar #11 is outside #4 to #10"},
      {"NoDepth",
       7,
       {7.0, 5, 6.0, std::nullopt},
       "the effective depth (t - hb) - c = 7 - 0.3125 - 7 = -0.3125 in leaves no section"},
      {"ZeroDepth",
       6.6875,
       {7.0, 5, 6.0, std::nullopt},
       "the effective depth (t - hb) - c = 7 - 0.3125 - 6.6875 = 0 in leaves no section"},
  };
  for (const Refused& row : table) {
    SCOPED_TRACE(row.name);
    const DesignCase c{16, row.cover, 0.03, 24, 1.4, continuityFactorYes};
    EXPECT_EQ(sectionRefusal(c, row.section), std::optional<std::string>(row.words));
  }
  // 48 in and a thickness below the design's 7 in floor are sections like any other.
  EXPECT_FALSE(sectionRefusal(caseA, Section{48.0, 11, 9.0, GivenDistribution{0, 10}}));
  EXPECT_FALSE(sectionRefusal(caseA, Section{5.0, 5, 6.0, GivenDistribution{6, 4}}));
}

TEST(SectionCheck, RefusesSpansOutsideTheDesignsRange) {
  EXPECT_FALSE(spanRefusal(firstSpan));
  EXPECT_FALSE(spanRefusal(lastSpan));
  EXPECT_EQ(spanRefusal(SpanLength{3, 5}), "span 3'5\" is outside 3'6\" to 12'0\"");
  EXPECT_EQ(spanRefusal(SpanLength{12, 1}), "span 12'1\" is outside 3'6\" to 12'0\"");
  EXPECT_EQ(spanRefusal(SpanLength{6, 12}), "span 6'12\" is outside 3'6\" to 12'0\"");
}

}  // namespace
}  // namespace vortanex

// Every span the sweep designs, checked as a section as built, holds: the design's thickness,
// main bar and spacing, and its middle-half distribution bars, carry the design's own moment
// within fs and fc, at the design's spacing, with the bars the design counted.
#include <gtest/gtest.h>

#include <random>

#include "design/case_design.h"
#include "design/section_check.h"
#include "span_trace_cases.h"

namespace vortanex {
namespace {

// Checks every designed span; the first that fails its own check, with its values.
void expectEveryDesignedSpanHolds(const DesignCase& c) {
  const CaseDesign design = designCase(c);
  for (const SpanResult& r : design.results) {
    const Section section{r.thickness, r.mainBar, r.mainSpacing,
                          GivenDistribution{r.middleHalfBars, r.distributionBar}};
    ASSERT_FALSE(sectionRefusal(c, section));
    const SectionCheck k = checkSection(c, design.constants, section, r.span);
    ASSERT_EQ(k.verdict, Verdict::holds)
        << "span " << r.span.feet << "'" << r.span.inches << "\" t " << r.thickness << " #"
        << r.mainBar << " at " << r.mainSpacing << ": fsa " << k.fsa << ", fca " << k.fca;
    // The check's moment and depths are the sweep's: its rule held at the thickness found.
    ASSERT_EQ(bits(k.tmin), bits(r.minimumThickness));
    ASSERT_TRUE(k.depthRuleHolds);
    ASSERT_EQ(k.distribution->needed, r.middleHalfBars);
  }
}

struct Designed {
  const char* name;
  DesignCase designCase;
};

TEST(SectionCheckProperty, EveryDesignedSpanOfTheseCasesHolds) {
  const Designed table[] = {
      {"CaseA", caseA},
      // fs 12: the bars escalate from #5 at 3'6" up to #9.
      {"CaseBEscalating", caseB},
      {"CaseCNoContinuity", caseC},
      {"HeavyWheelEscalating", {32, 2, 0.03, 24, 1.4, continuityFactorYes}},
      {"ThickCoverNoContinuity", {16, 3, 0.06, 20, 1.2, continuityFactorNo}},
      {"StrongConcrete", {20, 2.5, 0.015, 28, 2.0, continuityFactorYes}},
      {"NoWheelLoad", {0, 2, 0.03, 24, 1.4, continuityFactorNo}},
      {"HighStressesN6", {12, 2, 0, 40, 3.2, continuityFactorNo}},
  };
  for (const Designed& row : table) {
    SCOPED_TRACE(row.name);
    expectEveryDesignedSpanHolds(row.designCase);
  }
}

TEST(SectionCheckProperty, EveryDesignedSpanOfRandomCasesHolds) {
  std::mt19937_64 random(20261214);
  auto uniform = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  for (int i = 0; i < 300; ++i) {
    const DesignCase c{uniform(0, 60),  uniform(0.5, 4),
                       uniform(0, 0.1), uniform(8, 40),
                       uniform(0.8, 4), random() % 2 ? continuityFactorYes : continuityFactorNo};
    SCOPED_TRACE(::testing::Message()
                 << "case " << i << ": P " << c.wheelLoad << ", c " << c.topCover << ", wp "
                 << c.pavingAllowance << ", fs " << c.steelStress << ", fc " << c.concreteStress);
    expectEveryDesignedSpanHolds(c);
  }
}

}  // namespace
}  // namespace vortanex

/*
 * Checks a built section at one span. It runs the design's moment and depth formulas forward, then
 * takes the cracked transformed section of the bars given to stresses, the moment it can carry and
 * a wheel-load rating. sectionRefusal and spanRefusal screen the inputs, because checkSection
 * assumes both pass. longestSpan repeats checkSection span by span. verdictName and verdictRule
 * put a verdict into words. Moments and depths come from slab_formulas, and bar and distribution
 * quantities from sweep_steps, so they are formed as the sweep forms them.
 */
#include "design/section_check.h"

#include <cmath>

#include "design/shortest_text.h"
#include "design/slab_formulas.h"
#include "design/sweep_steps.h"

namespace vortanex {
namespace {

std::string spanText(SpanLength span) {
  std::string text = std::to_string(span.feet);
  text += '\'';
  text += std::to_string(span.inches);
  text += '"';
  return text;
}

std::string barText(int bar) {
  std::string text(1, '#');
  text += std::to_string(bar);
  return text;
}

// The first rule that fails, in the order the verdicts are judged.
Verdict firstFailing(const SectionCheck& check) {
  // Only the first failing rule is reported: a section that fails both steel and concrete gets
  // steel.
  if (!check.steelHolds) return Verdict::steel;
  if (!check.concreteHolds) return Verdict::concrete;
  if (!check.spacingHolds) return Verdict::spacing;
  if (check.distribution && !check.distribution->holds) return Verdict::distribution;
  return Verdict::holds;
}

}  // namespace

std::optional<std::string> sectionRefusal(const DesignCase& designCase, const Section& section) {
  // The tests run in order and the first refusal is returned, so a section with several faults
  // names only the first.
  if (section.mainBar < firstCheckedMainBar || section.mainBar > BarTable::largestBar) {
    return "main bar " + barText(section.mainBar) + " is outside #5 to #11";
  }
  // The negated comparison also refuses a NaN spacing; isfinite adds infinity.
  if (!(section.spacing > 0) || !std::isfinite(section.spacing)) {
    return "main bar spacing " + shortestText(section.spacing) +
           " in is not a spacing: it must be a finite number greater than 0";
  }
  // The negated comparisons refuse a NaN thickness as well as one out of range.
  if (!(section.thickness > 0)) {
    return "thickness " + shortestText(section.thickness) + " in must be greater than 0";
  }
  if (!(section.thickness <= largestCheckedThickness)) {
    return "thickness " + shortestText(section.thickness) + " in is above 48 in";
  }
  if (const std::optional<GivenDistribution>& given = section.distribution) {
    if (given->bar < firstCheckedDistributionBar || given->bar > lastCheckedDistributionBar) {
      return "distribution bar " + barText(given->bar) + " is outside #4 to #10";
    }
    if (given->count < 0) return "distribution bar count must not be negative";
  }
  const double t = section.thickness;
  // The depth is tested last because the diameter lookup needs a main bar already known to be in
  // range.
  const double hb = BarTable::diameter(section.mainBar) * 0.5;
  const double c = designCase.topCover;
  const double d = slab_formulas::effectiveDepth(t, hb, c);
  if (!(d > 0)) {
    return "the effective depth (t - hb) - c = " + shortestText(t) + " - " + shortestText(hb) +
           " - " + shortestText(c) + " = " + shortestText(d) + " in leaves no section";
  }
  return std::nullopt;
}

std::optional<std::string> spanRefusal(SpanLength span) {
  // Both the inches field and the total are bounded. 5'14" has the same total as 6'2" (74 in) but
  // is refused.
  const int inches = span.totalInches();
  if (span.inches >= 0 && span.inches < 12 && inches >= firstSpan.totalInches() &&
      inches <= lastSpan.totalInches()) {
    return std::nullopt;
  }
  return "span " + spanText(span) + " is outside 3'6\" to 12'0\"";
}

SectionCheck checkSection(const DesignCase& designCase, const CaseConstants& constants,
                          const Section& section, SpanLength span) {
  const double c = designCase.topCover;
  const double fs = designCase.steelStress;
  const double fc = designCase.concreteStress;
  const double CF = designCase.continuityFactor;
  const double t = section.thickness;
  const double s = section.spacing;
  // hb and Am12 as the sweep forms them for its pair of bar sizes.
  const BarQuantities bars = sweep_steps::barQuantities(section.mainBar, section.mainBar - 1);

  SectionCheck k;
  k.span = span;
  k.S = span.effectiveSpan();
  k.hb = bars.hb;
  k.Am12 = bars.Am12;
  const double S = k.S;

  // The design's moment and depths.
  const slab_formulas::DesignMoment moment = slab_formulas::designMoment(
      S, t, constants.wheelMomentCoefficient, designCase.pavingAllowance, CF);
  k.L = moment.wheelMoment;
  k.D = moment.deadLoadMoment;
  k.M = moment.M;
  k.d = slab_formulas::effectiveDepth(t, k.hb, c);
  k.dreq = slab_formulas::requiredDepth(k.M, constants.R);
  k.tmin = slab_formulas::minimumThickness(k.dreq, k.hb, c);

  // The steel given and the steel the moment needs.
  k.As = k.Am12 / s;
  k.Asreq = slab_formulas::requiredSteelArea(k.M, constants.steelAreaFactor, k.d);

  // The cracked transformed section of the bars given.
  const double nd = static_cast<double>(constants.n);
  k.rho = k.As / (12.0 * k.d);
  k.nr = nd * k.rho;
  // ka is the positive root of ka^2 + 2 nr ka - 2 nr = 0, the neutral-axis depth ratio of the
  // cracked section.
  k.ka = std::sqrt(k.nr * k.nr + 2.0 * k.nr) - k.nr;
  k.ja = 1.0 - k.ka / 3.0;

  // The stresses under the design moment.
  const double M12 = k.M * 12.0;
  const double dd = k.d * k.d;
  k.fsa = M12 / ((k.As * k.ja) * k.d);
  k.fca = (2.0 * M12) / (((k.ka * k.ja) * 12.0) * dd);

  // The moment the section carries at the allowables.
  k.Ms = (((fs * k.As) * k.ja) * k.d) / 12.0;
  k.Mn = (((((fc * k.ka) * k.ja) * 12.0) * dd) * 0.5) / 12.0;
  k.governing = k.Ms <= k.Mn ? Governing::steel : Governing::concrete;
  k.Mc = k.governing == Governing::steel ? k.Ms : k.Mn;

  // The largest wheel load, and the rating against the wheel load given.
  k.spare = k.Mc / CF - k.D;
  k.carriesWheel = k.spare > 0;
  if (k.carriesWheel) {
    // This inverts L = (S + 2) x P x impactFactor / 32: spare per (S + 2) ft, times 32, over the
    // impact factor.
    k.Pmax = (((k.spare / (S + 2.0)) / wheelMomentPerKip) / impactFactor);
  }
  // When L is 0, as for a wheel load of 0, RF is left empty rather than divided by zero. A section
  // with no spare moment rates 0.
  if (k.L != 0) k.RF = k.carriesWheel ? k.spare / k.L : 0.0;

  // The distribution bars, counted as the sweep counts its middle half.
  if (const std::optional<GivenDistribution>& given = section.distribution) {
    DistributionCheck& dist = k.distribution.emplace();
    const sweep_steps::DistributionFractions& fractions = sweep_steps::distributionFractions();
    // The fraction is the sweep's own for this span, found by the span's index, so the count
    // follows the design's middle-half count.
    dist.fraction = fractions.used[sweep_steps::DistributionFractions::index(span)];
    dist.Ad = BarTable::area(given->bar);
    dist.N = slab_formulas::distributionBarsBeforeRounding(dist.fraction, k.Asreq, S, dist.Ad);
    dist.sum = dist.N + sweep_steps::countRoundingAddend;
    // Adding 0.99 and cutting to an int rounds up, unless the fraction is below 0.01: N 3.2 gives
    // a sum of 4.19, so 4 bars. When the sum fits no int, needed stays empty and the rule fails.
    dist.needed = sweep_steps::cutToCount(dist.sum);
    dist.given = given->count;
    dist.holds = dist.needed && dist.given >= *dist.needed;
  }

  k.steelHolds = k.fsa <= fs;
  k.concreteHolds = k.fca <= fc;
  k.spacingHolds = s >= sweep_steps::minimumMainSpacing && s <= sweep_steps::maximumMainSpacing;
  // The depth rule is recorded but firstFailing never reads it, so it cannot change the verdict.
  k.depthRuleHolds = k.dreq < k.d;
  k.verdict = firstFailing(k);
  return k;
}

LongestSpan longestSpan(const DesignCase& designCase, const CaseConstants& constants,
                        const Section& section) {
  LongestSpan answer;
  // The spans are walked upward. The walk stops at the first failing span and records its rule, or
  // after lastSpan holds, which leaves firstFailing empty.
  for (SpanLength span = firstSpan;; span.advance()) {
    const Verdict verdict = checkSection(designCase, constants, section, span).verdict;
    if (verdict != Verdict::holds) {
      answer.firstFailing = span;
      answer.failingRule = verdict;
      return answer;
    }
    answer.longest = span;
    // The stop at lastSpan ends the endless for loop when every span holds.
    if (span == lastSpan) return answer;
  }
}

const char* verdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::holds:
      return "holds";
    case Verdict::steel:
      return "steel";
    case Verdict::concrete:
      return "concrete";
    case Verdict::spacing:
      return "spacing";
    case Verdict::distribution:
      return "distribution";
  }
  // A value outside the named enumerators gets an empty name.
  return "";
}

const char* verdictRule(Verdict verdict) {
  switch (verdict) {
    case Verdict::steel:
      return "the steel stress fsa exceeds fs";
    case Verdict::concrete:
      return "the concrete stress fca exceeds fc";
    case Verdict::spacing:
      return "the main bar spacing is outside 5 to 9 in";
    case Verdict::distribution:
      return "the distribution bars given are fewer than needed";
    case Verdict::holds:
      break;
  }
  // Both holds and any unnamed value fall through to this text.
  return "every rule holds";
}

}  // namespace vortanex

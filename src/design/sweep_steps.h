#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "design/bar_table.h"
#include "design/floating_point.h"
#include "design/slab_formulas.h"
#include "design/span_sweep.h"
#include "design/span_trace.h"

// The one body of the span sweep, with each step shown to an observer as it is computed.
// The program's sweep watches with an observer that does nothing, which the compiler removes;
// the calculation sheet of one span watches with one that records. Internal to design/.
//
// An observer offers:
//   void beginAttempt(const SpanLength&, double S, const BarQuantities&);
//   void startThickness(double startFromBars, double t);
//   void trial(const ThicknessTrial&);
//   void spacing(const MainSpacing&);
//   void distribution(const DistributionCounts&);
//   void stopped(const DesignFailure&);
//   bool emitted(const SpanResult&);  // false ends the sweep at once, without a failure
namespace vortanex::sweep_steps {

inline constexpr double startAllowance = 1.75;
inline constexpr double minimumSlabThickness = 7.0;
inline constexpr double thicknessStep = 0.125;
using slab_formulas::concreteLoadPerInch;
inline constexpr double maximumMainSpacing = 9.0;
inline constexpr double minimumMainSpacing = 5.0;
inline constexpr double distributionCoefficient = 220.0;
inline constexpr double maximumDistributionFraction = static_cast<double>(0.67f);
inline constexpr double countRoundingAddend = static_cast<double>(0.99f);
inline constexpr int firstMainBar = 5;
inline constexpr int firstDistributionBar = 4;

static_assert(maximumDistributionFraction == 0.6700000166893005);
static_assert(countRoundingAddend == 0.9900000095367432);

// Truncates toward zero; no value if the result does not fit a 32-bit integer (or is NaN).
inline std::optional<int> cutToCount(double value) {
  const double cut = std::trunc(value);
  if (!(cut >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
        cut <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
    return std::nullopt;
  }
  return static_cast<int>(cut);
}

inline BarQuantities barQuantities(int main, int distribution) {
  BarQuantities bars;
  bars.mainBar = main;
  bars.distributionBar = distribution;
  bars.hb = BarTable::diameter(main) * 0.5;
  bars.Am = BarTable::area(main);
  bars.Ad = BarTable::area(distribution);
  bars.Am12 = bars.Am * 12.0;
  // The same operations in the same order as the starting thickness written in full.
  bars.startWithoutCover =
      (startAllowance + 2.0 * BarTable::diameter(distribution)) + 2.0 * BarTable::diameter(main);
  return bars;
}

// The distribution fraction of each span, (220 / sqrt(S)) / 100 capped at 0.67, which
// depends on the span alone; computed once for the 103 spans.
struct DistributionFractions {
  std::array<double, spansPerCase> used{};
  std::array<double, spansPerCase> beforeCap{};
  DistributionFractions() {
    SpanLength span = firstSpan;
    for (std::size_t i = 0; i < used.size(); ++i) {
      double fraction = (distributionCoefficient / std::sqrt(span.effectiveSpan())) / 100.0;
      beforeCap[i] = fraction;
      if (fraction >= maximumDistributionFraction) fraction = maximumDistributionFraction;
      used[i] = fraction;
      span.advance();
    }
  }
  static std::size_t index(const SpanLength& span) {
    return static_cast<std::size_t>(span.totalInches() - firstSpan.totalInches());
  }
};

inline const DistributionFractions& distributionFractions() {
  static const DistributionFractions fractions;
  return fractions;
}

template <class Observer>
std::optional<DesignFailure> sweep(const DesignCase& designCase, const CaseConstants& constants,
                                   Observer& observe) {
  const double c = designCase.topCover;
  const double wp = designCase.pavingAllowance;
  const double CF = designCase.continuityFactor;
  const double wheelCoefficient = constants.wheelMomentCoefficient;
  const double R = constants.R;
  const double steelAreaFactor = constants.steelAreaFactor;

  SpanLength span = firstSpan;
  BarQuantities bars = barQuantities(firstMainBar, firstDistributionBar);

  for (;;) {
    const double S = span.effectiveSpan();
    observe.beginAttempt(span, S, bars);

    const double startFromBars = bars.startWithoutCover + c;
    double t = startFromBars;
    if (t < minimumSlabThickness) t = minimumSlabThickness;
    observe.startThickness(startFromBars, t);

    double M = 0, tmin = 0, d = 0;
    for (int trial = 1;; ++trial) {
      const slab_formulas::DesignMoment moment =
          slab_formulas::designMoment(S, t, wheelCoefficient, wp, CF);
      M = moment.M;
      const double dreq = slab_formulas::requiredDepth(M, R);
      tmin = slab_formulas::minimumThickness(dreq, bars.hb, c);
      d = slab_formulas::effectiveDepth(t, bars.hb, c);
      const bool passed = dreq < d;
      observe.trial(
          ThicknessTrial{t, moment.wheelMoment, moment.deadLoadMoment, M, dreq, tmin, d, passed});
      if (passed) break;
      if (trial >= maximumThicknessTrials) {
        const DesignFailure failure{span, DesignFailure::Reason::thicknessNotFound};
        observe.stopped(failure);
        return failure;
      }
      t = t + thicknessStep;
    }

    MainSpacing main;
    main.As = slab_formulas::requiredSteelArea(M, steelAreaFactor, d);
    main.x = (bars.Am12 / main.As) * 8.0;
    main.beforeCap = std::trunc(main.x) / 8.0;
    main.spacing = main.beforeCap;
    main.capped = main.spacing > maximumMainSpacing;
    if (main.capped) main.spacing = maximumMainSpacing;
    main.tooClose = !(main.spacing >= minimumMainSpacing);
    observe.spacing(main);
    if (main.tooClose) {
      // Escalation: both bar sizes up one; the same span is designed again.
      if (bars.mainBar >= BarTable::largestBar) {
        const DesignFailure failure{span, DesignFailure::Reason::barsExhausted};
        observe.stopped(failure);
        return failure;
      }
      bars = barQuantities(bars.mainBar + 1, bars.distributionBar + 1);
      continue;
    }

    const DistributionFractions& fractions = distributionFractions();
    const std::size_t spanIndex = DistributionFractions::index(span);
    DistributionCounts counts;
    counts.fraction = fractions.used[spanIndex];
    counts.fractionBeforeCap = fractions.beforeCap[spanIndex];
    counts.capped = counts.fractionBeforeCap >= maximumDistributionFraction;
    counts.N = slab_formulas::distributionBarsBeforeRounding(counts.fraction, main.As, S, bars.Ad);
    counts.middleSum = counts.N + countRoundingAddend;
    counts.outerSum = counts.N * 0.5 + countRoundingAddend;
    counts.middleHalfBars = cutToCount(counts.middleSum);
    counts.outerQuarterBarsBeforeEven = cutToCount(counts.outerSum);
    counts.outerQuarterBars = counts.outerQuarterBarsBeforeEven;
    const std::optional<int>& middle = counts.middleHalfBars;
    std::optional<int>& outer = counts.outerQuarterBars;
    if (!middle || !outer || *outer == std::numeric_limits<std::int32_t>::max()) {
      observe.distribution(counts);
      const DesignFailure failure{span, DesignFailure::Reason::countOutOfRange};
      observe.stopped(failure);
      return failure;
    }
    if (*outer % 2 != 0) *outer += 1;
    observe.distribution(counts);

    SpanResult result;
    result.span = span;
    result.minimumThickness = tmin;
    result.thickness = t;
    result.mainBar = bars.mainBar;
    result.mainSpacing = main.spacing;
    result.middleHalfBars = *middle;
    result.distributionBar = bars.distributionBar;
    result.outerQuarterBars = *outer;
    if (!observe.emitted(result)) return std::nullopt;

    if (span == lastSpan) return std::nullopt;
    span.advance();
  }
}

}  // namespace vortanex::sweep_steps

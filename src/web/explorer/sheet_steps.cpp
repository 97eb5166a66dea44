/*
 * Turns the trace of one span into the sheet steps around the thickness attempts: the case's
 * values and section constants, the bar sizes on arrival and any abandoned there, and the
 * distribution bars. Each step is {"heading", "lines"}, and each line is built by line() from the
 * value helpers, so every value carries both its report-style text and its exact double.
 * spanSheetJson calls these steps in order, and calls distributionStep only when the trace has
 * distribution counts.
 */
#include "web/explorer/sheet_steps.h"

#include <string>

#include "design/bar_table.h"
#include "web/explorer/sheet_values.h"

namespace vortanex::web::sheet {
namespace {

using nlohmann::json;

json step(const std::string& heading, json lines) {
  return {{"heading", heading}, {"lines", std::move(lines)}};
}

}  // namespace

std::string barPair(const BarQuantities& bars) {
  std::string text = "#";
  text += std::to_string(bars.mainBar);
  text += " main and #";
  text += std::to_string(bars.distributionBar);
  text += " distribution bars";
  return text;
}

// The lines follow the order in which the constants depend on one another: the values, then n from
// fc, k from n, j from k, R from k and j, the depth rule, C from P, F from fs and j, and finally
// the effective span. Nothing is computed here; every number comes from the constants or the
// trace.
json caseStep(const DesignCase& c, const CaseConstants& k, const SpanTrace& trace) {
  json lines = json::array();
  lines.push_back(line(
      "The case's values, as the report's parameter line prints them", "",
      json::array({printed("P", c.wheelLoad, 6, 2, "kips"),
                   printed("fc", c.concreteStress, 7, 3, "ksi"),
                   printed("fs", c.steelStress, 7, 3, "ksi"), printed("c", c.topCover, 6, 3, "in"),
                   printed("wp", c.pavingAllowance, 6, 3, "kips/ft^2"),
                   printed("CF", c.continuityFactor, 3, 1, "")})));
  // The label and modularRatioRule both describe n, but the value shown is the n in the constants,
  // not one recomputed from fc.
  lines.push_back(
      line("Modular ratio from fc: 9 from 1.25 to 1.58 ksi, 8 to 2.08, 7 to 2.81, "
           "6 above, 10 below 1.25; the bounds 1.58, 2.08 and 2.81 are single-precision values",
           modularRatioRule,
           json::array({printed("fc", c.concreteStress, 7, 3, "ksi"), count("n", k.n, "")})));
  lines.push_back(line("Depth of the neutral axis as a fraction of the effective depth",
                       "k = fc / (fs / n + fc)", json::array({rounded("k", k.k, 4, "")})));
  lines.push_back(line("Lever arm as a fraction of the effective depth", "j = 1 - k / 3",
                       json::array({rounded("j", k.j, 4, "")})));
  lines.push_back(line("Coefficient of resistance: the required depth is sqrt(M / R)",
                       "R = fc x k x j / 2", json::array({rounded("R", k.R, 4, "ksi")})));
  lines.push_back(line(requiredDepthUnits, requiredDepthFormula, json::array()));
  lines.push_back(line("Wheel load coefficient with 30% impact: the wheel moment is (S + 2) x C",
                       "C = P x (1 + 0.3) / 32",
                       json::array({rounded("C", k.wheelMomentCoefficient, 4, "kips")})));
  lines.push_back(line("Steel area per unit of moment and depth", "F = (12 / fs) / j",
                       json::array({rounded("F", k.steelAreaFactor, 4, steelAreaFactorUnit)})));
  lines.push_back(line("Effective span", "S = span in inches / 12",
                       json::array({count("span", trace.span.totalInches(), "in"),
                                    rounded("S", trace.S, 4, "ft")})));
  return step("Case values and constants", std::move(lines));
}

json barSizeStep(const SpanTrace& trace) {
  json lines = json::array();
  lines.push_back(line("Bar sizes in force on arrival at this span", "",
                       json::array({bar("main bar", trace.mainBarOnArrival),
                                    bar("distribution bar", trace.distributionBarOnArrival)})));
  // Only attempts whose spacing came out too close are listed; an attempt with no spacing or with
  // an accepted spacing is not an abandonment.
  bool abandoned = false;
  for (const SpanAttempt& attempt : trace.attempts) {
    if (!attempt.spacing || !attempt.spacing->tooClose) continue;
    abandoned = true;
    const std::string spacing = reportText(attempt.spacing->spacing, 6, 3);
    // At BarTable::largestBar there is no next size, so the line says the case cannot be designed
    // instead of going up one size.
    const bool last = attempt.bars.mainBar >= BarTable::largestBar;
    lines.push_back(
        line(barPair(attempt.bars) + " abandoned here: their spacing of " + spacing +
                 " in is below 5 in" +
                 (last ? ", and there is no bar larger than #11"
                       : ", so both bar sizes go up one and the span is designed again"),
             "s < 5 in",
             json::array({bar("main bar", attempt.bars.mainBar),
                          printed("s", attempt.spacing->spacing, 6, 3, "in"),
                          printed("t", attempt.trials.back().t, 6, 3, "in")}),
             last ? "cannot be designed" : "abandoned"));
  }
  // This fixed line keeps the step from being empty when no attempt's spacing was too close.
  if (!abandoned) {
    lines.push_back(line("No bar size is abandoned at this span", "", json::array()));
  }
  return step("Bar sizes", std::move(lines));
}

// Call only when trace.distribution is set and the last attempt has a spacing, since both are
// dereferenced without a check.
json distributionStep(const SpanTrace& trace) {
  const DistributionCounts& n = *trace.distribution;
  const SpanAttempt& kept = trace.attempts.back();
  json lines = json::array();
  lines.push_back(line("Distribution steel as a fraction of the main steel",
                       "pct = (220 / sqrt(S)) / 100, at most 0.67",
                       json::array({rounded("pct before the cap", n.fractionBeforeCap, 4, ""),
                                    rounded("pct", n.fraction, 4, "")}),
                       n.capped ? "capped at 0.67" : "below the cap"));
  lines.push_back(
      line("Distribution bars needed in the middle half of the span", "N = pct x As x S / (2 x Ad)",
           json::array({rounded("pct", n.fraction, 4, ""),
                        rounded("As", kept.spacing->As, 4, steelAreaUnit),
                        rounded("S", trace.S, 4, "ft"), rounded("Ad", kept.bars.Ad, 4, "in^2"),
                        rounded("N", n.N, 4, "bars")})));
  // The middle count is shown only when it exists; when it is absent, the verdict says out of
  // range.
  json middle = json::array({rounded("N + 0.99", n.middleSum, 4, "bars")});
  if (n.middleHalfBars) middle.push_back(count("middle half", *n.middleHalfBars, "bars"));
  lines.push_back(line(
      "Middle half: N rounded up, unless it lies less than about 0.01 above a "
      "whole number",
      "middle half = trunc(N + 0.99)", std::move(middle), n.middleHalfBars ? "" : "out of range"));
  json outer = json::array({rounded("N / 2 + 0.99", n.outerSum, 4, "bars")});
  // When the trace fails because a count is out of range, the outer count before evening is still
  // shown, but the even count is left out and the verdict stays "out of range".
  const bool outOfRange =
      trace.failure && trace.failure->reason == DesignFailure::Reason::countOutOfRange;
  std::string verdict = "out of range";
  if (n.outerQuarterBarsBeforeEven) {
    outer.push_back(count("before made even", *n.outerQuarterBarsBeforeEven, "bars"));
    if (!outOfRange) {
      outer.push_back(count("outer quarters", *n.outerQuarterBars, "bars"));
      // Equal counts read "already even"; a count of 5 evened to 6 reads "5 made even: 6".
      verdict = *n.outerQuarterBars == *n.outerQuarterBarsBeforeEven
                    ? "already even"
                    : std::to_string(*n.outerQuarterBarsBeforeEven) +
                          " made even: " + std::to_string(*n.outerQuarterBars);
    }
  }
  lines.push_back(line("Outer quarters: half of N the same way, then made even",
                       "outer quarters = trunc(N / 2 + 0.99), made even", std::move(outer),
                       verdict));
  return step("Distribution bars", std::move(lines));
}

}  // namespace vortanex::web::sheet

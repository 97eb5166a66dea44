/*
 * Builds the sheet step for one thickness attempt at a span. The step lists the bar quantities,
 * the starting thickness, the values every trial shares, and each trial with its verdict. When a
 * spacing was found, it adds the steel area and the bar spacing. Each line goes through line()
 * with values from rounded() and printed(), so the shown text follows the report's field editing
 * and the exact double travels beside it. Long runs of failing trials are cut down to their first
 * and last parts.
 */
#include <string>

#include "design/bar_table.h"
#include "web/explorer/sheet_steps.h"
#include "web/explorer/sheet_values.h"

namespace vortanex::web::sheet {
namespace {

using nlohmann::json;

// The formula text every trial line carries; it is only shown, never evaluated.
const char* const momentFormula =
    "M = ((S + 2) / 32 x P x 1.3 + w S^2 / 8) x CF, w = t x 0.0125 + wp; dreq = sqrt(M / R); "
    "tmin = dreq + hb + c; d = t - hb - c";

// The text and the verdict follow startAtFloor: the 7.0 in floor wins when the bars and the cover
// give less than that.
json startLine(const DesignCase& c, const SpanAttempt& attempt) {
  const std::string fromBars = reportText(attempt.startFromBars, 6, 3);
  const std::string text =
      attempt.startAtFloor
          ? "Starting thickness: the 7.0 in floor, since the bars and the cover give only " +
                fromBars + " in"
          : "Starting thickness: the bars and the cover, " + fromBars +
                " in, above the 7.0 in floor";
  return line(text, "t0 = (1.75 + 2 x Dd) + 2 x Dm + c, at least 7.0",
              json::array({rounded("Dd", BarTable::diameter(attempt.bars.distributionBar), 4, "in"),
                           rounded("Dm", BarTable::diameter(attempt.bars.mainBar), 4, "in"),
                           printed("c", c.topCover, 6, 3, "in"),
                           rounded("(1.75 + 2 x Dd) + 2 x Dm + c", attempt.startFromBars, 4, "in"),
                           printed("t0", attempt.startThickness, 6, 3, "in")}),
              attempt.startAtFloor ? "7.0 in floor" : "bars and cover");
}

// number counts trials from 1. A failing trial is called the end only when it is the last trial
// and the attempt found no spacing; every other failing trial says t grows.
json trialLine(const ThicknessTrial& trial, std::size_t number, bool last, bool found) {
  std::string verdict;
  if (trial.passed) {
    verdict = "dreq < d: this thickness is kept";
  } else if (last && !found) {
    verdict = "dreq >= d, and the trials end here: no thickness found";
  } else {
    verdict = "dreq >= d: t grows by 0.125 in";
  }
  return line(
      "Trial " + std::to_string(number) + " at t = " + reportText(trial.t, 6, 3) + " in",
      momentFormula,
      json::array({printed("t", trial.t, 6, 3, "in"),
                   rounded("(S + 2) / 32 x P x 1.3", trial.wheelMoment, 4, momentUnit),
                   rounded("w S^2 / 8", trial.deadLoadMoment, 4, momentUnit),
                   rounded("M", trial.M, 4, momentUnit), rounded("dreq", trial.dreq, 4, "in"),
                   printed("tmin", trial.tmin, 7, 4, "in"), rounded("d", trial.d, 4, "in")}),
      verdict);
}

// A spacing that is too close ends the case when the main bar is already BarTable::largestBar;
// otherwise both bar sizes go up. A spacing that is not too close is either capped at 9 in or
// kept.
std::string spacingVerdict(const MainSpacing& s, const BarQuantities& bars) {
  if (s.tooClose) {
    return bars.mainBar >= BarTable::largestBar
               ? "below 5 in with #11 bars: the case cannot be designed"
               : "below 5 in: both bar sizes go up one";
  }
  return s.capped ? "capped at 9 in" : "between 5 and 9 in: kept";
}

}  // namespace

// index must be below trace.attempts.size(). The lines come in a fixed order: bar quantities,
// start, shared values, trials, and then the three spacing lines, which appear only when the
// attempt found a spacing.
json attemptStep(const DesignCase& c, const CaseConstants& k, const SpanTrace& trace,
                 std::size_t index) {
  const SpanAttempt& attempt = trace.attempts[index];
  json lines = json::array();
  lines.push_back(line("Bar quantities from the bar table", "hb = Dm / 2; Am; Ad; 12 x Am",
                       json::array({rounded("hb", attempt.bars.hb, 4, "in"),
                                    rounded("Am", attempt.bars.Am, 4, "in^2"),
                                    rounded("Ad", attempt.bars.Ad, 4, "in^2"),
                                    rounded("12 x Am", attempt.bars.Am12, 4, "in^2")})));
  lines.push_back(startLine(c, attempt));
  lines.push_back(line(
      "Every trial uses these values; the wheel term is worked as (S + 2) x C and the dead-load "
      "term as ((t x 0.0125 + wp) x S) x S x 0.125, in this order",
      "",
      json::array({rounded("S", trace.S, 4, "ft"),
                   rounded("C", k.wheelMomentCoefficient, 4, "kips"),
                   printed("wp", c.pavingAllowance, 6, 3, "kips/ft^2"),
                   printed("CF", c.continuityFactor, 3, 1, ""), rounded("R", k.R, 4, "ksi")})));

  // found tells whether the trials ended with a kept thickness. It decides the last trial's
  // verdict and whether the spacing lines follow.
  const std::size_t trials = attempt.trials.size();
  const bool found = attempt.spacing.has_value();
  const std::size_t half = trialsShownInFull / 2;
  for (std::size_t i = 0; i < trials; ++i) {
    // With 60 trials shown in full, half is 30. For 100 trials, at i = 30 one line stands for 40
    // skipped trials, from the t of trials[30] to that of trials[69]. i then becomes 69, and the
    // loop's ++i resumes at 70, so trials 1 to 30 and 71 to 100 are shown under their own numbers.
    if (trials > trialsShownInFull && i == half) {
      const std::size_t skipped = trials - 2 * half;
      lines.push_back(line(std::to_string(skipped) + " more trials, t from " +
                               reportText(attempt.trials[i].t, 6, 3) + " to " +
                               reportText(attempt.trials[i + skipped - 1].t, 6, 3) +
                               " in, each with dreq >= d",
                           "", json::array()));
      i += skipped - 1;
      continue;
    }
    lines.push_back(trialLine(attempt.trials[i], i + 1, i + 1 == trials, found));
  }

  if (found) {
    const MainSpacing& s = *attempt.spacing;
    // The spacing exists, so the trials ended on the kept thickness, and that last trial's M and d
    // give the steel area.
    const ThicknessTrial& kept = attempt.trials.back();
    lines.push_back(
        line("Main steel area per foot of width", "As = M x F / d",
             json::array({rounded("M", kept.M, 4, momentUnit),
                          rounded("F", k.steelAreaFactor, 4, steelAreaFactorUnit),
                          rounded("d", kept.d, 4, "in"), rounded("As", s.As, 4, steelAreaUnit)})));
    lines.push_back(
        line("Main bar spacing in eighths of an inch", "x = (12 x Am / As) x 8",
             json::array({rounded("12 x Am", attempt.bars.Am12, 4, "in^2"),
                          rounded("As", s.As, 4, steelAreaUnit), rounded("x", s.x, 4, "1/8 in")})));
    lines.push_back(line("Spacing cut down to whole eighths, at most 9 in",
                         "s = trunc(x) / 8, at most 9",
                         json::array({printed("trunc(x) / 8", s.beforeCap, 6, 3, "in"),
                                      printed("s", s.spacing, 6, 3, "in")}),
                         spacingVerdict(s, attempt.bars)));
  }
  std::string heading = "Thickness with " + barPair(attempt.bars);
  // The attempt number appears only when the span has more than one attempt; a single attempt's
  // heading names just the bars.
  if (trace.attempts.size() > 1) {
    heading = "Attempt " + std::to_string(index + 1) + " of " +
              std::to_string(trace.attempts.size()) + ": thickness with " + barPair(attempt.bars);
  }
  return {{"heading", heading}, {"lines", std::move(lines)}};
}

}  // namespace vortanex::web::sheet

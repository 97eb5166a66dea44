/*
 * Builds the JSON steps of one section's check at one span, as the explorer shows them. Each step
 * is a heading with lines made by the sheet helpers, and each line is a formula text beside values
 * that are read from the design case, the case constants, the section and an already computed
 * SectionCheck. Nothing is calculated here; a formula's text only labels the value SectionCheck
 * holds. checkSteps lays out eight steps in a fixed order and ends with a verdict step that also
 * states the longest span.
 */
#include "web/explorer/check_steps.h"

#include "web/explorer/sheet_steps.h"
#include "web/explorer/sheet_values.h"

namespace vortanex::web::check {
namespace {

using nlohmann::json;
using namespace sheet;

// The step's object is {"heading": ..., "lines": [...]}, with the lines moved in.
json step(const std::string& heading, json lines) {
  return {{"heading", heading}, {"lines", std::move(lines)}};
}

// A span of 7 feet and 2 inches gives "7 ft 2 in".
std::string spanText(SpanLength span) {
  return std::to_string(span.feet) + " ft " + std::to_string(span.inches) + " in";
}

// The rule text gets ": holds" or ": fails" appended, for example "steel: fsa <= fs: fails".
std::string judged(bool holds, const std::string& rule) {
  return rule + (holds ? ": holds" : ": fails");
}

json constantsStep(const DesignCase& c, const CaseConstants& k, const SectionCheck& x) {
  json lines = json::array();
  // This line has an empty formula text: it lists the case's own values, and CF is a bare factor
  // with no unit.
  lines.push_back(line(
      "The case's values", "",
      json::array({printed("P", c.wheelLoad, 6, 2, "kips"),
                   printed("fc", c.concreteStress, 7, 3, "ksi"),
                   printed("fs", c.steelStress, 7, 3, "ksi"), printed("c", c.topCover, 6, 3, "in"),
                   printed("wp", c.pavingAllowance, 6, 3, "kips/ft^2"),
                   printed("CF", c.continuityFactor, 3, 1, "")})));
  lines.push_back(line("The design's constants of the case", modularRatioRule,
                       json::array({count("n", k.n, ""), rounded("R", k.R, 4, "ksi"),
                                    rounded("C", k.wheelMomentCoefficient, 4, "kips"),
                                    rounded("F", k.steelAreaFactor, 4, steelAreaFactorUnit)})));
  // The span in total inches is divided by 12 to get S in feet; 86 in gives S = 7.1667 ft.
  lines.push_back(
      line("Effective span", "S = span in inches / 12",
           json::array({count("span", x.span.totalInches(), "in"), rounded("S", x.S, 4, "ft")})));
  return step("Case values and constants", std::move(lines));
}

json sectionStep(const Section& s, const SectionCheck& x) {
  json values = json::array({printed("t", s.thickness, 7, 4, "in"), bar("main bar", s.mainBar),
                             printed("s", s.spacing, 7, 4, "in")});
  // The two distribution values appear only when the section was given a distribution; otherwise
  // the line has three values.
  if (s.distribution) {
    values.push_back(count("distribution bars", s.distribution->count, ""));
    values.push_back(bar("distribution bar", s.distribution->bar));
  }
  json lines = json::array();
  lines.push_back(line("The section as given", "", std::move(values)));
  lines.push_back(
      line("Bar quantities from the bar table", "hb = Dm / 2; 12 x Am",
           json::array({rounded("hb", x.hb, 4, "in"), rounded("12 x Am", x.Am12, 4, "in^2")})));
  return step("Section", std::move(lines));
}

json momentStep(const Section& s, const DesignCase& c, const SectionCheck& x) {
  json lines = json::array();
  // With S = 7.1667 the wheel moment L is 9.1667 x C.
  lines.push_back(line("Wheel moment, with 30% impact", "L = (S + 2) x C",
                       json::array({rounded("L", x.L, 4, "kip-ft")})));
  // With t = 7, wp = 0.03 and S = 7: 7 x 0.0125 + 0.03 = 0.1175, then x 7 = 0.8225, x 7 = 5.7575,
  // and x 0.125 gives D = 0.7197.
  lines.push_back(line("Dead-load moment of the slab and the paving",
                       "D = (((t x 0.0125 + wp) x S) x S) x 0.125",
                       json::array({printed("t", s.thickness, 7, 4, "in"),
                                    printed("wp", c.pavingAllowance, 6, 3, "kips/ft^2"),
                                    rounded("D", x.D, 4, "kip-ft")})));
  lines.push_back(
      line("Design moment", "M = (L + D) x CF", json::array({rounded("M", x.M, 4, momentUnit)})));
  return step("Moment", std::move(lines));
}

json depthStep(const DesignCase& c, const SectionCheck& x) {
  json lines = json::array();
  lines.push_back(
      line("Effective depth of the section", "d = (t - hb) - c",
           json::array({printed("c", c.topCover, 6, 3, "in"), rounded("d", x.d, 4, "in")})));
  // The depth rule is shown only for reference. depthRuleHolds picks between the two wordings, but
  // the verdict at the end does not use it.
  lines.push_back(
      line("The design's depth rule, shown but not judged: a section may carry its "
           "load within the allowables with less depth",
           "dreq = sqrt(M / R); tmin = (dreq + hb) + c",
           json::array({rounded("dreq", x.dreq, 4, "in"), printed("tmin", x.tmin, 7, 4, "in")}),
           x.depthRuleHolds ? "dreq < d: the design's rule holds (not judged)"
                            : "dreq >= d: less depth than the design's rule "
                              "(not judged)"));
  return step("Depths", std::move(lines));
}

json steelStep(const SectionCheck& x) {
  json lines = json::array();
  lines.push_back(line("Steel area provided and required", "As = 12 x Am / s; Asreq = M x F / d",
                       json::array({rounded("As", x.As, 4, steelAreaUnit),
                                    rounded("Asreq", x.Asreq, 4, steelAreaUnit)})));
  // k and j are read from x.ka and x.ja. With nr = 0.1: sqrt(0.01 + 0.2) = 0.4583, minus 0.1 gives
  // k = 0.3583, and j = 1 - 0.3583 / 3 = 0.8806.
  lines.push_back(line("Cracked transformed section of the bars given",
                       "rho = As / (12 x d); nr = n x rho; k = sqrt(nr^2 + 2 nr) - nr; "
                       "j = 1 - k / 3",
                       json::array({rounded("rho", x.rho, 6, ""), rounded("nr", x.nr, 6, ""),
                                    rounded("k", x.ka, 4, ""), rounded("j", x.ja, 4, "")})));
  return step("Steel and the cracked section", std::move(lines));
}

json stressStep(const DesignCase& c, const SectionCheck& x) {
  json lines = json::array();
  // The pass or fail words come from steelHolds as SectionCheck judged it, not from comparing the
  // two shown values here.
  lines.push_back(line(
      "Steel stress", "fsa = (M x 12) / ((As x j) x d)",
      json::array({rounded("fsa", x.fsa, 4, "ksi"), printed("fs", c.steelStress, 7, 3, "ksi")}),
      judged(x.steelHolds, "steel: fsa <= fs")));
  lines.push_back(line(
      "Concrete stress", "fca = (2 x (M x 12)) / (((k x j) x 12) x d^2)",
      json::array({rounded("fca", x.fca, 4, "ksi"), printed("fc", c.concreteStress, 7, 3, "ksi")}),
      judged(x.concreteHolds, "concrete: fca <= fc")));
  return step("Stresses", std::move(lines));
}

json capacityStep(const SectionCheck& x) {
  // SectionCheck decides which material governs; the line's wording only mirrors it, with Ms <= Mn
  // meaning steel.
  const bool steel = x.governing == Governing::steel;
  json lines = json::array();
  lines.push_back(
      line("Moment the section carries at the allowables",
           "Ms = (((fs x As) x j) x d) / 12; Mn = (((((fc x k) x j) x 12) x d^2) x "
           "0.5) / 12; Mc = the smaller",
           json::array({rounded("Ms", x.Ms, 4, momentUnit), rounded("Mn", x.Mn, 4, momentUnit),
                        rounded("Mc", x.Mc, 4, momentUnit)}),
           steel ? "steel governs: Ms <= Mn" : "concrete governs: Mn < Ms"));
  json values = json::array({rounded("Mc / CF - D", x.spare, 4, "kip-ft")});
  values.push_back(rounded("Pmax", x.Pmax, 4, "kips"));
  // RF is optional, and when it is absent the cell reads "none".
  values.push_back(x.RF ? rounded("RF", *x.RF, 4, "") : value("RF", "none", "none", ""));
  // With a spare moment of 2 and S = 7: 2 / 9 = 0.2222, / 0.03125 = 7.1111, / 1.3 gives Pmax =
  // 5.4701. The note is empty when an RF exists. It says no wheel load was given when the section
  // carries a wheel but has no RF, and it says the capacity is used up when the section carries no
  // wheel load.
  lines.push_back(line("Largest wheel load and rating factor",
                       "Pmax = (((Mc / CF - D) / (S + 2)) / 0.03125) / 1.3; RF = (Mc / CF - D) / L",
                       std::move(values),
                       x.carriesWheel ? (x.RF ? "" : "no wheel load given: no rating factor")
                                      : "carries no wheel load: its own weight and the paving "
                                        "use its capacity"));
  return step("Capacity and the largest wheel load", std::move(lines));
}

json rulesStep(const Section& s, const SectionCheck& x) {
  json lines = json::array();
  lines.push_back(line("Main bar spacing", "5 <= s <= 9",
                       json::array({printed("s", s.spacing, 7, 4, "in")}),
                       judged(x.spacingHolds, "spacing: 5 <= s <= 9 in")));
  // The distribution line exists only when the check has a distribution. A missing "needed" value
  // is left out. As an example of the count, N = 3.02 gives 4.01, which truncates to 4, while N =
  // 3.0 gives 3.99, which truncates to 3.
  if (const std::optional<DistributionCheck>& n = x.distribution) {
    json values =
        json::array({rounded("pct", n->fraction, 4, ""), rounded("Ad", n->Ad, 4, "in^2"),
                     rounded("N", n->N, 4, "bars"), rounded("N + 0.99", n->sum, 4, "bars")});
    if (n->needed) values.push_back(count("needed", *n->needed, "bars"));
    values.push_back(count("given", n->given, "bars"));
    lines.push_back(line("Distribution bars in the middle half, counted as the design counts them",
                         "N = ((pct x Asreq) x S) / (Ad + Ad); needed = trunc(N + 0.99)",
                         std::move(values), judged(n->holds, "distribution: given >= needed")));
  }
  return step("Spacing and distribution", std::move(lines));
}

}  // namespace

// There are three cases. With no longest span, the section fails already at 3 ft 6 in and the text
// names that rule. With a longest span but no failing one, every span up to 12 ft 0 in is carried.
// Otherwise the text gives the longest span and the first span that fails.
std::string longestSpanText(const LongestSpan& longest) {
  if (!longest.longest) {
    return std::string(
               "none: the section carries no span of 3 ft 6 in to 12 ft 0 in; at 3 ft 6 in ") +
           verdictRule(longest.failingRule);
  }
  if (!longest.firstFailing) {
    return "12 ft 0 in: the section carries every span of 3 ft 6 in to 12 ft 0 in";
  }
  return spanText(*longest.longest) + "; at " + spanText(*longest.firstFailing) + " " +
         verdictRule(longest.failingRule);
}

json checkSteps(const DesignCase& c, const CaseConstants& k, const Section& s,
                const SectionCheck& x, const LongestSpan& longest) {
  json steps =
      json::array({constantsStep(c, k, x), sectionStep(s, x), momentStep(s, c, x), depthStep(c, x),
                   steelStep(x), stressStep(c, x), capacityStep(x), rulesStep(s, x)});
  // A failing verdict names its rule through verdictRule; a verdict that holds only names the
  // span.
  const std::string whole =
      x.verdict == Verdict::holds
          ? "the section holds at " + spanText(x.span)
          : "the section fails at " + spanText(x.span) + ": " + verdictRule(x.verdict);
  // Both verdict lines carry no values, only their verdict text.
  json verdict = json::array(
      {line("Every rule: steel, concrete, spacing and distribution (when given)", "", json::array(),
            whole),
       line("Longest span: the same section at every span from 3 ft 6 in up to the first that "
            "fails",
            "", json::array(), longestSpanText(longest))});
  // The verdict step always comes last, after the eight calculation steps.
  steps.push_back(step("Verdict", std::move(verdict)));
  return steps;
}

}  // namespace vortanex::web::check

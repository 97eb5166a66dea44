#pragma once

#include <optional>
#include <string>

#include "design/case_constants.h"
#include "design/design_case.h"
#include "design/span_sweep.h"

// A given slab section checked at one span by the service-load method the design uses, read
// the other way: the design's moment and effective depth, then the stresses of the cracked
// transformed section of the bars actually given, the moment it can carry, and the largest
// wheel load. Each formula in the order written, one rounding per operation, as the sweep's.
namespace vortanex {

// The distribution bars given in the middle half: `count` bars of size `bar`.
struct GivenDistribution {
  int count = 0;
  int bar = 0;  // #4 to #10
};

// The section as built: thickness, main bars and their spacing, and perhaps the distribution.
struct Section {
  double thickness = 0;  // t, in
  int mainBar = 0;       // #5 to #11
  double spacing = 0;    // s, in
  std::optional<GivenDistribution> distribution;
};

inline constexpr int firstCheckedMainBar = 5;
inline constexpr int firstCheckedDistributionBar = 4;
inline constexpr int lastCheckedDistributionBar = 10;
inline constexpr double largestCheckedThickness = 48.0;

// The rule a section fails, in the order they are judged; `holds` when none fails.
enum class Verdict { holds, steel, concrete, spacing, distribution };

// Which of the two capacities is the smaller: steel when Ms <= Mn (a tie goes to steel).
enum class Governing { steel, concrete };

struct DistributionCheck {
  double fraction = 0;        // the sweep's fraction at this span, at most 0.67 single
  double Ad = 0;              // in^2: area of the given size
  double N = 0;               // ((fraction x Asreq) x S) / (Ad + Ad)
  double sum = 0;             // N + 0.99 single
  std::optional<int> needed;  // trunc(sum), when it fits an int
  int given = 0;
  bool holds = false;  // given >= needed
};

struct SectionCheck {
  SpanLength span;
  double S = 0;      // ft
  double hb = 0;     // in: half the main bar's diameter
  double Am12 = 0;   // in^2: main bar area x 12
  double L = 0;      // kip-ft: (S + 2) x wheelMomentCoefficient
  double D = 0;      // kip-ft: (((t x 0.0125 + wp) x S) x S) x 0.125
  double M = 0;      // kip-ft per ft: (L + D) x CF
  double d = 0;      // in: (t - hb) - c
  double dreq = 0;   // in: sqrt(M / R)
  double tmin = 0;   // in: (dreq + hb) + c
  double As = 0;     // in^2 per ft provided: Am12 / s
  double Asreq = 0;  // in^2 per ft: (M x steelAreaFactor) / d
  double rho = 0;    // As / (12 x d)
  double nr = 0;     // n x rho
  double ka = 0;     // sqrt(nr x nr + 2 x nr) - nr
  double ja = 0;     // 1 - ka / 3
  double fsa = 0;    // ksi: (M x 12) / ((As x ja) x d)
  double fca = 0;    // ksi: (2 x (M x 12)) / (((ka x ja) x 12) x (d x d))
  double Ms = 0;     // kip-ft per ft: (((fs x As) x ja) x d) / 12
  double Mn = 0;     // kip-ft per ft: (((((fc x ka) x ja) x 12) x (d x d)) x 0.5) / 12
  double Mc = 0;     // the smaller of Ms and Mn
  Governing governing = Governing::steel;
  double spare = 0;           // kip-ft: Mc / CF - D, what is left for the wheel
  bool carriesWheel = false;  // spare > 0
  double Pmax = 0;            // kips: (((spare / (S + 2)) / 0.03125) / 1.3 single), or 0
  std::optional<double> RF;   // spare / L, or 0; none when L is 0 (no wheel load given)
  std::optional<DistributionCheck> distribution;
  bool steelHolds = false;      // fsa <= fs
  bool concreteHolds = false;   // fca <= fc
  bool spacingHolds = false;    // 5 <= s <= 9
  bool depthRuleHolds = false;  // dreq < d: the design's rule, shown but not judged
  Verdict verdict = Verdict::holds;
};

// Why a section cannot be checked, in words; nullopt when it can. Refused: a main bar outside
// #5 to #11, a distribution size outside #4 to #10 or a negative count, a thickness of 0 or
// less or above 48 in, a spacing of 0 or less (or not finite), and an effective depth
// (t - hb) - c of 0 or less: "the effective depth (t - hb) - c = 7 - 0.3125 - 7 = -0.3125 in
// leaves no section". The case's own values are the caller's to refuse, as for a design.
std::optional<std::string> sectionRefusal(const DesignCase& designCase, const Section& section);

// "span 13'0\" is outside 3'6\" to 12'0\"" for a span the design does not have; else nullopt.
std::optional<std::string> spanRefusal(SpanLength span);

// The section at the span; neither may be refused. Case A, 6'2", t 7.125, #5 at 6.625:
// M 4.69943500984887, fsa 23.535401923740974, fca 1.3465159263423574, Mc 4.792203702397846
// (steel governs), Pmax 16.34952096822329 kips, verdict holds.
SectionCheck checkSection(const DesignCase& designCase, const CaseConstants& constants,
                          const Section& section, SpanLength span);

// The section checked at every span from 3'6" up to the first that fails (every rule grows
// stricter with the span).
struct LongestSpan {
  std::optional<SpanLength> longest;       // none: 3'6" already fails
  std::optional<SpanLength> firstFailing;  // none: every span to 12'0" holds
  Verdict failingRule = Verdict::holds;    // the rule that fails firstFailing
};

LongestSpan longestSpan(const DesignCase& designCase, const CaseConstants& constants,
                        const Section& section);

// The rule's name as the CSV and the table give it: "holds", "steel", "concrete", "spacing",
// "distribution".
const char* verdictName(Verdict verdict);

// What fails, in words, for the table, the explorer and the sheets: "the steel stress fsa
// exceeds fs", ...; "every rule holds" for holds.
const char* verdictRule(Verdict verdict);

}  // namespace vortanex

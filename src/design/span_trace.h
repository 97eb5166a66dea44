#pragma once

#include <optional>
#include <vector>

#include "design/case_constants.h"
#include "design/design_case.h"
#include "design/span_sweep.h"

// Every step the sweep took for one span, as the sweep itself computed it: the calculation
// sheet of that span. The doubles are the sweep's own, to the last bit.
namespace vortanex {

// One thickness trial: the design moment at thickness t and whether the depth suffices.
struct ThicknessTrial {
  double t = 0;               // in
  double wheelMoment = 0;     // kip-ft: (S + 2) x wheelMomentCoefficient
  double deadLoadMoment = 0;  // kip-ft: ((t x 0.0125 + wp) x S) x S x 0.125
  double M = 0;               // kip-ft: (wheel + dead load) x CF
  double dreq = 0;            // in: sqrt(M / R)
  double tmin = 0;            // in: (dreq + hb) + c
  double d = 0;               // in: (t - hb) - c
  bool passed = false;        // dreq < d
};

// The bar quantities of one pair of bar sizes.
struct BarQuantities {
  int mainBar = 0;
  int distributionBar = 0;
  double hb = 0;    // in: half the main bar diameter
  double Am = 0;    // in^2: main bar area
  double Ad = 0;    // in^2: distribution bar area
  double Am12 = 0;  // Am x 12
  // (1.75 + 2 x distribution diameter) + 2 x main diameter
  double startWithoutCover = 0;
};

// The main bar spacing of one attempt, once its thickness is found.
struct MainSpacing {
  double As = 0;          // in^2 per ft: (M x steelAreaFactor) / d
  double x = 0;           // eighths of an inch: (Am12 / As) x 8
  double beforeCap = 0;   // trunc(x) / 8
  double spacing = 0;     // beforeCap, at most 9
  bool capped = false;    // beforeCap was above 9
  bool tooClose = false;  // spacing below 5: these bar sizes are abandoned at this span
};

// The span designed with one pair of bar sizes.
struct SpanAttempt {
  BarQuantities bars;
  double startFromBars = 0;  // startWithoutCover + c
  double startThickness = 0;
  bool startAtFloor = false;  // startFromBars was below the 7 in floor
  std::vector<ThicknessTrial> trials;
  std::optional<MainSpacing> spacing;  // none when no thickness was found
};

// The distribution bars of the designed span.
struct DistributionCounts {
  double fractionBeforeCap = 0;  // (220 / sqrt(S)) / 100
  double fraction = 0;           // the fraction used, at most 0.67 single
  bool capped = false;
  double N = 0;                                   // ((fraction x As) x S) / (Ad + Ad)
  double middleSum = 0;                           // N + 0.99 single
  double outerSum = 0;                            // N x 0.5 + 0.99 single
  std::optional<int> middleHalfBars;              // trunc(middleSum), when it fits
  std::optional<int> outerQuarterBarsBeforeEven;  // trunc(outerSum), when it fits
  std::optional<int> outerQuarterBars;            // made even
};

struct SpanTrace {
  SpanLength span;
  double S = 0;  // ft
  int mainBarOnArrival = 0;
  int distributionBarOnArrival = 0;
  std::vector<SpanAttempt> attempts;  // in order; all but the last abandoned their bar sizes
  std::optional<DistributionCounts> distribution;
  std::optional<SpanResult> result;      // the row the sweep handed on for this span
  std::optional<DesignFailure> failure;  // the case stopped at this span
};

// Runs the sweep of the case up to `target` and gives the trace of that span. When the case
// stops at an earlier span, gives the trace of the span where it stopped instead (its span is
// before `target` and its failure says why). `target` must lie between firstSpan and lastSpan.
SpanTrace traceSpan(const DesignCase& designCase, const CaseConstants& constants,
                    SpanLength target);

}  // namespace vortanex

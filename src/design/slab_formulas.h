#pragma once

#include <cmath>

#include "design/floating_point.h"

// The formulas the sweep and the check of a given section share, each written once, in the
// order of its operations: the design moment, the depths and the steel area. Internal to
// design/. Every result is a double rounded once per operation, as written.
namespace vortanex::slab_formulas {

// Weight of concrete per inch of thickness, kips/ft^2: the single-precision 0.0125, widened.
inline constexpr double concreteLoadPerInch = static_cast<double>(0.0125f);
static_assert(concreteLoadPerInch == 0.012500000186264515);

// The design moment at span S (ft) of a slab t in thick, kip-ft per ft of width.
struct DesignMoment {
  double wheelMoment = 0;     // (S + 2) x wheelMomentCoefficient
  double deadLoadMoment = 0;  // (((t x 0.0125 + wp) x S) x S) x 0.125
  double M = 0;               // (wheelMoment + deadLoadMoment) x CF
};

// Case A (wheel coefficient 0.6500000059604645, wp 0.03, CF 0.8) at 6'2" and t 7.125:
// wheelMoment 5.308333382010461, deadLoadMoment 0.5659602927668311, M 4.69943500984887.
inline DesignMoment designMoment(double S, double t, double wheelCoefficient, double wp,
                                 double CF) {
  DesignMoment moment;
  moment.wheelMoment = (S + 2.0) * wheelCoefficient;
  moment.deadLoadMoment = (((t * concreteLoadPerInch + wp) * S) * S) * 0.125;
  moment.M = (moment.wheelMoment + moment.deadLoadMoment) * CF;
  return moment;
}

// d = (t - hb) - c, in: t 7.125, hb 0.3125, c 2 give 4.8125.
inline double effectiveDepth(double t, double hb, double c) {
  return (t - hb) - c;
}

// dreq = sqrt(M / R), in.
inline double requiredDepth(double M, double R) {
  return std::sqrt(M / R);
}

// tmin = (dreq + hb) + c, in.
inline double minimumThickness(double dreq, double hb, double c) {
  return (dreq + hb) + c;
}

// As = (M x steelAreaFactor) / d, in^2 per ft: the steel the moment needs at depth d.
inline double requiredSteelArea(double M, double steelAreaFactor, double d) {
  return (M * steelAreaFactor) / d;
}

// N = ((fraction x As) x S) / (Ad + Ad): the distribution bars in the middle half before
// their rounding up.
inline double distributionBarsBeforeRounding(double fraction, double As, double S, double Ad) {
  return ((fraction * As) * S) / (Ad + Ad);
}

}  // namespace vortanex::slab_formulas

#pragma once

#include "design/design_case.h"

// Section constants of the service-load method for one design case.
namespace vortanex {

struct CaseConstants {
  int n = 10;  // modular ratio: 10, 9, 8, 7 or 6
  double k = 0;
  double j = 0;
  double R = 0;                       // ksi
  double wheelMomentCoefficient = 0;  // kips: P (1 + impact) / 32
  double steelAreaFactor = 0;         // 1/ksi: (12 / fs) / j
};

// The wheel load's impact allowance: the single-precision 0.3, widened; the factor it gives,
// 1 + 0.3 single, is exact in a double.
inline constexpr double impactFraction = static_cast<double>(0.3f);
inline constexpr double impactFactor = 1.0 + impactFraction;
static_assert(impactFraction == 0.30000001192092896);
static_assert(impactFactor == 1.300000011920928955078125);

// The wheel moment per foot of a wheel of 1 kip over a span of 1 ft: 1/32.
inline constexpr double wheelMomentPerKip = 0.03125;

// n from fc by four bound tests applied in order; a later test overrides an earlier one.
int modularRatioFor(double concreteStress);

// Pure; never fails. Non-finite results follow IEEE defaults (fs or fc of 0).
CaseConstants computeCaseConstants(const DesignCase& designCase);

}  // namespace vortanex

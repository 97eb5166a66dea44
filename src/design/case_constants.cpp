/*
 * Derives a case's service-load constants. n is chosen from fc by bound tests. The wheel moment
 * coefficient comes from P. k, j, R and the steel area factor then follow from n, fs and fc, each
 * operation in the written order.
 */
#include "design/case_constants.h"

#include "design/floating_point.h"

namespace vortanex {
namespace {

constexpr double firstBound = 1.25;
constexpr double secondBound = static_cast<double>(1.58f);
// Widened single-precision bounds shift the edges: an fc of 2.08 lies above thirdBound
// (2.0799999237060547) and gets n 7.
constexpr double thirdBound = static_cast<double>(2.08f);
constexpr double fourthBound = static_cast<double>(2.81f);

static_assert(secondBound == 1.5800000429153442);
static_assert(thirdBound == 2.0799999237060547);
static_assert(fourthBound == 2.809999942779541);

}  // namespace

int modularRatioFor(double fc) {
  int n = 10;
  // The tests run in order and a later match overrides an earlier one: at fc equal to secondBound
  // both the 9 test and the 8 test match, and 8 wins.
  if (fc >= firstBound && fc <= secondBound) n = 9;
  if (fc >= secondBound && fc <= thirdBound) n = 8;
  if (fc >= thirdBound && fc <= fourthBound) n = 7;
  if (fc > fourthBound) n = 6;
  return n;
}

CaseConstants computeCaseConstants(const DesignCase& designCase) {
  const double P = designCase.wheelLoad;
  const double fs = designCase.steelStress;
  const double fc = designCase.concreteStress;

  CaseConstants c;
  c.n = modularRatioFor(fc);
  const double nd = static_cast<double>(c.n);
  c.wheelMomentCoefficient = (P * impactFactor) * wheelMomentPerKip;
  c.k = fc / (fs / nd + fc);
  c.j = 1.0 - c.k / 3.0;
  c.R = ((fc * c.k) * c.j) * 0.5;
  c.steelAreaFactor = (12.0 / fs) / c.j;
  return c;
}

}  // namespace vortanex

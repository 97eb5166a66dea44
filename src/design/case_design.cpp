/*
 * Designs one case eagerly: the constants first, then every result the sweep hands back, kept in a
 * vector along with any failure that stopped the sweep.
 */
#include "design/case_design.h"

namespace vortanex {

CaseDesign designCase(const DesignCase& c) {
  CaseDesign design;
  design.constants = computeCaseConstants(c);
  design.results.reserve(spansPerCase);
  design.failure = sweepSpans(c, design.constants,
                              [&design](const SpanResult& r) { design.results.push_back(r); });
  return design;
}

}  // namespace vortanex

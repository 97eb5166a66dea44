#pragma once

#include <bit>
#include <cstdint>

#include "design/case_constants.h"
#include "design/span_trace.h"

// What the tests of the span trace share: the cases they trace, and a double's bits.
namespace vortanex {

inline const DesignCase caseA{16, 2, 0.03, 24, 1.4, continuityFactorYes};
inline const DesignCase caseB{16, 2, 0.03, 12, 1.4, continuityFactorYes};
inline const DesignCase caseC{16, 2, 0.03, 24, 1.4, continuityFactorNo};

inline SpanTrace trace(const DesignCase& c, SpanLength span) {
  return traceSpan(c, computeCaseConstants(c), span);
}

inline std::uint64_t bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

}  // namespace vortanex

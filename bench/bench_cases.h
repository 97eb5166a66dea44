#pragma once

#include "design/design_case.h"
#include "io/clock.h"

// What the benchmarks share: case A and a clock that stands still.
namespace vortanex::bench {

inline constexpr DesignCase caseA{16, 2, 0.03, 24, 1.4, continuityFactorYes};

// 5 March 2009, 09:04:07, at every reading.
class StillClock final : public Clock {
 public:
  CivilTime now() override { return {2009, 3, 5, 9, 4, 7}; }
};

}  // namespace vortanex::bench

#pragma once

#include <cstdint>

#include "design/design_case.h"
#include "job/design_inputs.h"

// The order of the design cases: wheel load outermost, then top cover, paving allowance,
// steel stress, and concrete stress innermost.
namespace vortanex {

// The product of the five lists' lengths; 0 when a list is empty.
std::uint64_t caseCount(const DesignInputs& inputs);

// The case of this 0-based place in the order (below caseCount(inputs)).
DesignCase designCaseAt(const DesignInputs& inputs, std::uint64_t index);

}  // namespace vortanex

/*
 * Numbers the design cases as a mixed-radix counter over the five value lists, so any case can be
 * rebuilt from its index without walking the cases before it.
 */
#include "job/case_order.h"

namespace vortanex {

std::uint64_t caseCount(const DesignInputs& inputs) {
  // The first length is widened to 64 bits, so the whole product is taken in uint64_t even where
  // size_t is narrower.
  return static_cast<std::uint64_t>(inputs.wheelLoads.size()) * inputs.topCovers.size() *
         inputs.pavingAllowances.size() * inputs.steelStresses.size() *
         inputs.concreteStresses.size();
}

DesignCase designCaseAt(const DesignInputs& inputs, std::uint64_t index) {
  // Innermost first: each list takes its place from what the lists inside it leave.
  const auto take = [&index](const std::vector<double>& list) {
    // Example with 2 concrete and 3 steel stresses: index 4 picks concrete entry 4 % 2 = 0, leaves
    // index 2, and then picks steel entry 2 % 3 = 2. Every list must be non-empty here.
    const double value = list[index % list.size()];
    index /= list.size();
    return value;
  };
  DesignCase c;
  c.concreteStress = take(inputs.concreteStresses);
  c.steelStress = take(inputs.steelStresses);
  c.pavingAllowance = take(inputs.pavingAllowances);
  c.topCover = take(inputs.topCovers);
  c.wheelLoad = take(inputs.wheelLoads);
  c.continuityFactor = inputs.continuityFactor;
  return c;
}

}  // namespace vortanex

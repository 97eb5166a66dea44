#pragma once

#include <vector>

#include "design/design_case.h"

// The value lists and the continuity factor, gathered once per run by the dialog.
namespace vortanex {

struct DesignInputs {
  std::vector<double> wheelLoads;
  std::vector<double> topCovers;
  std::vector<double> pavingAllowances;
  std::vector<double> steelStresses;
  std::vector<double> concreteStresses;
  double continuityFactor = continuityFactorNo;
};

}  // namespace vortanex

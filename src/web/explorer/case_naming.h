#pragma once

#include <string>

#include "design/design_case.h"
#include "job/design_inputs.h"

// How the explorer names one case of a job.
namespace vortanex::web {

// The values of the case that differ between the job's cases, each list by its explorer name
// and the shortest text of its value: "wheel 20, fc 1.4" when only the wheel and fc lists
// hold more than one value. A job of one case is named by all five values:
// "wheel 16, cover 2, paving 0.03, fs 24, fc 1.4".
std::string caseLabel(const DesignInputs& inputs, const DesignCase& designCase);

}  // namespace vortanex::web

#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "design/case_constants.h"
#include "design/design_case.h"
#include "design/section_check.h"

// The steps of a section's check at one span, each {"heading", "lines"} as the calculation
// sheet's: each formula with its values and units, each verdict with its rule.
namespace vortanex::web::check {

// Every step: the case's constants, the section, the moment, the depths, the steel, the
// cracked section, the stresses, the capacity and the largest wheel load, the spacing, the
// distribution (when given), the verdict and the longest span.
nlohmann::json checkSteps(const DesignCase& designCase, const CaseConstants& constants,
                          const Section& section, const SectionCheck& check,
                          const LongestSpan& longest);

// The longest span in words: "7 ft 2 in; at 7 ft 3 in the steel stress fsa exceeds fs".
std::string longestSpanText(const LongestSpan& longest);

}  // namespace vortanex::web::check

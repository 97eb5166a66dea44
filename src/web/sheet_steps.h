#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "design/case_constants.h"
#include "design/design_case.h"
#include "design/span_trace.h"

// The steps of a calculation sheet, each {"heading", "lines"}, from the trace of one span.
namespace vortanex::web::sheet {

// The case's values, its section constants and the effective span.
nlohmann::json caseStep(const DesignCase& designCase, const CaseConstants& constants,
                        const SpanTrace& trace);
// The bar sizes on arrival at the span and every size abandoned there.
nlohmann::json barSizeStep(const SpanTrace& trace);
// One attempt: its starting thickness, every thickness trial, the steel area and the spacing.
nlohmann::json attemptStep(const DesignCase& designCase, const CaseConstants& constants,
                           const SpanTrace& trace, std::size_t attempt);
// The distribution fraction, the bars needed and both counts with their rounding.
nlohmann::json distributionStep(const SpanTrace& trace);

// "#5 main and #4 distribution bars".
std::string barPair(const BarQuantities& bars);

// Attempts with more trials than this show the first and the last half of it.
inline constexpr std::size_t trialsShownInFull = 60;

}  // namespace vortanex::web::sheet

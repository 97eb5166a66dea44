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

// The units of a moment and a steel area per foot of the slab's width, and of the steel area
// factor F, which turns kip-ft/ft over inches of depth into in^2/ft.
inline constexpr const char* momentUnit = "kip-ft/ft";
inline constexpr const char* steelAreaUnit = "in^2/ft";
inline constexpr const char* steelAreaFactorUnit = "in/ft per ksi";

// The modular ratio's rule, as the design applies it to fc in ksi.
inline constexpr const char* modularRatioRule =
    "n = 10 if fc < 1.25; 9 if fc < 1.58; 8 if fc < 2.08; 7 if fc <= 2.81; 6 if fc > 2.81";

// Why the required depth is sqrt(M / R) with M in kip-ft/ft: the moment on a 12 in wide strip
// in kip-in, over R times the strip's width.
inline constexpr const char* requiredDepthUnits =
    "Required depth, on a strip b = 12 in wide: M in kip-ft per foot of width times 12 in/ft is "
    "the strip's moment in kip-in, and R x b x d^2 its resistance in kip-in (R in ksi); the "
    "12 in/ft and the 12 in width cancel, so dreq in inches is sqrt(M / R), M in kip-ft/ft";
inline constexpr const char* requiredDepthFormula =
    "dreq = sqrt((M x 12 in/ft) / (R x b)), b = 12 in; = sqrt(M / R)";

// Attempts with more trials than this show the first and the last half of it.
inline constexpr std::size_t trialsShownInFull = 60;

}  // namespace vortanex::web::sheet

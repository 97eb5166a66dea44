#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "design/design_case.h"
#include "design/span_sweep.h"
#include "io/clock.h"

// The running header of a calculation sheet: what a checker needs on every page to know which
// sheet a page belongs to.
namespace vortanex::web {

// The program that made a sheet and when.
struct SheetStamp {
  std::string program;  // "vortanex 1.4.0"
  CivilTime designed;
};

// {"program", "case" ("Case 2 of 3"), "values" (the case's values as the report's parameter
// line prints them, with their units), "span" ("6 ft 2 in"), "designed" ("2024-03-07 14:05")}.
nlohmann::json sheetHeader(const DesignCase& designCase, int caseNumber, int caseCount,
                           SpanLength span, const SheetStamp& stamp);

// "2024-03-07 14:05", the local date and time.
std::string designedText(const CivilTime& time);

}  // namespace vortanex::web

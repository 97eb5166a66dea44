#pragma once

#include <string>

#include "console/check_run.h"
#include "design/case_constants.h"
#include "design/section_check.h"

// The check of a section as the console prints it: the case and the section, a table with one
// row a span, the notes and the longest span. Values are rounded for reading here; the CSV
// table of --csv holds them exact.
namespace vortanex {

// The lines above the table: what was checked, and the table's two heading lines.
std::string checkHeading(const CheckRequest& request, const CaseConstants& constants);

// One row: " 6'2\"   4.699  4.8125  4.6935  0.5615  0.5515  ..."
std::string checkRow(const SectionCheck& check);

// The lines below the table: the note of the spans that carry no wheel load (when there are
// some), the longest span, and the rules the verdicts judge.
std::string checkClosing(const SectionCheck* firstWithoutWheel, const LongestSpan& longest);

}  // namespace vortanex

#pragma once

#include <optional>
#include <string>

#include "console/program.h"
#include "design/design_case.h"
#include "design/section_check.h"

// The console's check of a section as built: `vortanex check ...`. The values as read from
// the command line are judged here, the section checked at the spans asked for, the table and
// the longest span printed on standard output and the rows written to the CSV table of --csv.
namespace vortanex {

struct CheckRequest {
  DesignCase designCase;
  bool continuity = false;  // the case's continuity factor is the one that applies
  Section section;
  SpanLength from = firstSpan;  // the spans checked and shown, both included
  SpanLength to = lastSpan;
  std::optional<std::string> csvPath;
};

// Exit status: 0 when every span checked holds, 1 when one fails, 2 when a value or the
// section is refused or the CSV file is (one line on standard error, nothing else written),
// or a write failure's status (38) as the design run gives it.
int runCheck(RunEnvironment& environment, const CheckRequest& request);

}  // namespace vortanex

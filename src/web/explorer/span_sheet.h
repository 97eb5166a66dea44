#pragma once

#include <nlohmann/json.hpp>

#include "design/design_case.h"
#include "design/span_sweep.h"

// The calculation sheet of one span of one case: every step the design took for that span,
// recorded by the design itself as it ran.
namespace vortanex::web {

// {"case", "span" (total inches), "title", "steps": [{"heading", "lines": [{"text", "formula",
// "values": [{"symbol", "shown", "exact", "unit"}], "verdict"}]}], "result", "failure"}.
// "result" holds the span's designed values as exact numbers, or null when the case stops at
// or before the span; "failure" is "" or why and where the case stops, and then the steps are
// those of the span where it stops. `span` must lie between 3 ft 6 in and 12 ft 0 in.
nlohmann::json spanSheetJson(const DesignCase& designCase, int caseNumber, int caseCount,
                             SpanLength span);

}  // namespace vortanex::web

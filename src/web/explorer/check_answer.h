#pragma once

#include <nlohmann/json.hpp>

#include "pdf/chart_pictures.h"
#include "web/explorer/explorer_inputs.h"
#include "web/explorer/sheet_header.h"
#include "web/http/web_exchange.h"

// The check of a section at a span of the chosen case: the stresses of the section given, the
// moment it carries, the largest wheel load and the longest span, as JSON for the page
// (/api/check) and as a signable sheet in PDF (/download/check.pdf), drawn from the same JSON.
namespace vortanex::web {

// {"case", "span", "title", "header" (as the calculation sheet's, "checked" for "designed"),
// "section" {"thickness", "mainBar", "spacing", "distributionCount", "distributionBar"},
// "values" (the check's doubles: "M", "d", "dreq", "As", "Asreq", "fsa", "fca", "Ms", "Mn",
// "Mc", "Pmax", "RF" (null when no wheel load is given), "governing"), "verdict" ("holds" or
// the rule that fails), "steps", "longest" {"span", "firstFailing" (total inches or null),
// "rule", "text"}}; or 400 {"error"} without a span or with a section refused. The inputs
// must be accepted.
WebResponse checkAnswer(const ExplorerInputs& inputs, const SheetStamp& stamp);

// The check's sheet as PDF, drawn from the same JSON ("check-case-1-span-6-2.pdf"); 400 as
// checkAnswer, in text; 503 saying why when it cannot be drawn. `headersOnly` (a HEAD): the
// answer's headers, nothing drawn.
WebResponse checkPdfAnswer(const ExplorerInputs& inputs, const SheetStamp& stamp,
                           ChartPictures& pictures, bool headersOnly = false);

}  // namespace vortanex::web

#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "pdf/chart_pictures.h"
#include "web/explorer/explorer_inputs.h"
#include "web/explorer/sheet_header.h"
#include "web/http/web_exchange.h"

// The calculation sheet's answers: one span's sheet as JSON for the page (/api/sheet), and
// one span's sheet or every span's sheets of a case as PDF (/download/sheet.pdf), drawn from
// the same JSON.
namespace vortanex::web {

// The sheet of the span of `inches` of the inputs' chosen case, with its running "header" and
// the report's "row" of that span ({"names", "cells"}; null when the case stops at or before
// it). The inputs must be accepted.
nlohmann::json sheetWithHeader(const ExplorerInputs& inputs, int inches, const SheetStamp& stamp);

// The JSON answer; 400 without a span.
WebResponse sheetAnswer(const ExplorerInputs& inputs, const SheetStamp& stamp);

// The PDF of the span's sheet, or without a span of every span of the case up to the one where
// it stops; 503 saying why when the sheets cannot be drawn. `headersOnly` (a HEAD): the
// answer's headers, nothing drawn.
WebResponse sheetPdfAnswer(const ExplorerInputs& inputs, const SheetStamp& stamp,
                           ChartPictures& pictures, bool headersOnly = false);

// The sheet's JSON as the PDF draws it.
CalculationSheet calculationSheet(const nlohmann::json& sheet);

// A sheet's "steps" as the PDF draws them.
std::vector<SheetStep> sheetSteps(const nlohmann::json& steps);

}  // namespace vortanex::web

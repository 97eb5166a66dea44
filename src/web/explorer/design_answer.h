#pragma once

#include <string>
#include <vector>

#include "design/span_sweep.h"
#include "pdf/chart_pictures.h"
#include "web/explorer/explorer_inputs.h"
#include "web/http/web_exchange.h"

// The answer to /api/design: every case of the job designed, the selected case's report
// table, and how far the downloads reach.
namespace vortanex::web {

// JSON, status 200. When the inputs are refused the same shape with status 400 (413 for too
// many cases), no case and "selected": null. Every case is designed, in the console's order,
// also past one that cannot be designed (the console's run, and so the downloads, stop
// there: "downloads.stopsAtCase"). Rows only for the selected case; its cells are the very
// texts of the report's parameter line and rows. `charts` gives the chart frame of the
// selected case; without it (nullptr, or charts that have a problem) "chart" is null.
WebResponse designAnswer(const ExplorerInputs& inputs, ChartPictures* charts);

// The cells of one span's report row, each the very text the report prints in that column
// (rowCells in report/template_lines.h): " 3- 6", " 6.0650", " 7.000", "# 5 at  9.000", ...
std::vector<std::string> reportRowCells(const SpanResult& result);

}  // namespace vortanex::web

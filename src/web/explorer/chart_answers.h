#pragma once

#include <string>

#include "pdf/chart_pictures.h"
#include "web/explorer/chart_cache.h"
#include "web/explorer/explorer_inputs.h"
#include "web/http/web_exchange.h"

// The explorer's charts as answers: the selected case's chart and the study chart of a job
// of 2 to 25 cases, drawn by `pictures` once per job and kept in `cache`.
namespace vortanex::web {

inline constexpr std::uint64_t mostStudyCases = 25;

// image/svg+xml; 503 when the pictures cannot be made at all, 500 when this one cannot be
// drawn. `inputs` must be accepted.
WebResponse caseChartAnswer(const ExplorerInputs& inputs, ChartPictures& pictures,
                            ChartCache& cache);
// As caseChartAnswer(); 404 for a job of fewer than 2 or more than mostStudyCases cases.
WebResponse studyChartAnswer(const ExplorerInputs& inputs, ChartPictures& pictures,
                             ChartCache& cache);

}  // namespace vortanex::web

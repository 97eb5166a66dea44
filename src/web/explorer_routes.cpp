#include "web/explorer_routes.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "design/case_design.h"
#include "job/case_order.h"
#include "job/value_questions.h"
#include "web/chart_answers.h"
#include "web/design_answer.h"
#include "web/downloads.h"
#include "web/explorer_inputs.h"
#include "web/page_assets.h"
#include "web/sheet_answers.h"
#include "web/web_answers.h"

namespace vortanex::web {
namespace {

using nlohmann::json;

int refusalStatus(const ExplorerInputs& inputs) {
  return inputs.refusal == InputsRefusal::tooManyCases ? 413 : 400;
}

// Why the inputs are refused: the job's refusal, else each refused list by its name.
std::string refusalText(const ExplorerInputs& inputs) {
  if (!inputs.error.empty()) return inputs.error;
  std::string text;
  const auto add = [&text](std::string_view name, const std::string& error) {
    if (error.empty()) return;
    if (!text.empty()) text += "; ";
    text.append(name).append(": ").append(error);
  };
  for (std::size_t i = 0; i < valueQuestions.size(); ++i) {
    add(valueQuestions[i].parameter, inputs.lists[i].error);
  }
  add("continuity", inputs.continuityError);
  return text.empty() ? std::string("the inputs are refused") : text;
}

WebResponse attachment(std::string contentType, std::string_view name, std::string bytes) {
  WebResponse response;
  response.contentType = std::move(contentType);
  response.body = std::move(bytes);
  response.headers.emplace_back("Content-Disposition",
                                "attachment; filename=\"" + std::string(name) + "\"");
  return response;
}

}  // namespace

ExplorerRoutes::ExplorerRoutes(ChartPictures& pictures, PdfDocuments& documents, Clock& clock,
                               std::string program, std::size_t cachedPictures)
    : pictures_(pictures),
      documents_(documents),
      clock_(clock),
      program_(std::move(program)),
      cache_(cachedPictures) {}

WebResponse ExplorerRoutes::answer(const WebRequest& request) {
  if (std::optional<WebResponse> asset = pageAsset(request.path)) return std::move(*asset);
  const std::string& path = request.path;
  if (path == "/api/design") {
    return designAnswer(readExplorerInputs(request.parameters), &pictures_);
  }
  if (path == "/api/sheet") {
    const ExplorerInputs inputs = readExplorerInputs(request.parameters);
    if (!inputs.accepted())
      return jsonAnswer(refusalStatus(inputs), {{"error", refusalText(inputs)}});
    return sheetAnswer(inputs, SheetStamp{program_, clock_.now()});
  }
  if (path == "/chart/case.svg" || path == "/chart/study.svg") {
    const ExplorerInputs inputs = readExplorerInputs(request.parameters);
    if (!inputs.accepted()) return textAnswer(refusalStatus(inputs), refusalText(inputs));
    return path == "/chart/case.svg" ? caseChartAnswer(inputs, pictures_, cache_)
                                     : studyChartAnswer(inputs, pictures_, cache_);
  }
  if (path == "/download/sheet.pdf") {
    const ExplorerInputs inputs = readExplorerInputs(request.parameters);
    if (!inputs.accepted()) return textAnswer(refusalStatus(inputs), refusalText(inputs));
    return sheetPdfAnswer(inputs, SheetStamp{program_, clock_.now()}, pictures_);
  }
  for (const std::string_view kind : {"rpt", "csv", "pdf"}) {
    if (path == "/download/slab-design." + std::string(kind)) return download(request, kind);
  }
  return textAnswer(404, "the design explorer has nothing at " + path);
}

WebResponse ExplorerRoutes::download(const WebRequest& request, std::string_view kind) {
  const ExplorerInputs inputs = readExplorerInputs(request.parameters);
  if (!inputs.accepted()) return textAnswer(refusalStatus(inputs), refusalText(inputs));
  if (kind == "rpt") {
    return attachment("text/plain; charset=us-ascii", "slab-design.rpt",
                      reportDownload(inputs.design, clock_));
  }
  if (kind == "csv") {
    return attachment("text/csv; charset=us-ascii", "slab-design.csv", csvDownload(inputs.design));
  }
  PdfDownload pdf;
  {
    const std::lock_guard inUse(documentsInUse_);
    pdf = pdfDownload(inputs.design, clock_, documents_);
  }
  if (!pdf.failure.empty()) return textAnswer(pdf.noCaseDesigned ? 422 : 503, pdf.failure);
  return attachment("application/pdf", "slab-design.pdf", std::move(pdf.bytes));
}

}  // namespace vortanex::web

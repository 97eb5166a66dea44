/*
 * Dispatches each explorer request by its path: page files first, then the JSON, chart and PDF
 * routes, each reading the request's parameters with readExplorerInputs and answering a refusal
 * with refusalHttpStatus and refusalText before any work is done. /api/design is the one route
 * handed the inputs as read, accepted or not. The report, CSV and PDF downloads go through
 * download, which sets the headers at once and leaves the body to a DownloadBody that writes it
 * when the response is streamed. The clock, PDF maker and chart pictures are held by reference and
 * shared by every request; the chart cache is a member of the routes.
 */
#include "web/explorer/explorer_routes.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "design/case_design.h"
#include "job/case_order.h"
#include "job/value_questions.h"
#include "web/explorer/chart_answers.h"
#include "web/explorer/check_answer.h"
#include "web/explorer/design_answer.h"
#include "web/explorer/download_names.h"
#include "web/explorer/downloads.h"
#include "web/explorer/explorer_inputs.h"
#include "web/explorer/page_assets.h"
#include "web/explorer/sheet_answers.h"
#include "web/explorer/web_answers.h"

namespace vortanex::web {
namespace {

using nlohmann::json;

// 413 only for too many cases; every other refusal, a refused list or continuity answer included,
// is 400. Every caller here checks accepted() first.
int refusalHttpStatus(const ExplorerInputs& inputs) {
  return inputs.refusal == InputsRefusal::tooManyCases ? 413 : 400;
}

// Why the inputs are refused: the job's refusal, else each refused list by its name.
std::string refusalText(const ExplorerInputs& inputs) {
  // A refusal of the job as a whole is given alone, without the lists' own errors.
  if (!inputs.error.empty()) return inputs.error;
  std::string text;
  const auto add = [&text](std::string_view name, const std::string& error) {
    if (error.empty()) return;
    if (!text.empty()) text += "; ";
    text.append(name).append(": ").append(error);
  };
  // lists is in valueQuestions' order, so index i pairs each list with its parameter name; a
  // refused wheel and fc give "wheel: ...; fc: ...".
  for (std::size_t i = 0; i < valueQuestions.size(); ++i) {
    add(valueQuestions[i].parameter, inputs.lists[i].error);
  }
  add("continuity", inputs.continuityError);
  // Kept so that a refusal with no recorded text still answers with a reason.
  return text.empty() ? std::string("the inputs are refused") : text;
}

// A download's body, made as it is sent.
class DownloadBody final : public StreamedBody {
 public:
  DownloadBody(std::string_view kind, DesignInputs inputs, Clock& clock, PdfDocuments& documents)
      : kind_(kind), inputs_(std::move(inputs)), clock_(clock), documents_(documents) {}

  // rpt and csv give no error answer here; a PDF that fails answers 422 when no case could be
  // designed, else 503. nullopt means the body was written to out.
  std::optional<WebResponse> write(BodyOutput& out) override {
    if (kind_ == "rpt") {
      writeReport(inputs_, clock_, out);
    } else if (kind_ == "csv") {
      writeCsv(inputs_, out);
    } else if (const PdfOutcome pdf = writePdf(inputs_, clock_, documents_, out);
               !pdf.failure.empty()) {
      return textAnswer(pdf.noCaseDesigned ? 422 : 503, pdf.failure);
    }
    return std::nullopt;
  }

 private:
  std::string kind_;
  DesignInputs inputs_;
  Clock& clock_;
  PdfDocuments& documents_;
};

// What a download of that kind is sent as.
std::string downloadType(std::string_view kind) {
  // Any kind other than rpt and csv is sent as PDF; answer only passes rpt, csv and pdf.
  if (kind == "rpt") return "text/plain; charset=us-ascii";
  if (kind == "csv") return "text/csv; charset=us-ascii";
  return "application/pdf";
}

}  // namespace

// cachedPictures sizes the chart cache; the three references must outlive the routes.
ExplorerRoutes::ExplorerRoutes(ChartPictures& pictures, PdfDocuments& documents, Clock& clock,
                               std::string program, std::size_t cachedPictures)
    : pictures_(pictures),
      documents_(documents),
      clock_(clock),
      program_(std::move(program)),
      cache_(cachedPictures) {}

WebResponse ExplorerRoutes::answer(const WebRequest& request) {
  // Page files are matched first, so a page path never reaches the routes below.
  if (std::optional<WebResponse> asset = pageAsset(request.path)) return std::move(*asset);
  const std::string& path = request.path;
  if (path == "/api/design") {
    // Passed on whether or not the inputs were accepted.
    return designAnswer(readExplorerInputs(request.parameters), &pictures_);
  }
  if (path == "/api/sheet") {
    const ExplorerInputs inputs = readExplorerInputs(request.parameters);
    if (!inputs.accepted())
      return jsonAnswer(refusalHttpStatus(inputs), {{"error", refusalText(inputs)}});
    // Each sheet is stamped with the program's name and the clock's time at this request.
    return sheetAnswer(inputs, SheetStamp{program_, clock_.now()});
  }
  if (path == "/api/check") {
    const ExplorerInputs inputs = readExplorerInputs(request.parameters);
    if (!inputs.accepted())
      return jsonAnswer(refusalHttpStatus(inputs), {{"error", refusalText(inputs)}});
    return checkAnswer(inputs, SheetStamp{program_, clock_.now()});
  }
  if (path == "/chart/case.svg" || path == "/chart/study.svg") {
    const ExplorerInputs inputs = readExplorerInputs(request.parameters);
    if (!inputs.accepted()) return textAnswer(refusalHttpStatus(inputs), refusalText(inputs));
    // Both charts draw with the same pictures and share the one cache.
    return path == "/chart/case.svg" ? caseChartAnswer(inputs, pictures_, cache_)
                                     : studyChartAnswer(inputs, pictures_, cache_);
  }
  if (path == "/download/sheet.pdf") {
    const ExplorerInputs inputs = readExplorerInputs(request.parameters);
    if (!inputs.accepted()) return textAnswer(refusalHttpStatus(inputs), refusalText(inputs));
    // The HEAD flag tells the answer that only the headers are asked for.
    return sheetPdfAnswer(inputs, SheetStamp{program_, clock_.now()}, pictures_,
                          request.method == "HEAD");
  }
  if (path == "/download/check.pdf") {
    const ExplorerInputs inputs = readExplorerInputs(request.parameters);
    if (!inputs.accepted()) return textAnswer(refusalHttpStatus(inputs), refusalText(inputs));
    return checkPdfAnswer(inputs, SheetStamp{program_, clock_.now()}, pictures_,
                          request.method == "HEAD");
  }
  // Matches /download/slab-design.rpt, .csv and .pdf exactly; any other path falls through to the
  // 404.
  for (const std::string_view kind : {"rpt", "csv", "pdf"}) {
    if (path == "/download/slab-design." + std::string(kind)) return download(request, kind);
  }
  return textAnswer(404, "the design explorer has nothing at " + path);
}

WebResponse ExplorerRoutes::download(const WebRequest& request, std::string_view kind) {
  const ExplorerInputs inputs = readExplorerInputs(request.parameters);
  if (!inputs.accepted()) return textAnswer(refusalHttpStatus(inputs), refusalText(inputs));
  WebResponse response;
  response.contentType = downloadType(kind);
  // The file name comes from the accepted design, so it is known before any body is made.
  response.headers.emplace_back("Content-Disposition",
                                "attachment; filename=" + downloadName(inputs.design, kind));
  // A HEAD is told what a GET would be sent, without the download being made.
  if (request.method == "HEAD") return response;
  // Checked only for a GET, since a HEAD has returned above; a PDF maker with a problem gets a 503
  // before anything is streamed.
  if (kind == "pdf") {
    if (const std::string problem = documents_.problem(); !problem.empty()) {
      return textAnswer(503, "PDF output is not available: " + problem);
    }
  }
  // inputs.design is copied into the body, which lives on after this call returns; the clock and
  // PDF maker go by reference.
  response.streamed = std::make_shared<DownloadBody>(kind, inputs.design, clock_, documents_);
  return response;
}

}  // namespace vortanex::web

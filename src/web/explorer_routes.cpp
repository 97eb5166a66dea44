/*
 * Sends each explorer path to its answer: page files first, then design JSON, span sheet JSON, the
 * SVG charts and the three downloads, else 404. The sheet, chart and download routes check their
 * inputs themselves and answer a refusal before anything is computed. Charts share the picture
 * cache made at construction. PDF downloads take the documents one at a time under a mutex, while
 * report and CSV downloads run without it.
 */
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
#include "web/span_sheet.h"
#include "web/web_answers.h"

namespace vortanex::web {
namespace {

using nlohmann::json;

// Too many cases is the one refusal that gets 413; any other refusal gets 400.
int refusalStatus(const ExplorerInputs& inputs) {
  return inputs.refusal == InputsRefusal::tooManyCases ? 413 : 400;
}

// Why the inputs are refused: the job's refusal, else each refused list by its name.
std::string refusalText(const ExplorerInputs& inputs) {
  if (!inputs.error.empty()) return inputs.error;
  std::string text;
  // Each refused item adds "name: reason", joined to the rest by "; "; an item whose error is
  // empty adds nothing.
  const auto add = [&text](std::string_view name, const std::string& error) {
    if (error.empty()) return;
    if (!text.empty()) text += "; ";
    text.append(name).append(": ").append(error);
  };
  // lists is indexed in step with valueQuestions, so it must hold at least as many entries, in the
  // same order.
  for (std::size_t i = 0; i < valueQuestions.size(); ++i) {
    add(valueQuestions[i].parameter, inputs.lists[i].error);
  }
  add("continuity", inputs.continuityError);
  // A refusal that names nothing still gets a reason.
  return text.empty() ? std::string("the inputs are refused") : text;
}

// The sheet of the request's span, with the report's row of that span (null when the case
// stops at or before it).
WebResponse sheetAnswer(const ExplorerInputs& inputs) {
  if (!inputs.spanInches) return jsonAnswer(400, {{"error", "span is missing"}});
  const int inches = *inputs.spanInches;
  // The span comes in total inches: 42 gives 3 ft 6 in, and 144 gives 12 ft 0 in.
  const SpanLength span{inches / 12, inches % 12};
  // caseNumber counts from 1, while designCaseAt counts from 0.
  const DesignCase c =
      designCaseAt(inputs.design, static_cast<std::uint64_t>(inputs.caseNumber - 1));
  json sheet = spanSheetJson(c, inputs.caseNumber, static_cast<int>(inputs.caseCount), span);
  // row stays null unless one of the case's results is for this very span.
  sheet["row"] = nullptr;
  for (const SpanResult& result : designCase(c).results) {
    if (result.span == span) sheet["row"] = {{"cells", reportRowCells(result)}};
  }
  return jsonAnswer(200, sheet);
}

// `name` goes inside the quotes as it stands; the callers here pass only fixed file names.
WebResponse attachment(std::string contentType, std::string_view name, std::string bytes) {
  WebResponse response;
  response.contentType = std::move(contentType);
  response.body = std::move(bytes);
  response.headers.emplace_back("Content-Disposition",
                                "attachment; filename=\"" + std::string(name) + "\"");
  return response;
}

// What a download of that kind is sent as.
std::string downloadType(std::string_view kind) {
  // Must match the types the GET branches of download() send, because a HEAD is answered with this
  // one.
  if (kind == "rpt") return "text/plain; charset=us-ascii";
  if (kind == "csv") return "text/csv; charset=us-ascii";
  return "application/pdf";
}

}  // namespace

ExplorerRoutes::ExplorerRoutes(ChartPictures& pictures, PdfDocuments& documents, Clock& clock,
                               std::size_t cachedPictures)
    : pictures_(pictures), documents_(documents), clock_(clock), cache_(cachedPictures) {}

WebResponse ExplorerRoutes::answer(const WebRequest& request) {
  // Page files are looked up first, so an asset at one of the paths below would be served in its
  // place.
  if (std::optional<WebResponse> asset = pageAsset(request.path)) return std::move(*asset);
  const std::string& path = request.path;
  if (path == "/api/design") {
    // The design route passes its inputs on as read, without the accepted() check the other routes
    // make here.
    return designAnswer(readExplorerInputs(request.parameters), &pictures_);
  }
  if (path == "/api/sheet") {
    const ExplorerInputs inputs = readExplorerInputs(request.parameters);
    if (!inputs.accepted())
      return jsonAnswer(refusalStatus(inputs), {{"error", refusalText(inputs)}});
    return sheetAnswer(inputs);
  }
  if (path == "/chart/case.svg" || path == "/chart/study.svg") {
    const ExplorerInputs inputs = readExplorerInputs(request.parameters);
    if (!inputs.accepted()) return textAnswer(refusalStatus(inputs), refusalText(inputs));
    return path == "/chart/case.svg" ? caseChartAnswer(inputs, pictures_, cache_)
                                     : studyChartAnswer(inputs, pictures_, cache_);
  }
  // Matches only /download/slab-design.rpt, .csv and .pdf exactly; any other name there falls to
  // the 404.
  for (const std::string_view kind : {"rpt", "csv", "pdf"}) {
    if (path == "/download/slab-design." + std::string(kind)) return download(request, kind);
  }
  return textAnswer(404, "the design explorer has nothing at " + path);
}

WebResponse ExplorerRoutes::download(const WebRequest& request, std::string_view kind) {
  const ExplorerInputs inputs = readExplorerInputs(request.parameters);
  if (!inputs.accepted()) return textAnswer(refusalStatus(inputs), refusalText(inputs));
  // A HEAD is told what a GET would be sent, without the download being made.
  if (request.method == "HEAD") {
    // The same type and file name as the GET, with an empty body and nothing made.
    return attachment(downloadType(kind), "slab-design." + std::string(kind), {});
  }
  if (kind == "rpt") {
    return attachment("text/plain; charset=us-ascii", "slab-design.rpt",
                      reportDownload(inputs.design, clock_));
  }
  if (kind == "csv") {
    return attachment("text/csv; charset=us-ascii", "slab-design.csv", csvDownload(inputs.design));
  }
  PdfDownload pdf;
  {
    // documents_ serves one PDF at a time, so concurrent PDF downloads wait here in turn; the
    // clock takes no such lock.
    const std::lock_guard inUse(documentsInUse_);
    pdf = pdfDownload(inputs.design, clock_, documents_);
  }
  // 422 when no case could be designed, 503 for any other failure to make the PDF.
  if (!pdf.failure.empty()) return textAnswer(pdf.noCaseDesigned ? 422 : 503, pdf.failure);
  return attachment("application/pdf", "slab-design.pdf", std::move(pdf.bytes));
}

}  // namespace vortanex::web

/*
 * Answers the calculation-sheet requests. A span's sheet is built as JSON by spanSheetJson, given
 * its running header and the report row of that span, and then either sent to the page as is or
 * read back into CalculationSheet structures that ChartPictures draws as a PDF. The PDF answer
 * designs the case once and builds one sheet per span from that design, so the page and the PDF
 * show the same steps. The inputs must already be accepted, and the case number counts from 1.
 */
#include "web/explorer/sheet_answers.h"

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "design/case_design.h"
#include "job/case_order.h"
#include "report/template_lines.h"
#include "web/explorer/design_answer.h"
#include "web/explorer/span_sheet.h"
#include "web/explorer/web_answers.h"

namespace vortanex::web {
namespace {

using nlohmann::json;

// The inputs count cases from 1 and designCaseAt counts from 0, so case 1 is index 0.
DesignCase chosenCase(const ExplorerInputs& inputs) {
  return designCaseAt(inputs.design, static_cast<std::uint64_t>(inputs.caseNumber - 1));
}

// Adds the header and the report row to the span's steps. The row stays null unless one of the
// design's results is for this span; if several match, the last one is kept. The row names are the
// same for every row and come from rowCells.
json sheetOf(const ExplorerInputs& inputs, const DesignCase& c, const CaseDesign& design,
             SpanLength span, const SheetStamp& stamp) {
  const int caseCount = static_cast<int>(inputs.caseCount);
  json sheet = spanSheetJson(c, inputs.caseNumber, caseCount, span);
  sheet["header"] = sheetHeader(c, inputs.caseNumber, caseCount, span, stamp);
  sheet["row"] = nullptr;
  for (const SpanResult& result : design.results) {
    if (!(result.span == span)) continue;
    json names = json::array();
    for (const LineCell& cell : rowCells) names.push_back(cell.name);
    sheet["row"] = {{"names", std::move(names)}, {"cells", reportRowCells(result)}};
  }
  return sheet;
}

// Returns the member's string, or an empty string when the member is absent or not a string, so a
// sheet with no header field or a null verdict still draws.
std::string text(const json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Used in file names: 74 in becomes {6, 2}, which gives "6-2".
std::string spanName(SpanLength span) {
  return std::to_string(span.feet) + "-" + std::to_string(span.inches);
}

}  // namespace

// Designs the whole case for one sheet. 74 inches become 6 ft 2 in through /12 and %12. A negative
// count gives a negative inches part, which spanSheetJson reports as no such span.
json sheetWithHeader(const ExplorerInputs& inputs, int inches, const SheetStamp& stamp) {
  const DesignCase c = chosenCase(inputs);
  return sheetOf(inputs, c, designCase(c), SpanLength{inches / 12, inches % 12}, stamp);
}

// spanInches is optional in the inputs; without it there is no single sheet to send.
WebResponse sheetAnswer(const ExplorerInputs& inputs, const SheetStamp& stamp) {
  if (!inputs.spanInches) return jsonAnswer(400, {{"error", "span is missing"}});
  return jsonAnswer(200, sheetWithHeader(inputs, *inputs.spanInches, stamp));
}

// The header is optional, and its fields default to empty. "steps" and "row" must be present,
// because at() throws on a missing key. A null row leaves the row names and cells empty.
CalculationSheet calculationSheet(const json& sheet) {
  CalculationSheet drawn;
  if (const auto header = sheet.find("header"); header != sheet.end() && header->is_object()) {
    drawn.program = text(*header, "program");
    drawn.caseText = text(*header, "case");
    drawn.values = text(*header, "values");
    drawn.span = text(*header, "span");
    drawn.designed = text(*header, "designed");
  }
  drawn.failure = text(sheet, "failure");
  drawn.steps = sheetSteps(sheet.at("steps"));
  if (const json& row = sheet.at("row"); row.is_object()) {
    drawn.rowNames = row.at("names").get<std::vector<std::string>>();
    drawn.rowCells = row.at("cells").get<std::vector<std::string>>();
  }
  return drawn;
}

// Each step needs a "lines" array and each line a "values" array; absent text members become
// empty. Only the symbol, shown text and unit of a value are kept, and the exact text is dropped.
std::vector<SheetStep> sheetSteps(const json& steps) {
  std::vector<SheetStep> drawn;
  for (const json& step : steps) {
    SheetStep& s = drawn.emplace_back();
    s.heading = text(step, "heading");
    for (const json& line : step.at("lines")) {
      SheetLine& l = s.lines.emplace_back();
      l.text = text(line, "text");
      l.formula = text(line, "formula");
      l.verdict = text(line, "verdict");
      for (const json& value : line.at("values")) {
        l.values.push_back({text(value, "symbol"), text(value, "shown"), text(value, "unit")});
      }
    }
  }
  return drawn;
}

// Without a span, the PDF holds every span the design has a result for, followed by the span where
// it stops, if there is one; with a span, it holds only that span. The file name says which: case
// 3 gives "sheets-case-3.pdf", or "sheet-case-3-span-6-2.pdf" with 74 in.
WebResponse sheetPdfAnswer(const ExplorerInputs& inputs, const SheetStamp& stamp,
                           ChartPictures& pictures, bool headersOnly) {
  const DesignCase c = chosenCase(inputs);
  const CaseDesign design = designCase(c);
  std::vector<SpanLength> spans;
  std::string name = "sheets-case-" + std::to_string(inputs.caseNumber);
  if (inputs.spanInches) {
    spans.push_back(SpanLength{*inputs.spanInches / 12, *inputs.spanInches % 12});
    name = "sheet-case-" + std::to_string(inputs.caseNumber) + "-span-" + spanName(spans[0]);
  } else {
    for (const SpanResult& result : design.results) spans.push_back(result.span);
    if (design.failure) spans.push_back(design.failure->span);
  }
  WebResponse response;
  response.contentType = "application/pdf";
  response.headers.emplace_back("Content-Disposition", "attachment; filename=\"" + name + ".pdf\"");
  // A HEAD request returns here with the type and the file name but no body, so nothing is drawn.
  if (headersOnly) return response;
  std::vector<CalculationSheet> sheets;
  for (const SpanLength span : spans) {
    sheets.push_back(calculationSheet(sheetOf(inputs, c, design, span, stamp)));
  }
  // A runtime_error from drawing becomes a 503 carrying its reason; other exceptions pass up.
  try {
    response.body = pictures.sheetsPdf(sheets);
  } catch (const std::runtime_error& failure) {
    return textAnswer(503, std::string("the sheet cannot be drawn: ") + failure.what());
  }
  return response;
}

}  // namespace vortanex::web

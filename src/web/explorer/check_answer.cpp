/*
 * Builds the check of a section at one span of the selected case and serves it as JSON or as a PDF
 * sheet. checkJson refuses a missing span or a section that cannot be read, with words. Otherwise
 * it computes the case's constants, checks the section and finds its longest span. checkAnswer and
 * checkPdfAnswer both call checkJson and differ only in how they send its result or its refusal.
 */
#include "web/explorer/check_answer.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "job/case_order.h"
#include "web/explorer/check_inputs.h"
#include "web/explorer/check_steps.h"
#include "web/explorer/sheet_answers.h"
#include "web/explorer/web_answers.h"

namespace vortanex::web {
namespace {

using nlohmann::json;

json optionalSpan(const std::optional<SpanLength>& span) {
  // A span that does not exist is written as null, so the key is present either way.
  return span ? json(span->totalInches()) : json(nullptr);
}

json sectionJson(const Section& s) {
  json section = {{"thickness", s.thickness},
                  {"mainBar", s.mainBar},
                  {"spacing", s.spacing},
                  {"distributionCount", nullptr},
                  {"distributionBar", nullptr}};
  if (s.distribution) {
    section["distributionCount"] = s.distribution->count;
    section["distributionBar"] = s.distribution->bar;
  }
  return section;
}

json valuesJson(const SectionCheck& x) {
  // RF is written as null when the check holds none, and governing as the word steel or concrete.
  return {{"M", x.M},
          {"d", x.d},
          {"dreq", x.dreq},
          {"As", x.As},
          {"Asreq", x.Asreq},
          {"fsa", x.fsa},
          {"fca", x.fca},
          {"Ms", x.Ms},
          {"Mn", x.Mn},
          {"Mc", x.Mc},
          {"Pmax", x.Pmax},
          {"RF", x.RF ? json(*x.RF) : json(nullptr)},
          {"governing", x.governing == Governing::steel ? "steel" : "concrete"}};
}

// The check's JSON, or the words refusing it.
std::variant<json, std::string> checkJson(const ExplorerInputs& inputs, const SheetStamp& stamp) {
  // Without a span nothing is checked; these words become the 400 answer.
  if (!inputs.spanInches) return std::string("span is missing");
  const SectionReading reading = readSection(inputs);
  if (!reading.error.empty()) return reading.error;
  // Total inches are split into feet and inches: 74 gives 6 ft 2 in.
  const SpanLength span{*inputs.spanInches / 12, *inputs.spanInches % 12};
  const DesignCase c =
      designCaseAt(inputs.design, static_cast<std::uint64_t>(inputs.caseNumber - 1));
  const CaseConstants k = computeCaseConstants(c);
  const SectionCheck x = checkSection(c, k, reading.section, span);
  const LongestSpan longest = longestSpan(c, k, reading.section);

  const int caseCount = static_cast<int>(inputs.caseCount);
  json header = sheetHeader(c, inputs.caseNumber, caseCount, span, stamp);
  // The value the sheet header keeps under designed is moved to checked, and designed is dropped.
  header["checked"] = header["designed"];
  header.erase("designed");
  json answer = {{"case", inputs.caseNumber}, {"span", span.totalInches()}};
  answer["title"] = "Check of a section - case " + std::to_string(inputs.caseNumber) + " of " +
                    std::to_string(caseCount) + " - span " + header["span"].get<std::string>();
  answer["header"] = std::move(header);
  answer["section"] = sectionJson(reading.section);
  answer["values"] = valuesJson(x);
  answer["verdict"] = verdictName(x.verdict);
  answer["steps"] = check::checkSteps(c, k, reading.section, x, longest);
  answer["longest"] = {{"span", optionalSpan(longest.longest)},
                       {"firstFailing", optionalSpan(longest.firstFailing)},
                       {"rule", verdictName(longest.failingRule)},
                       {"text", check::longestSpanText(longest)}};
  return answer;
}

}  // namespace

WebResponse checkAnswer(const ExplorerInputs& inputs, const SheetStamp& stamp) {
  std::variant<json, std::string> answer = checkJson(inputs, stamp);
  if (const std::string* refusal = std::get_if<std::string>(&answer)) {
    return jsonAnswer(400, {{"error", *refusal}});
  }
  return jsonAnswer(200, std::get<json>(answer));
}

WebResponse checkPdfAnswer(const ExplorerInputs& inputs, const SheetStamp& stamp,
                           ChartPictures& pictures, bool headersOnly) {
  std::variant<json, std::string> answer = checkJson(inputs, stamp);
  if (const std::string* refusal = std::get_if<std::string>(&answer)) {
    return textAnswer(400, *refusal);
  }
  const json& check = std::get<json>(answer);
  // The file name is built from the span's total inches: 74 inches in case 1 gives
  // check-case-1-span-6-2.pdf.
  const int inches = check.at("span").get<int>();
  WebResponse response;
  response.contentType = "application/pdf";
  response.headers.emplace_back(
      "Content-Disposition",
      "attachment; filename=\"check-case-" + std::to_string(inputs.caseNumber) + "-span-" +
          std::to_string(inches / 12) + "-" + std::to_string(inches % 12) + ".pdf\"");
  // A HEAD request stops here, with the content type and file name a full answer carries but
  // nothing drawn.
  if (headersOnly) return response;
  const json& header = check.at("header");
  // The sheet is filled from the JSON just built, so it shows the same values checkAnswer would
  // send.
  CheckSheet sheet;
  sheet.program = header.at("program").get<std::string>();
  sheet.caseText = header.at("case").get<std::string>();
  sheet.values = header.at("values").get<std::string>();
  sheet.span = header.at("span").get<std::string>();
  sheet.checked = header.at("checked").get<std::string>();
  sheet.steps = sheetSteps(check.at("steps"));
  try {
    response.body = pictures.checkSheetPdf(sheet);
  } catch (const std::runtime_error& failure) {
    return textAnswer(503, std::string("the check cannot be drawn: ") + failure.what());
  }
  return response;
}

}  // namespace vortanex::web

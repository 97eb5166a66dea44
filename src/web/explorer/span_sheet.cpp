/*
 * Builds the JSON sheet for one span of a case. It computes the case's constants, traces the
 * design at that span, and turns the trace into steps, the report row as plain numbers, and a
 * failure text. A span outside the range, or one whose inches part lies outside 0 to 11, gets an
 * empty sheet that states only the failure. sheetOf then adds the header and the row labels to
 * this JSON.
 */
#include "web/explorer/span_sheet.h"

#include <string>

#include "design/case_constants.h"
#include "design/span_trace.h"
#include "job/walk.h"
#include "web/explorer/sheet_steps.h"
#include "web/explorer/sheet_values.h"

namespace vortanex::web {
namespace {

using nlohmann::json;
using namespace sheet;

std::string spanText(const SpanLength& span) {
  return std::to_string(span.feet) + " ft " + std::to_string(span.inches) + " in";
}

// The row as plain numbers for the page, with the span given in total inches rather than in feet
// and inches.
json resultJson(const SpanResult& r) {
  return {{"span", r.span.totalInches()},
          {"minimumThickness", r.minimumThickness},
          {"thickness", r.thickness},
          {"mainBar", r.mainBar},
          {"mainSpacing", r.mainSpacing},
          {"middleHalfBars", r.middleHalfBars},
          {"distributionBar", r.distributionBar},
          {"outerQuarterBars", r.outerQuarterBars}};
}

json resultStep(const SpanResult& r) {
  json values = json::array(
      {printed("tmin", r.minimumThickness, 7, 4, "in"), printed("t", r.thickness, 6, 3, "in"),
       bar("main bar", r.mainBar), printed("s", r.mainSpacing, 6, 3, "in"),
       count("middle half", r.middleHalfBars, "bars"), bar("distribution bar", r.distributionBar),
       count("outer quarters", r.outerQuarterBars, "bars")});
  return {{"heading", "Result"},
          {"lines", json::array({line("The span's row of the report", "", std::move(values))})}};
}

json failureStep(const DesignFailure& failure) {
  return {{"heading", "The case stops"},
          {"lines", json::array({line("The case cannot be designed at " + spanText(failure.span) +
                                          ": " + designFailureReason(failure.reason),
                                      "", json::array(), "cannot be designed")})}};
}

}  // namespace

// Rejects a bad span before tracing it: {6, 12} is 84 in, yet it fails the inches check even if
// its total lies in range.
json spanSheetJson(const DesignCase& designCase, int caseNumber, int caseCount, SpanLength span) {
  json sheet = {{"case", caseNumber}, {"span", span.totalInches()}};
  sheet["title"] = "Case " + std::to_string(caseNumber) + " of " + std::to_string(caseCount) +
                   " - span " + spanText(span);
  if (span.totalInches() < firstSpan.totalInches() || span.totalInches() > lastSpan.totalInches() ||
      span.inches < 0 || span.inches > 11) {
    sheet["steps"] = json::array();
    sheet["result"] = nullptr;
    sheet["failure"] = "no such span: the spans run from 3 ft 6 in to 12 ft 0 in";
    return sheet;
  }

  const CaseConstants constants = computeCaseConstants(designCase);
  const SpanTrace trace = traceSpan(designCase, constants, span);

  // The steps follow the trace: case values, bar sizes and one step per attempt, then
  // distribution, result and failure, each only when the trace has it.
  json steps = json::array();
  steps.push_back(caseStep(designCase, constants, trace));
  steps.push_back(barSizeStep(trace));
  for (std::size_t i = 0; i < trace.attempts.size(); ++i) {
    steps.push_back(attemptStep(designCase, constants, trace, i));
  }
  if (trace.distribution) steps.push_back(distributionStep(trace));
  if (trace.result) steps.push_back(resultStep(*trace.result));
  if (trace.failure) steps.push_back(failureStep(*trace.failure));
  sheet["steps"] = std::move(steps);

  sheet["result"] = trace.result ? resultJson(*trace.result) : json(nullptr);
  // failure is always a string and is empty when the span was designed, so calculationSheet's
  // text() reads it the same way in every case.
  if (trace.failure) {
    std::string text = "the case cannot be designed at " + spanText(trace.failure->span) + ": " +
                       designFailureReason(trace.failure->reason);
    // A trace can stop at a span other than the one asked for; the text then says that the steps
    // shown belong to that span.
    if (!(trace.failure->span == span)) {
      text += "; it stops before this span, so the steps shown are those of " +
              spanText(trace.failure->span);
    }
    sheet["failure"] = text;
  } else {
    sheet["failure"] = "";
  }
  return sheet;
}

}  // namespace vortanex::web

/*
 * Answers the explorer's design request. For an accepted job it designs every case in case order
 * and lists each case's label, values, failure text and number of designed spans. For the selected
 * case it adds the report's parameter cells and row cells and the chart frame. The field readings
 * go into "fields" even for refused inputs, which return early with no cases. stopsAtCase records
 * the first case whose design fails, and stays 0 when none fails.
 */
#include "web/explorer/design_answer.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "design/case_design.h"
#include "job/case_order.h"
#include "job/value_questions.h"
#include "job/walk.h"
#include "report/template_lines.h"
#include "web/explorer/case_naming.h"
#include "web/explorer/web_answers.h"

namespace vortanex::web {
namespace {

using nlohmann::json;

json fieldsJson(const ExplorerInputs& inputs) {
  json fields = json::object();
  // inputs.lists is indexed in step with valueQuestions, so each reading is keyed by its
  // question's parameter name.
  for (std::size_t i = 0; i < valueQuestions.size(); ++i) {
    const FieldReading& reading = inputs.lists[i];
    fields[std::string(valueQuestions[i].parameter)] = {
        {"values", reading.values}, {"notes", reading.notes}, {"error", reading.error}};
  }
  fields["continuity"] = {{"error", inputs.continuityError}};
  return fields;
}

json valuesJson(const DesignCase& c) {
  return {{"wheel", c.wheelLoad}, {"cover", c.topCover},    {"paving", c.pavingAllowance},
          {"fs", c.steelStress},  {"fc", c.concreteStress}, {"continuity", c.continuityFactor}};
}

template <std::size_t N>
json cellNames(const std::array<LineCell, N>& cells) {
  json names = json::array();
  for (const LineCell& cell : cells) names.push_back(cell.name);
  return names;
}

// cell.of cuts each cell out of the whole printed line, so the cells are exactly the report's own
// text.
template <std::size_t N>
json cellTexts(const std::array<LineCell, N>& cells, std::string_view line) {
  json texts = json::array();
  for (const LineCell& cell : cells) texts.push_back(cell.of(line));
  return texts;
}

// The frame comes back as JSON null when there are no charts, when the charts report a problem, or
// when caseFrame throws any std::exception.
json frameJson(ChartPictures* charts, const CaseChartInput& input) {
  if (charts == nullptr) return nullptr;
  try {
    if (!charts->problem().empty()) return nullptr;
    const PlotFrame f = charts->caseFrame(input);
    return {{"imageWidth", f.imageWidth},
            {"imageHeight", f.imageHeight},
            {"left", f.left},
            {"top", f.top},
            {"right", f.right},
            {"bottom", f.bottom},
            {"spanLow", f.spanLow},
            {"spanHigh", f.spanHigh},
            {"thicknessLow", f.thicknessLow},
            {"thicknessHigh", f.thicknessHigh}};
  } catch (const std::exception&) {
    return nullptr;  // the page goes without the chart's pointer
  }
}

json selectedJson(const DesignCase& c, const CaseDesign& design, int number, int count,
                  ChartPictures* charts, int chartWidth) {
  // The parameter line is filled from the case's values and the design constants, as the report
  // fills it.
  ParameterLine parameterLine;
  parameterLine.fill(caseValuesOf(c, design.constants));
  json rows = json::array();
  // A single RowLine is refilled for each span's result before its text is cut into cells.
  RowLine rowLine;
  for (const SpanResult& result : design.results) {
    rowLine.fill(result);
    rows.push_back(
        {{"span", result.span.totalInches()}, {"cells", cellTexts(rowCells, rowLine.text())}});
  }
  const CaseChartInput chartInput{c,     design.constants, design.results, design.failure, number,
                                  count, chartWidth};
  return {{"number", number},
          {"parameters",
           {{"names", cellNames(parameterCells)},
            {"cells", cellTexts(parameterCells, parameterLine.text())}}},
          {"columns", cellNames(rowCells)},
          {"rows", std::move(rows)},
          {"failure", design.failure ? designFailureText(c, *design.failure) : std::string()},
          {"chart", frameJson(charts, chartInput)}};
}

}  // namespace

// Fills a row the same way selectedJson does, so a row's cells match the selected case's rows.
std::vector<std::string> reportRowCells(const SpanResult& result) {
  RowLine rowLine;
  rowLine.fill(result);
  std::vector<std::string> cells;
  for (const LineCell& cell : rowCells) cells.emplace_back(cell.of(rowLine.text()));
  return cells;
}

WebResponse designAnswer(const ExplorerInputs& inputs, ChartPictures* charts) {
  json body = {{"fields", fieldsJson(inputs)},  {"error", inputs.error},
               {"caseCount", inputs.caseCount}, {"cases", json::array()},
               {"selected", nullptr},           {"downloads", {{"stopsAtCase", 0}}}};
  if (!inputs.accepted()) {
    // Too many cases gives 413 and any other refusal gives 400; the body still carries the fields
    // and the error so the page can show them.
    return jsonAnswer(inputs.refusal == InputsRefusal::tooManyCases ? 413 : 400, body);
  }

  const int count = static_cast<int>(inputs.caseCount);
  json& cases = body["cases"];
  int stopsAtCase = 0;
  // Every case is designed, even after one that fails. The selected case is filled in when its
  // 1-based number comes up.
  for (int number = 1; number <= count; ++number) {
    const DesignCase c = designCaseAt(inputs.design, static_cast<std::uint64_t>(number - 1));
    const CaseDesign design = designCase(c);
    std::string failure;
    if (design.failure) {
      failure = designFailureText(c, *design.failure);
      // Only the first failing case is kept: if cases 3 and 5 fail, stopsAtCase is 3.
      if (stopsAtCase == 0) stopsAtCase = number;
    }
    cases.push_back({{"number", number},
                     {"label", caseLabel(inputs.design, c)},
                     {"values", valuesJson(c)},
                     {"failure", std::move(failure)},
                     {"designedSpans", design.results.size()}});
    if (number == inputs.caseNumber) {
      body["selected"] = selectedJson(c, design, number, count, charts, inputs.chartWidth);
    }
  }
  body["downloads"]["stopsAtCase"] = stopsAtCase;
  return jsonAnswer(200, body);
}

}  // namespace vortanex::web

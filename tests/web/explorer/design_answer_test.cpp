/*
 * Checks the JSON answer that designAnswer builds from read explorer inputs: its status and type,
 * the list of cases with their labels, span counts and failures, the selected case's parameter and
 * row cells, and its chart frame. Cells are compared with reportRowCells over a direct designCase
 * run and with lines of a stored report file, where expectCellsMakeUpLine requires them in order
 * with only blanks around them. Refused inputs must keep the same answer shape, with no cases and
 * a null selection. FixedCharts returns a fixed frame and records the input it was given, so the
 * chart path can be observed, including when it throws or reports a problem.
 */
#include "web/explorer/design_answer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "design/case_design.h"
#include "design/design_case.h"

namespace vortanex::web {
namespace {

using nlohmann::json;

// Builds a one-request parameter set in which only wheel, cover and fs vary; each of those strings
// may hold several values separated by blanks or commas, and the case count is the product of the
// list lengths.
Parameters job(std::string wheel, std::string cover, std::string fs, std::string caseNumber = "1") {
  return {{"wheel", std::move(wheel)},
          {"cover", std::move(cover)},
          {"paving", "0.03"},
          {"fs", std::move(fs)},
          {"fc", "1.4"},
          {"continuity", "yes"},
          {"case", std::move(caseNumber)}};
}

// Uses EXPECT rather than ASSERT so that a wrong status still prints the body and the JSON is
// still parsed; json::parse throws on a body that is not JSON, which fails the test.
json answerOf(const Parameters& parameters, int expectedStatus, ChartPictures* charts = nullptr) {
  const WebResponse response = designAnswer(readExplorerInputs(parameters), charts);
  EXPECT_EQ(response.status, expectedStatus) << response.body;
  EXPECT_EQ(response.contentType, "application/json");
  return json::parse(response.body);
}

// The report file's lines, without their line ends.
std::vector<std::string> reportLines(const std::string& name) {
  // Opened in binary mode so the CR of each CRLF line end reaches the loop below unchanged; a file
  // that cannot be opened yields an empty list.
  std::ifstream file(std::string(VORTANEX_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(bytes, line)) {
    // Drops the CR so that a line compares with cells that carry no line end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The cells, in order, make up the line: between and around them only blanks.
void expectCellsMakeUpLine(const json& cells, const std::string& line) {
  // at is where the previous cell ended, so each search starts after it and cells must appear in
  // order without overlapping.
  std::size_t at = 0;
  for (const json& cell : cells) {
    const std::string text = cell.get<std::string>();
    const std::size_t found = line.find(text, at);
    ASSERT_NE(found, std::string::npos) << "[" << text << "] in [" << line << "]";
    // The gap before each cell must be blanks only. For example, with line "  16.00  1.400" and
    // cells " 16.00" and "  1.400", the first is found at 1 with gap " ", at becomes 7, and the
    // second is found at 7 with an empty gap.
    EXPECT_EQ(line.substr(at, found - at).find_first_not_of(' '), std::string::npos)
        << "[" << text << "] in [" << line << "]";
    at = found + text.size();
  }
  // Whatever follows the last cell must also be blanks, so a line with an extra value would fail.
  EXPECT_EQ(line.substr(at).find_first_not_of(' '), std::string::npos) << line;
}

TEST(DesignAnswer, CaseAShowsEachCellAsTheReportPrintsIt) {
  const json answer = answerOf(job("16", "2", "24"), 200);
  EXPECT_EQ(answer["error"], "");
  EXPECT_EQ(answer["caseCount"], 1);
  EXPECT_EQ(answer["downloads"]["stopsAtCase"], 0);
  ASSERT_EQ(answer["cases"].size(), 1u);
  const json& only = answer["cases"][0];
  EXPECT_EQ(only["label"], "wheel 16, cover 2, paving 0.03, fs 24, fc 1.4");
  // 103 spans are 42 to 144 inches inclusive (144 - 42 + 1).
  EXPECT_EQ(only["designedSpans"], 103);
  EXPECT_EQ(only["failure"], "");
  EXPECT_EQ(only["values"]["continuity"].get<double>(), continuityFactorYes);
  EXPECT_EQ(only["values"]["paving"].get<double>(), 0.03);

  const json& selected = answer["selected"];
  EXPECT_EQ(selected["number"], 1);
  EXPECT_EQ(selected["failure"], "");
  // No ChartPictures was passed, so there is no chart frame.
  EXPECT_TRUE(selected["chart"].is_null());
  EXPECT_EQ(selected["parameters"]["cells"],
            json({" 16.00", "  1.400", " 24.000", "  9", " 2.000", " 0.030", "0.8"}));
  EXPECT_EQ(selected["parameters"]["names"].size(), 7u);
  EXPECT_EQ(selected["columns"].size(), 6u);
  const json& rows = selected["rows"];
  ASSERT_EQ(rows.size(), 103u);
  EXPECT_EQ(rows[0]["span"], 42);
  EXPECT_EQ(rows[102]["span"], 144);
  EXPECT_EQ(rows[0]["cells"],
            json({" 3- 6", " 6.0650", " 7.000", "# 5 at  9.000", " 3-# 4", " 2-# 4"}));
  // Row i of the answer must match reportRowCells of result i of a direct design of the same
  // values, so rows keep the design's order.
  const std::vector<SpanResult> results =
      designCase(DesignCase{16, 2, 0.03, 24, 1.4, continuityFactorYes}).results;
  for (std::size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(json(reportRowCells(results[i])), rows[i]["cells"]) << i;
  }

  // Against the report file: its parameter lines and its 103 rows, in order.
  std::vector<std::string> parameterLines;
  std::vector<std::string> rowLines;
  for (const std::string& line : reportLines("case_a.rpt")) {
    // Row lines are recognised by the " at " of a bar spacing, parameter lines by the printed
    // wheel load; only the first parameter line is compared below.
    if (line.find(" at ") != std::string::npos) rowLines.push_back(line);
    if (line.find("  16.00 ") != std::string::npos) parameterLines.push_back(line);
  }
  ASSERT_EQ(rowLines.size(), 103u);
  ASSERT_EQ(parameterLines.size(), 3u);
  expectCellsMakeUpLine(selected["parameters"]["cells"], parameterLines[0]);
  for (std::size_t i = 0; i < rowLines.size(); ++i) {
    SCOPED_TRACE(i);
    expectCellsMakeUpLine(rows[i]["cells"], rowLines[i]);
    // The span cell is five characters, for example " 3- 6" for 42 inches; with three blanks it
    // fills the eight columns starting at column 13.
    EXPECT_EQ(rows[i]["cells"][0].get<std::string>() + "   ",
              rowLines[i].substr(13, 8));  // the span column, under "(ft-in)"
  }
}

// 9 ft 2 in is 110 inches, so case 2 designs spans 42 to 109: 68 rows, the last with span 109.
// Labels name only the wheel load because it is the only value that differs between cases.
TEST(DesignAnswer, ACaseThatCannotBeDesignedLeavesTheOtherCasesShown) {
  // Wheel 32 with fs 8 stops at 9 ft 2 in, wheel 48 earlier; wheel 16 and 20 design in full.
  const json answer = answerOf(job("16 32 20 48", "2", "8", "2"), 200);
  EXPECT_EQ(answer["caseCount"], 4);
  // stopsAtCase is 2, the first failing case, although case 4 fails too; it is 0 when every case
  // designs.
  EXPECT_EQ(answer["downloads"]["stopsAtCase"], 2);
  const std::string failure =
      "slab design not possible for wheel load 32, top cover 2, paving allowance 0.03, fs 8, "
      "fc 1.4, at span 9 ft 2 in: main bar spacing below 5 in even with #11 bars";
  const json& cases = answer["cases"];
  ASSERT_EQ(cases.size(), 4u);
  EXPECT_EQ(cases[0]["label"], "wheel 16");
  EXPECT_EQ(cases[1]["label"], "wheel 32");
  EXPECT_EQ(cases[2]["label"], "wheel 20");
  EXPECT_EQ(cases[0]["failure"], "");
  EXPECT_EQ(cases[1]["failure"], failure);
  EXPECT_EQ(cases[2]["failure"], "");
  EXPECT_EQ(cases[0]["designedSpans"], 103);
  EXPECT_EQ(cases[1]["designedSpans"], 110 - 42);
  EXPECT_EQ(cases[2]["designedSpans"], 103);
  EXPECT_LT(cases[3]["designedSpans"], 68);
  EXPECT_NE(cases[3]["failure"], "");

  const json& selected = answer["selected"];
  EXPECT_EQ(selected["number"], 2);
  EXPECT_EQ(selected["failure"], failure);
  EXPECT_EQ(selected["rows"].size(), 68u);
  EXPECT_EQ(selected["rows"].back()["span"], 109);
  EXPECT_EQ(selected["parameters"]["cells"][0], " 32.00");
}

// The last list varies fastest: wheels "16,20" and covers "2 2.5" give 16/2, 16/2.5, 20/2, 20/2.5,
// and case "4" selects the last.
TEST(DesignAnswer, CasesFollowTheConsolesOrderAndNameTheValuesThatDiffer) {
  const json answer = answerOf(job("16,20", "2 2.5", "24", "4"), 200);
  const json& cases = answer["cases"];
  ASSERT_EQ(cases.size(), 4u);
  EXPECT_EQ(cases[0]["label"], "wheel 16, cover 2");
  EXPECT_EQ(cases[1]["label"], "wheel 16, cover 2.5");
  EXPECT_EQ(cases[2]["label"], "wheel 20, cover 2");
  EXPECT_EQ(cases[3]["label"], "wheel 20, cover 2.5");
  EXPECT_EQ(cases[3]["number"], 4);
  // Each case's own values, each under its own name.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i]["values"], json({{"wheel", i < 2 ? 16.0 : 20.0},
                                        {"cover", i % 2 == 0 ? 2.0 : 2.5},
                                        {"paving", 0.03},
                                        {"fs", 24.0},
                                        {"fc", 1.4},
                                        {"continuity", continuityFactorYes}}))
        << i;
  }
  EXPECT_EQ(answer["selected"]["number"], 4);
  EXPECT_EQ(answer["selected"]["parameters"]["cells"][0], " 20.00");
  // Cell 4 is the cover column, as in the Case A cells above.
  EXPECT_EQ(answer["selected"]["parameters"]["cells"][4], " 2.500");
}

// Field refusals give status 400 with an empty top-level error and the words in the field; request
// refusals carry the words in error. 26 x 12 x 11 = 3,432 cases exceeds the limit and gives 413.
TEST(DesignAnswer, RefusedInputsKeepTheShapeWithTheirStatus) {
  struct Refused {
    Parameters parameters;
    int status;
    std::string field;
    std::string fieldError;
    std::string error;
  };
  Parameters unknown = job("16", "2", "24");
  unknown.emplace_back("colour", "red");
  const Refused cases[] = {
      {job("16 -1", "2", "24"), 400, "wheel", "wheel load must not be negative", ""},
      {job("16", "2", "24x"), 400, "fs", "input conversion error: \"24x\"", ""},
      {unknown, 400, "", "", "unknown parameter \"colour\""},
      {job("16", "2", "24", "2"), 400, "", "", "case \"2\" is not a case of the job: give 1 to 1"},
      {job("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26",
           "1 2 3 4 5 6 7 8 9 10 11 12", "1 2 3 4 5 6 7 8 9 10 11"),
       413, "", "", "the job has 3,432 cases; the explorer designs at most 3,125"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.status);
    const json answer = answerOf(c.parameters, c.status);
    EXPECT_EQ(answer["error"], c.error);
    if (!c.field.empty()) {
      EXPECT_EQ(answer["fields"][c.field]["error"], c.fieldError);
    }
    EXPECT_TRUE(answer["selected"].is_null());
    EXPECT_EQ(answer["cases"], json::array());
    EXPECT_EQ(answer["downloads"]["stopsAtCase"], 0);
    // All six fields are present even when the request is refused.
    EXPECT_EQ(answer["fields"].size(), 6u);
  }
  // "16.0001" is cut to its first five characters, "16.00", and accepted with a note, so the
  // answer is 200.
  const json cut = answerOf(job("16.0001", "2", "24"), 200);
  EXPECT_EQ(cut["fields"]["wheel"]["values"], json({16.0}));
  EXPECT_EQ(cut["fields"]["wheel"]["notes"],
            json({"answer \"16.0001\" is read as \"16.00\" (only its first 5 characters count)"}));
}

// Returns the same frame for every input and keeps the last input in seen; throws is set to
// exercise the failure path, and problemText to report that charts cannot be drawn.
class FixedCharts final : public ChartPictures {
 public:
  std::string problemText;
  bool throws = false;
  CaseChartInput seen;
  std::string problem() override { return problemText; }
  PlotFrame caseFrame(const CaseChartInput& input) override {
    seen = input;
    if (throws) throw std::runtime_error("no room for the plot");
    return PlotFrame{640, 480, 60, 20, 620, 440, 42, 144, 7, 12};
  }
  std::string caseSvg(const CaseChartInput&) override { return {}; }
  std::string studySvg(std::span<const StudyLine>, int) override { return {}; }
  std::string sheetsPdf(std::span<const CalculationSheet>) override { return {}; }
  std::string checkSheetPdf(const CheckSheet&) override { return {}; }
};

// Two cases with case 2 selected; wheel 32 with fs 8 fails at 110 inches, so the charts receive 68
// results and a failure.
TEST(DesignAnswer, TheChartFrameComesFromTheChartsWhenTheyCanDraw) {
  FixedCharts charts;
  const json answer = answerOf(job("16 32", "2", "8", "2"), 200, &charts);
  EXPECT_EQ(answer["selected"]["chart"], json({{"imageWidth", 640},
                                               {"imageHeight", 480},
                                               {"left", 60},
                                               {"top", 20},
                                               {"right", 620},
                                               {"bottom", 440},
                                               {"spanLow", 42},
                                               {"spanHigh", 144},
                                               {"thicknessLow", 7},
                                               {"thicknessHigh", 12}}));
  EXPECT_EQ(charts.seen.caseNumber, 2);
  EXPECT_EQ(charts.seen.caseCount, 2);
  EXPECT_EQ(charts.seen.designCase.wheelLoad, 32);
  EXPECT_EQ(charts.seen.results.size(), 68u);
  EXPECT_TRUE(charts.seen.failure.has_value());

  // A throwing caseFrame still yields a 200 answer, only without a chart.
  charts.throws = true;
  EXPECT_TRUE(answerOf(job("16", "2", "24"), 200, &charts)["selected"]["chart"].is_null());
  charts.throws = false;
  // A non-empty problem also leaves the chart null.
  charts.problemText = "no drawing library";
  EXPECT_TRUE(answerOf(job("16", "2", "24"), 200, &charts)["selected"]["chart"].is_null());
}

}  // namespace
}  // namespace vortanex::web

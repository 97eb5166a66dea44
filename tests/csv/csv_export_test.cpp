/*
 * Checks the CSV table that an in-process run writes next to its report, by reading the bytes back
 * from a memory file system. Two helpers do the reading. One splits the text into rows and cells.
 * The other turns a cell into a double and flags any cell that does not parse in full. The tests
 * compare the cells with the sweep's own results to the exact double. They also check column
 * order, case order, a run that ends early, and the error text when the file cannot be created or
 * written.
 */
#include "csv/csv_export.h"

#include <gtest/gtest.h>

#include <charconv>

#include "design/case_design.h"
#include "in_process_run.h"

namespace vortanex {
namespace {

using testing::answers;
using testing::FixedClock;
using testing::fixedInstant;
using testing::MemoryFileSystem;
using testing::runInProcess;
using testing::RunOutcome;

// Splits on line feeds and then on commas, with no quoting, so a cell that held a comma would show
// up as extra columns.
std::vector<std::vector<std::string>> parse(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  // Each pass takes one line, and start moves past its line feed, so text after the last line feed
  // is never turned into a row.
  for (std::size_t end; (end = csv.find('\n', start)) != std::string::npos; start = end + 1) {
    std::vector<std::string> cells;
    const std::string line = csv.substr(start, end - start);
    std::size_t from = 0;
    for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1) {
      cells.push_back(line.substr(from, comma - from));
    }
    // The text after the last comma is the final cell, so a line with k commas gives k + 1 cells.
    cells.push_back(line.substr(from));
    rows.push_back(cells);
  }
  // If start stops short of the end, the table's last line had no line feed. Empty input passes,
  // with no rows.
  EXPECT_EQ(start, csv.size()) << "the table ends with a line feed";
  return rows;
}

double number(const std::string& cell) {
  double value = 0;
  // from_chars reads the shortest round-trip text back to the exact same double, which lets the
  // tests use == rather than a tolerance.
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // Partial parses such as "16x" fail here too, because end must reach the end of the cell.
  EXPECT_TRUE(ec == std::errc{} && end == cell.data() + cell.size()) << cell;
  return value;
}

TEST(CsvExport, OneCaseReadsBackToTheSweepsExactDoubles) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  // A relative CSV path is found under /work, which is where the run resolves it.
  const RunOutcome run = runInProcess(testing::caseAAnswers("report.txt"), files, clock, nullptr,
                                      4096, RunOptions{"designs.csv"});
  ASSERT_EQ(run.status, 0);
  const auto rows = parse(files.find("/work/designs.csv")->bytes);
  // 104 rows are one header plus 103 span rows for the single case.
  ASSERT_EQ(rows.size(), 104u);
  EXPECT_EQ(rows[0].size(), 17u);

  // These are the same inputs the answers give, so designCase recomputes the rows the CSV should
  // hold.
  const DesignCase caseA{16, 2, 0.03, 24, 1.4, continuityFactorYes};
  const std::vector<SpanResult> results = designCase(caseA).results;
  for (std::size_t i = 0; i < results.size(); ++i) {
    // Row i + 1 skips the header and lines up with result i.
    const auto& cells = rows[i + 1];
    const SpanResult& r = results[i];
    ASSERT_EQ(cells.size(), 17u);
    EXPECT_EQ(cells[0], "1");
    EXPECT_EQ(number(cells[1]), 16.0);
    EXPECT_EQ(number(cells[3]), 0.03);
    EXPECT_EQ(number(cells[6]), continuityFactorYes);
    // Column 7 is n, written as an integer: 9 for fc 1.4.
    EXPECT_EQ(cells[7], "9");
    EXPECT_EQ(number(cells[8]), r.span.feet);
    EXPECT_EQ(number(cells[9]), r.span.inches);
    EXPECT_EQ(number(cells[10]), r.minimumThickness);
    EXPECT_EQ(number(cells[11]), r.thickness);
    EXPECT_EQ(number(cells[12]), r.mainBar);
    EXPECT_EQ(number(cells[13]), r.mainSpacing);
    EXPECT_EQ(number(cells[14]), r.middleHalfBars);
    EXPECT_EQ(number(cells[15]), r.distributionBar);
    EXPECT_EQ(number(cells[16]), r.outerQuarterBars);
  }
}

// Case A's first row, each column found by its header name: the five typed values in
// their own columns (16 kips, 2 in, 0.03 kips/ft^2, 24 ksi, 1.4 ksi), then the 3'6" span.
TEST(CsvExport, EachColumnOfTheFirstRowHoldsWhatItsHeaderNames) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run = runInProcess(testing::caseAAnswers("report.txt"), files, clock, nullptr,
                                      4096, RunOptions{"designs.csv"});
  ASSERT_EQ(run.status, 0);
  const auto rows = parse(files.find("/work/designs.csv")->bytes);
  ASSERT_GE(rows.size(), 2u);
  // The continuity factor is the single-precision 0.8 widened to double, not the decimal 0.8.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"case", "1"},
      {"wheel_load_kips", "16"},
      {"top_cover_in", "2"},
      {"paving_kips_per_sqft", "0.03"},
      {"fs_ksi", "24"},
      {"fc_ksi", "1.4"},
      {"continuity_factor", "0.800000011920929"},
      {"n", "9"},
      {"span_feet", "3"},
      {"span_inches", "6"},
      {"minimum_thickness_in", "6.064991690478882"},
      {"thickness_in", "7"},
      {"main_bar", "5"},
      {"main_spacing_in", "9"},
      {"middle_half_bars", "3"},
      {"distribution_bar", "4"},
      {"outer_quarter_bars", "2"},
  };
  ASSERT_EQ(rows[0].size(), expected.size());
  ASSERT_EQ(rows[1].size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rows[0][i], expected[i].first) << "column " << i;
    EXPECT_EQ(rows[1][i], expected[i].second) << expected[i].first;
  }
}

TEST(CsvExport, CasesFollowTheReportOrder) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(answers("report.txt", {"16", "20"}, {"2"}, {".03"}, {"24"}, {"1.4", "1.2"}, "Y"),
                   files, clock, nullptr, 4096, RunOptions{"/work/d.csv"});
  ASSERT_EQ(run.status, 0);
  const auto rows = parse(files.find("/work/d.csv")->bytes);
  // Two wheel loads and two fc values give four cases of 103 rows each.
  ASSERT_EQ(rows.size(), 1u + 4 * 103);
  const std::vector<std::pair<std::string, std::string>> order = {
      {"16", "1.4"}, {"16", "1.2"}, {"20", "1.4"}, {"20", "1.2"}};
  for (std::size_t c = 0; c < order.size(); ++c) {
    for (std::size_t i = 0; i < 103; ++i) {
      const auto& cells = rows[1 + c * 103 + i];
      ASSERT_EQ(cells[0], std::to_string(c + 1));
      ASSERT_EQ(cells[1], order[c].first);
      ASSERT_EQ(cells[5], order[c].second);
    }
  }
}

TEST(CsvExport, ARunCutShortKeepsItsCompleteRows) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(answers("report.txt", {"16", "32"}, {"2"}, {".03"}, {"8"}, {"1.4"}, "Y"), files,
                   clock, nullptr, 4096, RunOptions{"d.csv"});
  // The run ends with status 66 during the second case.
  EXPECT_EQ(run.status, 66);
  const std::string& table = files.find("/work/d.csv")->bytes;
  // Even when the run ends early, the table ends on a whole line.
  EXPECT_EQ(table.back(), '\n');
  const auto rows = parse(table);
  // More than header plus 103 rows means case 1 is complete and some of case 2's rows were kept,
  // and the last row belongs to case 2.
  EXPECT_GT(rows.size(), 1u + 103);
  EXPECT_EQ(rows.back()[0], "2");
}

TEST(CsvExport, FailuresNameTheCsvFile) {
  {
    MemoryFileSystem files;
    FixedClock clock(fixedInstant);
    const RunOutcome run = runInProcess(testing::caseAAnswers("report.txt"), files, clock, nullptr,
                                        4096, RunOptions{"nodir/d.csv"});
    // Refused before the first question: nothing asked, no report created.
    EXPECT_EQ(run.status, 2);
    // The run refuses the missing folder before it writes anything to output.
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errorOutput,
              "vortanex: CSV file /work/nodir/d.csv cannot be created: its folder /work/nodir: "
              "No such file or directory\r\n");
    EXPECT_FALSE(files.find("/work/report.txt"));
  }
  {
    MemoryFileSystem files;
    // Writes to the CSV are counted from 1. Only the second write fails, and only once, so the
    // header lands and the first row is lost.
    files.faults.failWriteFrom = 2;  // the header goes in; the first row does not
    files.faults.failWriteCount = 1;
    files.faults.onlyPath = "/work/d.csv";
    FixedClock clock(fixedInstant);
    const RunOutcome run = runInProcess(testing::caseAAnswers("report.txt"), files, clock, nullptr,
                                        4096, RunOptions{"d.csv"});
    EXPECT_EQ(run.status, 38);
    EXPECT_EQ(run.errorOutput,
              "vortanex: No space left on device\r\n"
              "vortanex: severe (38): error during write, unit 7, file /work/d.csv\r\n");
    // After the failed write, the file holds exactly the header bytes.
    EXPECT_EQ(files.find("/work/d.csv")->bytes, csvHeader);
  }
}

}  // namespace
}  // namespace vortanex

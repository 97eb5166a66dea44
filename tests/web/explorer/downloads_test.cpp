// The downloads against a console run of the same answers, driven in process on the memory
// file system with the same clock readings.
#include "web/explorer/downloads.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "csv/csv_export.h"
#include "in_process_run.h"
#include "job/answer_fields.h"
#include "job/walk.h"
#include "pdf/pdf_report.h"

namespace vortanex::web {
namespace {

using testing::FixedClock;
using testing::MemoryFileSystem;

// A job as the console's answers: each list's values as typed, then the continuity answer.
struct Job {
  // Used by PrintTo for readable failure output and by the instantiation below for test names.
  const char* name;
  // Values are kept as typed so the console receives exactly this text; valueOf reads the same
  // text for the direct calls.
  std::vector<std::string> wheelLoads, covers, pavings, steelStresses, concreteStresses;
  std::string continuity;
  friend void PrintTo(const Job& job, std::ostream* out) { *out << job.name; }
};

const Job jobs[] = {
    {"CaseA", {"16"}, {"2"}, {".03"}, {"24"}, {"1.4"}, "Y"},
    {"ThreeCases", {"16"}, {"2"}, {".03"}, {"20", "24", "28"}, {"1.4"}, "N"},
    // The second case stops at 9 ft 2 in, its third page never begun.
    {"SecondCaseCannotBeDesigned", {"16", "32"}, {"2"}, {".03"}, {"8"}, {"1.4"}, "Y"},
};

// Reads one value as the console would; a fixture that fails to read throws instead of giving the
// two sides different inputs.
double valueOf(const std::string& typed) {
  const std::optional<double> value = readValueField(typed);
  if (!value) throw std::invalid_argument(typed);
  return *value;
}

DesignInputs inputsOf(const Job& job) {
  DesignInputs inputs;
  for (const std::string& v : job.wheelLoads) inputs.wheelLoads.push_back(valueOf(v));
  for (const std::string& v : job.covers) inputs.topCovers.push_back(valueOf(v));
  for (const std::string& v : job.pavings) inputs.pavingAllowances.push_back(valueOf(v));
  for (const std::string& v : job.steelStresses) inputs.steelStresses.push_back(valueOf(v));
  for (const std::string& v : job.concreteStresses) inputs.concreteStresses.push_back(valueOf(v));
  // Any answer other than "Y" becomes the No factor; the fixtures use only "Y" and "N".
  inputs.continuityFactor = job.continuity == "Y" ? continuityFactorYes : continuityFactorNo;
  return inputs;
}

// Different readings, so that a stamp read out of turn shows.
std::vector<CivilTime> clockReadings() {
  // Each side builds its own FixedClock from this same list, so their stamps agree only if both
  // read the clock the same number of times in the same order.
  return {{2009, 3, 5, 9, 4, 7, -28800},
          {2010, 11, 30, 23, 59, 58, 3600},
          {2011, 1, 2, 3, 4, 5, 0},
          {2012, 2, 29, 12, 0, 1, 19800}};
}

// The files of a console run: the report, and the CSV or the PDF when asked for.
struct ConsoleFiles {
  int status = -1;
  std::string report, csv, pdf;
};

// Always asks for a CSV and a PDF only when requested; the report and CSV are read
// unconditionally, the PDF only when it exists.
ConsoleFiles consoleRun(const std::string& input, bool withPdf) {
  MemoryFileSystem files;
  FixedClock clock(clockReadings());
  RunOptions options;
  options.csvPath = "out.csv";
  if (withPdf) options.pdfPath = "out.pdf";
  const testing::RunOutcome run =
      testing::runInProcess(input, files, clock, nullptr, 4096, options);
  ConsoleFiles result;
  result.status = run.status;
  // Output names from the answers and options are found under /work on the memory file system.
  result.report = files.find("/work/job.rpt")->bytes;
  result.csv = files.find("/work/out.csv")->bytes;
  if (auto pdf = files.find("/work/out.pdf")) result.pdf = pdf->bytes;
  return result;
}

std::string answersOf(const Job& job) {
  return testing::answers("job.rpt", job.wheelLoads, job.covers, job.pavings, job.steelStresses,
                          job.concreteStresses, job.continuity);
}

class Downloads : public ::testing::TestWithParam<Job> {};

TEST_P(Downloads, ReportAndCsvAreTheConsoleRunsFiles) {
  const ConsoleFiles console = consoleRun(answersOf(GetParam()), false);
  ASSERT_FALSE(console.report.empty());
  FixedClock clock(clockReadings());
  // A fresh clock with the same readings as the console run, so the report's stamps should come
  // out identical.
  EXPECT_EQ(reportDownload(inputsOf(GetParam()), clock), console.report);
  EXPECT_EQ(csvDownload(inputsOf(GetParam())), console.csv);
}

TEST_P(Downloads, PdfIsTheConsoleRunsPdf) {
  const ConsoleFiles console = consoleRun(answersOf(GetParam()), true);
  ASSERT_FALSE(console.pdf.empty());
  FixedClock clock(clockReadings());
  LinkedPdfDocuments documents;
  const PdfDownload download = pdfDownload(inputsOf(GetParam()), clock, documents);
  EXPECT_EQ(download.failure, "");
  EXPECT_TRUE(download.bytes == console.pdf);  // not printed: megabytes of binary
  // Compared separately so that a mismatch shows two sizes instead of no detail.
  EXPECT_EQ(download.bytes.size(), console.pdf.size());
}

// Each instance is named after its Job, for example
// Downloads/ReportAndCsvAreTheConsoleRunsFiles/CaseA.
INSTANTIATE_TEST_SUITE_P(Jobs, Downloads, ::testing::ValuesIn(jobs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Downloads, ACaseThatCannotBeDesignedAtTheFirstSpanLeavesNoPdf) {
  // Wheel 99 with fs 2 fails at the first span: no PDF, an empty report, and a CSV holding only
  // its header.
  const Job job{"", {"99"}, {"2"}, {".03"}, {"2"}, {"1.4"}, "Y"};
  FixedClock clock(testing::fixedInstant);
  LinkedPdfDocuments documents;
  const PdfDownload download = pdfDownload(inputsOf(job), clock, documents);
  EXPECT_EQ(download.bytes, "");
  EXPECT_EQ(download.failure, "no case was designed, so there is no PDF");
  EXPECT_TRUE(download.noCaseDesigned);
  EXPECT_EQ(reportDownload(inputsOf(job), clock), "");
  EXPECT_EQ(csvDownload(inputsOf(job)), std::string(csvHeader));
}

TEST(Downloads, WithoutTheReportFontThereIsNoPdf) {
  FixedClock clock(testing::fixedInstant);
  // With a font family that cannot be found, the PDF fails with a message naming the cause, and
  // noCaseDesigned stays false to tell this apart from the case above.
  LinkedPdfDocuments documents("No Such Font Family Anywhere");
  const PdfDownload download = pdfDownload(inputsOf(jobs[0]), clock, documents);
  EXPECT_EQ(download.bytes, "");
  EXPECT_NE(download.failure.find("PDF output is not available: "), std::string::npos)
      << download.failure;
  EXPECT_FALSE(download.noCaseDesigned);
}

// The benchmark's answers: 3,125 cases.
TEST(Downloads, TheBenchmarkJobsReportIsTheConsoleRunsWholeReport) {
  // The answer file lists the report name, then for each of the five lists a count line followed
  // by that many values, then the continuity answer; 5 values in each list give 5^5 = 3,125 cases.
  std::ifstream file(VORTANEX_BENCH_ANSWERS_3125);
  std::stringstream text;
  text << file.rdbuf();
  const std::string input = text.str();
  ASSERT_FALSE(input.empty());

  std::istringstream lines(input);
  std::string line;
  std::getline(lines, line);  // the report's name
  DesignInputs inputs;
  for (auto* list : {&inputs.wheelLoads, &inputs.topCovers, &inputs.pavingAllowances,
                     &inputs.steelStresses, &inputs.concreteStresses}) {
    std::getline(lines, line);
    // value() throws if the count line cannot be read, which fails the test rather than reading
    // on.
    const int count = readCountField(line).value();
    for (int i = 0; i < count; ++i) {
      std::getline(lines, line);
      list->push_back(valueOf(line));
    }
  }
  std::getline(lines, line);
  ASSERT_EQ(line, "Y");
  inputs.continuityFactor = continuityFactorYes;
  ASSERT_EQ(designCaseCount(inputs), 3125);

  MemoryFileSystem files;
  FixedClock consoleClock(clockReadings());
  // The console must finish normally before its report can be compared.
  ASSERT_EQ(testing::runInProcess(input, files, consoleClock).status, 0);
  const std::string& console = files.find("/work/bench.rpt")->bytes;
  FixedClock clock(clockReadings());
  const std::string report = reportDownload(inputs, clock);
  EXPECT_TRUE(report == console);
  EXPECT_EQ(report.size(), console.size());
  std::size_t lastPages = 0;
  // Counts the last page of each case; 3,125 occurrences show that every case printed all three of
  // its pages.
  for (std::size_t at = report.find("Page 3 of 3"); at != std::string::npos;
       at = report.find("Page 3 of 3", at + 1)) {
    ++lastPages;
  }
  EXPECT_EQ(lastPages, 3125u);
}

}  // namespace
}  // namespace vortanex::web

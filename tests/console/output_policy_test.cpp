// Where the CSV table and the PDF may go, and what stops them when their name is taken while
// the dialog waits: whole runs on the in-memory file system.
#include "console/output_policy.h"

#include <gtest/gtest.h>

#include <tuple>

#include "console_text.h"
#include "in_process_run.h"

namespace vortanex {
namespace {

using testing::caseAAnswers;
using testing::closingMessage;
using testing::FixedClock;
using testing::fixedInstant;
using testing::MemoryFileSystem;
using testing::runInProcess;
using testing::RunOutcome;

const std::string reportPath = "/work/r.rpt";

RunOptions outputs(std::optional<std::string> csv, std::optional<std::string> pdf) {
  RunOptions options;
  options.csvPath = std::move(csv);
  options.pdfPath = std::move(pdf);
  return options;
}

TEST(OutputFolders, TheRootFolderTakesTheCsvAndThePdf) {
  MemoryFileSystem files;
  files.add("/")->directory = true;
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(caseAAnswers("r.rpt"), files, clock, nullptr, 4096, outputs("/x.csv", "/x.pdf"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, closingMessage);
  ASSERT_TRUE(files.find("/x.csv"));
  EXPECT_EQ(
      std::count(files.find("/x.csv")->bytes.begin(), files.find("/x.csv")->bytes.end(), '\n'),
      1 + 103);
  ASSERT_TRUE(files.find("/x.pdf"));
  EXPECT_EQ(files.find("/x.pdf")->bytes.rfind("%PDF-", 0), 0u);
  EXPECT_TRUE(files.find("/x.pdf")->closed);
  EXPECT_EQ(files.files.size(), 5u) << "the two folders, the report, the CSV and the PDF";
}

// Something of the name of an output is made when the report file is created, that is while
// the dialog waits for its answers.
struct Appearing {
  const char* name;
  RunOptions options;
  std::string path;
  bool folder;
  std::string message;
};

void PrintTo(const Appearing& appearing, std::ostream* out) {
  *out << appearing.name;
}

class AppearsDuringTheDialog : public ::testing::TestWithParam<Appearing> {};

TEST_P(AppearsDuringTheDialog, IsRefusedWithStatusTwoBeforeAnyDesignWork) {
  const Appearing& appearing = GetParam();
  MemoryFileSystem files;
  bool made = false;
  files.beforeCreate = [&] {
    if (!made)
      files.add(appearing.path, appearing.folder ? "" : "theirs")->directory = appearing.folder;
    made = true;
  };
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(caseAAnswers("r.rpt"), files, clock, nullptr, 4096, appearing.options);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errorOutput, appearing.message);
  EXPECT_EQ(clock.calls, 0) << "no case was begun";
  EXPECT_EQ(files.temporaries, 0);
  EXPECT_EQ(files.find(reportPath)->bytes, "");
  EXPECT_EQ(files.find(appearing.path)->bytes, appearing.folder ? "" : "theirs");
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, AppearsDuringTheDialog,
    ::testing::Values(
        Appearing{"CsvFile", outputs("t.csv", std::nullopt), "/work/t.csv", false,
                  "vortanex: CSV file /work/t.csv already exists; it is not replaced\r\n"},
        Appearing{"CsvFileBesideAPdf", outputs("t.csv", "t.pdf"), "/work/t.csv", false,
                  "vortanex: CSV file /work/t.csv already exists; it is not replaced\r\n"},
        Appearing{"PdfFolder", outputs(std::nullopt, "t.pdf"), "/work/t.pdf", true,
                  "vortanex: PDF file /work/t.pdf already exists; it is not replaced\r\n"},
        Appearing{"PdfFolderBesideACsv", outputs("t.csv", "t.pdf"), "/work/t.pdf", true,
                  "vortanex: PDF file /work/t.pdf already exists; it is not replaced\r\n"},
        Appearing{"CsvNameWithControlBytes", outputs("t\x1B]0;x\x07.csv", std::nullopt),
                  "/work/t\x1B]0;x\x07.csv", false,
                  "vortanex: CSV file /work/t\\x1B]0;x\\x07.csv already exists; it is not "
                  "replaced\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutputNames, BlanksArePartOfTheName) {
  MemoryFileSystem files;
  files.add("/work/x.pdf", "theirs");
  files.add("/work/x.csv", "theirs");
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(caseAAnswers("r.rpt"), files, clock, nullptr, 4096, outputs("x.csv ", " x.pdf"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, closingMessage);
  EXPECT_EQ(files.find("/work/x.pdf")->bytes, "theirs");
  EXPECT_EQ(files.find("/work/x.csv")->bytes, "theirs");
  ASSERT_TRUE(files.find("/work/ x.pdf"));
  EXPECT_EQ(files.find("/work/ x.pdf")->bytes.rfind("%PDF-", 0), 0u);
  ASSERT_TRUE(files.find("/work/x.csv "));
  EXPECT_EQ(files.find("/work/x.csv ")->bytes.rfind("case,", 0), 0u);
}

// A name the system refuses (on Windows "CON", "a<b", "a.") is refused with the other
// checks of the CSV and PDF names, before the first question: nothing is written.
TEST(OutputNames, ANameTheSystemRefusesIsRefusedBeforeTheDialog) {
  for (const auto& [csv, pdf, refused] :
       {std::tuple{"con.csv", "r.pdf", "CSV file /work/con.csv"},
        std::tuple{"r.csv", "a<b.pdf", "PDF file /work/a<b.pdf"}}) {
    MemoryFileSystem files;
    files.refusedNames = {"/work/con.csv", "/work/a<b.pdf"};
    FixedClock clock(fixedInstant);
    const RunOutcome run =
        runInProcess(caseAAnswers("r.rpt"), files, clock, nullptr, 4096, outputs(csv, pdf));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errorOutput, std::string("vortanex: ") + refused +
                                   " cannot be created: its path holds a name the system "
                                   "does not allow\r\n");
    EXPECT_TRUE(files.filePaths().empty());
  }
}

// The report's own name through a dot or another path to its folder is the same file: the
// folders are compared as the folders they are, not by paths written out.
TEST(OutputNames, TheReportReachedAnotherWayIsTheSameFile) {
  MemoryFileSystem files;
  files.add("/work/real")->directory = true;
  files.files["/work/link"] = files.find("/work/real");  // one folder, two paths
  struct Alias {
    std::string output;
    std::string report;
    bool same;
  };
  for (const Alias& alias : {Alias{"/work/./r.rpt", "/work/r.rpt", true},
                             Alias{"/work/link/r.rpt", "/work/real/r.rpt", true},
                             Alias{"/work/real/../r.rpt", "/work/r.rpt", true},
                             Alias{"/work/real/r.rpt", "/work/r.rpt", false},
                             Alias{"/work/link/s.rpt", "/work/real/r.rpt", false}}) {
    EXPECT_EQ(sameFile(alias.output, alias.report, files), alias.same) << alias.output;
  }
}

}  // namespace
}  // namespace vortanex

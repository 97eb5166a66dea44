// How the PDF ends: put on the disk before it gets its name, and no file at all when it
// would have no page.
#include <gtest/gtest.h>

#include "console_text.h"
#include "in_process_run.h"

namespace vortanex {
namespace {

using testing::answers;
using testing::caseAAnswers;
using testing::closingMessage;
using testing::FixedClock;
using testing::fixedInstant;
using testing::MemoryFileSystem;
using testing::runInProcess;
using testing::RunOutcome;

// The report's full path, made from the answer "r.rpt" under the working directory /work.
const std::string reportPath = "/work/r.rpt";

// Only the PDF is requested; the relative path resolves against /work.
RunOptions pdfTo(const std::string& path) {
  RunOptions options;
  options.pdfPath = path;
  return options;
}

// files.events logs each sync, close and rename in order. The temporary /work/.vortanex-pdf-tmp1
// must be synced and closed before it is named out.pdf.
TEST(PdfFile, ThePdfIsOnTheDiskBeforeItGetsItsName) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(caseAAnswers("r.rpt"), files, clock, nullptr, 4096, pdfTo("out.pdf"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(files.events,
            (std::vector<std::string>{"sync /work/.vortanex-pdf-tmp1",
                                      "close /work/.vortanex-pdf-tmp1", "name /work/out.pdf"}));
}

// The fault hits only the PDF's temporary, so the report is written normally. Status 38 names the
// final PDF path, no temporary survives, and the event log stops at the failed sync with no close
// and no rename.
TEST(PdfFile, AFailedFlushToTheDiskIsAWriteErrorAndLeavesNoPdf) {
  MemoryFileSystem files;
  files.faults.syncError = EIO;
  files.faults.onlyPath = "/work/.vortanex-pdf-tmp1";
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(caseAAnswers("r.rpt"), files, clock, nullptr, 4096, pdfTo("out.pdf"));
  EXPECT_EQ(run.status, 38);
  EXPECT_EQ(run.errorOutput,
            "vortanex: Input/output error\r\n"
            "vortanex: severe (38): error during write, unit 8, file /work/out.pdf\r\n");
  EXPECT_EQ(files.filePaths(), std::vector<std::string>{reportPath});
  EXPECT_EQ(files.events, std::vector<std::string>{"sync /work/.vortanex-pdf-tmp1"});
}

// Runs whose first case designs no span: the PDF would have no page.
struct NoPage {
  const char* name;
  std::string answers;
  // The expected status is 0 for the all-zero counts and 66 for the first span that cannot be
  // designed.
  int status;
  std::string errorOutput;
};

class WithoutAPage : public ::testing::TestWithParam<NoPage> {};

// Only the report may be left: no PDF and no temporary.
TEST_P(WithoutAPage, NoPdfIsWrittenAndALineSaysSo) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(GetParam().answers, files, clock, nullptr, 4096, pdfTo("out.pdf"));
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.errorOutput, GetParam().errorOutput);
  EXPECT_EQ(files.filePaths(), std::vector<std::string>{reportPath});
}

// In a run without a design failure this note comes before the closing message; after a severe
// diagnostic it comes last.
const std::string noPdfNote = "vortanex: note: no case was designed, so no PDF was written\r\n";

// The first run answers the name, five counts of 0, and Y for continuity. The second fails at span
// 3 ft 6 in, the first span of its only case (wheel load 99 with fs 2), so no case is ever
// designed.
INSTANTIATE_TEST_SUITE_P(
    Runs, WithoutAPage,
    ::testing::Values(NoPage{"CountsOfZero", "r.rpt\n0\n0\n0\n0\n0\nY\n", 0,
                             noPdfNote + closingMessage},
                      NoPage{"FailureAtTheFirstSpan",
                             answers("r.rpt", {"99"}, {"2"}, {".03"}, {"2"}, {"1.4"}, "Y"), 66,
                             "vortanex: severe (66): slab design not possible for wheel load 99, "
                             "top cover 2, paving allowance 0.03, fs 2, fc 1.4, at span 3 ft 6 "
                             "in: main bar spacing below 5 in even with #11 bars\r\n" +
                                 noPdfNote}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortanex

// The PDF follows the rules of every extra output file, and appears under its name only
// when complete.
#include <gtest/gtest.h>

#include "console_text.h"
#include "in_process_run.h"
#include "memory_byte_source.h"
#include "no_console_events.h"
#include "pdf/pdf_report.h"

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

// These are the full paths that the answers "r.rpt" and "out.pdf" resolve to under /work.
const std::string reportPath = "/work/r.rpt";
const std::string pdfPath = "/work/out.pdf";

// A CSV path is given only where a test needs the PDF name compared with it or a CSV requested
// alongside.
RunOptions pdfTo(const std::string& path, std::optional<std::string> csv = std::nullopt) {
  RunOptions options;
  options.pdfPath = path;
  options.csvPath = std::move(csv);
  return options;
}

// A PDF counts as complete when it starts with "%PDF-" and "%%EOF" lies in its last 8 bytes. For
// bytes shorter than 8, the start position wraps past the end, find returns npos, and the check is
// false.
bool isCompletePdf(const std::string& bytes) {
  return bytes.rfind("%PDF-", 0) == 0 && bytes.find("%%EOF", bytes.size() - 8) != std::string::npos;
}

struct Refusal {
  const char* name;
  std::string pdf;
  std::optional<std::string> csv;
  std::string existing;  // a file there before the run, or ""
  std::string output;    // what the console shows before the refusal
  std::string message;
  // When set, the existing path is created as a folder. Because filePaths lists only files, the
  // expected list then leaves it out.
  bool existingIsFolder = false;
};

class Refused : public ::testing::TestWithParam<Refusal> {};

// Every refusal ends with status 2 and exactly the one-line message, and creates nothing new. A
// file that was there before keeps its "kept" bytes.
TEST_P(Refused, StatusTwoOneLineAndNothingCreated) {
  MemoryFileSystem files;
  if (!GetParam().existing.empty()) {
    // add returns the new entry, so its directory flag is set in place.
    files.add(GetParam().existing, "kept")->directory = GetParam().existingIsFolder;
  }
  FixedClock clock(fixedInstant);
  const RunOutcome run = runInProcess(caseAAnswers("r.rpt"), files, clock, nullptr, 4096,
                                      pdfTo(GetParam().pdf, GetParam().csv));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, GetParam().output);
  EXPECT_EQ(run.errorOutput, GetParam().message);
  std::vector<std::string> expected;
  if (!GetParam().existing.empty() && !GetParam().existingIsFolder) {
    expected.push_back(GetParam().existing);
  }
  EXPECT_EQ(files.filePaths(), expected);
  if (!GetParam().existing.empty()) {
    EXPECT_EQ(files.find(GetParam().existing)->bytes, "kept");
  }
}

// Only IsTheReport shows the name prompt first, because that clash is found only after the
// report's name has been read. The other paths are refused before any prompt. A folder named
// /work/work counts as an existing PDF, and a path ending in a slash is refused as naming a
// folder.
INSTANTIATE_TEST_SUITE_P(
    PdfPaths, Refused,
    ::testing::Values(
        Refusal{"Exists", "out.pdf", std::nullopt, pdfPath, "",
                "vortanex: PDF file /work/out.pdf already exists; it is not replaced\r\n"},
        Refusal{"FolderMissing", "nodir/out.pdf", std::nullopt, "", "",
                "vortanex: PDF file /work/nodir/out.pdf cannot be created: its folder "
                "/work/nodir: No such file or directory\r\n"},
        Refusal{"IsTheReport", "r.rpt", std::nullopt, "", testing::namePrompt,
                "vortanex: PDF file /work/r.rpt is the report file itself; it is not written\r\n"},
        Refusal{"AFolderOfThatName", "work", std::nullopt, "/work/work", "",
                "vortanex: PDF file /work/work already exists; it is not replaced\r\n", true},
        Refusal{"EndsInASlash", "out/", std::nullopt, "", "",
                "vortanex: PDF file /work/out/ cannot be created: it names a folder\r\n"},
        Refusal{"AllBlanks", "   ", std::nullopt, "", "",
                "vortanex: PDF file name is all blanks\r\n"},
        Refusal{"IsTheCsvTable", "t.csv", "t.csv", "", "",
                "vortanex: PDF file /work/t.csv is the CSV file as well; it is not written\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Exactly the PDF and the report remain, with no temporary. The PDF is complete and closed.
TEST(PdfFile, ANormalRunLeavesTheReportAndTheCompletePdfOnly) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(caseAAnswers("r.rpt"), files, clock, nullptr, 4096, pdfTo("out.pdf"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, closingMessage);
  EXPECT_EQ(files.filePaths(), (std::vector<std::string>{pdfPath, reportPath}));
  EXPECT_TRUE(isCompletePdf(files.find(pdfPath)->bytes));
  EXPECT_TRUE(files.find(pdfPath)->closed);
}

// Wheel loads 16 and 32 with fs 8 make the second case fail with status 66. The first case was
// designed, so the PDF still ends complete and no no-PDF note is added.
TEST(PdfFile, ARunEndedByAFailureStillFinishesThePdf) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(answers("r.rpt", {"16", "32"}, {"2"}, {".03"}, {"8"}, {"1.4"}, "Y"), files,
                   clock, nullptr, 4096, pdfTo("out.pdf"));
  EXPECT_EQ(run.status, 66);
  EXPECT_EQ(run.errorOutput.find("vortanex: severe (66)"), 0u);
  // A single newline, at the very end, means standard error holds one line.
  EXPECT_EQ(run.errorOutput.find('\n'), run.errorOutput.size() - 1);  // one line
  EXPECT_EQ(files.filePaths(), (std::vector<std::string>{pdfPath, reportPath}));
  EXPECT_TRUE(isCompletePdf(files.find(pdfPath)->bytes));
}

// A scheduled SIGINT ends the run with status 130, yet the PDF is still finished under its name.
TEST(PdfFile, AConsoleEventStillFinishesThePdf) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  testing::ScheduledConsoleEvent controlC(SIGINT, 50);
  const RunOutcome run =
      runInProcess(caseAAnswers("r.rpt"), files, clock, &controlC, 4096, pdfTo("out.pdf"));
  EXPECT_EQ(run.status, 130);
  ASSERT_TRUE(files.find(pdfPath));
  EXPECT_TRUE(isCompletePdf(files.find(pdfPath)->bytes));
}

// The event has said its line; a PDF that then cannot be named is not silently absent.
TEST(PdfFile, APdfThatCannotBeNamedAfterAConsoleEventIsReportedAfterTheEventsLine) {
  MemoryFileSystem files;
  files.beforeCreate = [&] {  // as the PDF's file is begun, after the report's
    if (files.temporaries == 1 && !files.find(pdfPath)) files.add(pdfPath, "theirs");
  };
  FixedClock clock(fixedInstant);
  testing::ScheduledConsoleEvent controlC(SIGINT, 50);
  const RunOutcome run =
      runInProcess(caseAAnswers("r.rpt"), files, clock, &controlC, 4096, pdfTo("out.pdf"));
  // The control-C line comes first, then the system's "File exists" text and the severe (10) line
  // naming the PDF. The intruding file keeps "theirs".
  EXPECT_EQ(run.status, 130);
  EXPECT_EQ(run.errorOutput,
            "vortanex: error (200): program aborting due to control-C event\r\n"
            "vortanex: File exists\r\n"
            "vortanex: severe (10): cannot overwrite existing file, unit 8, file " +
                pdfPath + "\r\n");
  EXPECT_EQ(files.find(pdfPath)->bytes, "theirs");
  EXPECT_EQ(files.filePaths(), (std::vector<std::string>{pdfPath, reportPath}));
}

// The write fault is limited to the PDF's temporary and fails with ENOSPC. Status 38 names the
// final path, the temporary is removed, and the report is still complete and closed.
TEST(PdfFile, ARefusedPdfWriteNamesThePdfAndLeavesTheReportWhole) {
  MemoryFileSystem files;
  files.faults = testing::FaultPlan::failingWrites(1, 0, ENOSPC);
  files.faults.onlyPath = "/work/.vortanex-pdf-tmp1";
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(caseAAnswers("r.rpt"), files, clock, nullptr, 4096, pdfTo("out.pdf"));
  EXPECT_EQ(run.status, 38);
  EXPECT_EQ(run.errorOutput,
            "vortanex: No space left on device\r\n"
            "vortanex: severe (38): error during write, unit 8, file /work/out.pdf\r\n");
  EXPECT_EQ(files.filePaths(), std::vector<std::string>{reportPath});
  const std::string& report = files.find(reportPath)->bytes;
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");  // whole records and the final LF
  EXPECT_TRUE(files.find(reportPath)->closed);
}

// The PDF file appears at the first creation, which is the report's. The run checks the PDF name
// again, refuses with status 2, and stops before writing any record. The report exists but is
// empty, and no CSV file is made even though t.csv was asked for.
TEST(PdfFile, AFileThatAppearedDuringTheDialogIsRefusedBeforeAnyOtherFileIsMade) {
  MemoryFileSystem files;
  bool appeared = false;
  files.beforeCreate = [&] {  // as the report file is created
    if (!appeared) files.add(pdfPath, "theirs");
    appeared = true;
  };
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(caseAAnswers("r.rpt"), files, clock, nullptr, 4096, pdfTo("out.pdf", "t.csv"));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errorOutput,
            "vortanex: PDF file /work/out.pdf already exists; it is not replaced\r\n");
  EXPECT_EQ(files.find(pdfPath)->bytes, "theirs");
  EXPECT_EQ(files.filePaths(), (std::vector<std::string>{pdfPath, reportPath}));
  EXPECT_EQ(files.find(reportPath)->bytes, "");
}

// Runs case A with a PDF made by `documents`.
RunOutcome runWithDocuments(MemoryFileSystem& files, PdfDocuments& documents) {
  // The environment is built by hand because only RunEnvironment accepts a PdfDocuments.
  FixedClock clock(fixedInstant);
  testing::MemoryByteSource bytes(caseAAnswers("r.rpt"));
  LineSource input(bytes);
  testing::StringOutput output;
  testing::StringOutput errorOutput;
  testing::NoConsoleEvents events;
  RunEnvironment environment{input, output, errorOutput, files, clock, events, &documents};
  RunOutcome outcome;
  outcome.status = runProgram(environment, pdfTo("out.pdf"));
  outcome.output = output.bytes;
  outcome.errorOutput = errorOutput.bytes;
  return outcome;
}

// The font family cannot be found, so the run is refused before any prompt is shown. The status is
// 2 and no file at all is made, not even the report.
TEST(PdfFile, AMissingReportFontIsRefusedBeforeTheFirstQuestion) {
  MemoryFileSystem files;
  LinkedPdfDocuments documents("No Such Family Anywhere");
  const RunOutcome run = runWithDocuments(files, documents);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errorOutput,
            "vortanex: PDF output is not available: fontconfig finds no font of the family "
            "\"No Such Family Anywhere\"\r\n");
  EXPECT_EQ(files.filePaths(), std::vector<std::string>{});
}

// Documents whose making fails after the temporary file exists.
class FailingDocuments final : public PdfDocuments {
 public:
  explicit FailingDocuments(bool outOfMemory) : outOfMemory_(outOfMemory) {}
  // The problem text stays empty until make has been called. The early check therefore passes, and
  // "it broke" is available once make has failed.
  std::string problem() override { return made_ ? "it broke" : ""; }
  std::unique_ptr<PdfDocument> make(PdfByteWriter, std::string, CivilTime, int) override {
    made_ = true;
    // bad_alloc leads to status 71. A null document leads to status 30, with the problem text
    // appended to the open-failure line.
    if (outOfMemory_) throw std::bad_alloc();
    return nullptr;
  }

 private:
  bool outOfMemory_;
  bool made_ = false;
};

// In both cases the temporary made before make is removed, so only the report remains.
TEST(PdfFile, ADocumentThatCannotBeMadeLeavesNoTemporaryFile) {
  for (const bool outOfMemory : {false, true}) {
    MemoryFileSystem files;
    FailingDocuments documents(outOfMemory);
    const RunOutcome run = runWithDocuments(files, documents);
    EXPECT_EQ(run.status, outOfMemory ? 71 : 30);
    EXPECT_EQ(run.errorOutput,
              outOfMemory ? "vortanex: severe (71): out of memory\r\n"
                          : "vortanex: severe (30): open failure, unit 8, file /work/out.pdf: it "
                            "broke\r\n");
    EXPECT_EQ(files.filePaths(), std::vector<std::string>{reportPath});
  }
}

// A document that takes everything and whose finishing runs out of memory.
class DocumentOutOfMemoryAtTheEnd final : public PdfDocument {
 public:
  void record(std::string_view) override {}
  void beginCase(const DesignCase&, const CaseConstants&) override {}
  void addRow(const SpanResult&) override {}
  void endCase() override {}
  // finish throws instead of returning an error code, so the run must recover from an exception
  // raised at the very end.
  int finish() override { throw std::bad_alloc(); }
  const std::string& failureText() const override { return none_; }

 private:
  std::string none_;
};

class DocumentsOutOfMemoryAtTheEnd final : public PdfDocuments {
 public:
  std::string problem() override { return {}; }
  std::unique_ptr<PdfDocument> make(PdfByteWriter, std::string, CivilTime, int) override {
    return std::make_unique<DocumentOutOfMemoryAtTheEnd>();
  }
};

// Despite the exception, the report is closed with whole records, the temporary is gone, and the
// out-of-memory line appears only once.
TEST(PdfFile, MemoryRunningOutAtTheEndStillClosesEveryFileAndSaysSoOnce) {
  MemoryFileSystem files;
  DocumentsOutOfMemoryAtTheEnd documents;
  const RunOutcome run = runWithDocuments(files, documents);
  EXPECT_EQ(run.status, 71);
  EXPECT_EQ(run.errorOutput, "vortanex: severe (71): out of memory\r\n");
  EXPECT_EQ(files.filePaths(), std::vector<std::string>{reportPath});  // no temporary left
  const std::string& report = files.find(reportPath)->bytes;
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");  // whole records, the final LF
  EXPECT_TRUE(files.find(reportPath)->closed);
}

// A clock that lets a file of the PDF's name appear while the run designs.
class ClockThatMakesAFile final : public Clock {
 public:
  ClockThatMakesAFile(MemoryFileSystem& files) : files_(files) {}
  // The PDF file appears on the second reading of the clock. The expected status 10 rather than 2
  // shows that the run has passed its early name check by then.
  CivilTime now() override {
    if (++readings_ == 2) files_.add(pdfPath, "theirs");
    return testing::fixedInstant;
  }

 private:
  MemoryFileSystem& files_;
  int readings_ = 0;
};

// The PDF is finished but cannot take its name, so the status is 10. The intruder's bytes are left
// as they were.
TEST(PdfFile, AFileThatAppearedMeanwhileIsNotReplaced) {
  MemoryFileSystem files;
  ClockThatMakesAFile clock(files);
  const RunOutcome run =
      runInProcess(caseAAnswers("r.rpt"), files, clock, nullptr, 4096, pdfTo("out.pdf"));
  EXPECT_EQ(run.status, 10);
  EXPECT_EQ(run.errorOutput,
            std::string("vortanex: File exists\r\n") +
                "vortanex: severe (10): cannot overwrite existing file, unit 8, file "
                "/work/out.pdf\r\n");
  EXPECT_EQ(files.find(pdfPath)->bytes, "theirs");
  EXPECT_EQ(files.filePaths(), (std::vector<std::string>{pdfPath, reportPath}));
}

// A clock whose steady reading advances by `step` milliseconds at every look.
class RunningClock final : public Clock {
 public:
  explicit RunningClock(long long step) : step_(step) {}
  CivilTime now() override { return testing::fixedInstant; }
  // Each look returns the running total: with a step of 700 the readings are 700, 1400, 2100 and
  // so on, while now() stays fixed.
  long long steadyMilliseconds() override { return elapsed_ += step_; }

 private:
  long long step_;
  long long elapsed_ = 0;
};

// The counts give 2 wheel loads × 1 cover × 1 paving × 1 fs × 2 fc = 4 cases, hence "of 4".
RunOutcome runWithStandardError(bool terminal, long long step,
                                const std::string& lastWheelLoad = "20",
                                const std::string& steelStress = "24") {
  MemoryFileSystem files;
  RunningClock clock(step);
  testing::MemoryByteSource bytes(
      answers("r.rpt", {"16", lastWheelLoad}, {"2"}, {".03"}, {steelStress}, {"1.2", "1.4"}, "Y"));
  LineSource input(bytes);
  testing::StringOutput output;
  testing::StringOutput errorOutput;
  // Progress may be written only when standard error is flagged as a terminal.
  errorOutput.isTerminal = terminal;
  testing::NoConsoleEvents events;
  LinkedPdfDocuments pdfDocuments;
  RunEnvironment environment{input, output, errorOutput, files, clock, events, &pdfDocuments};
  RunOutcome outcome;
  outcome.status = runProgram(environment, pdfTo("out.pdf"));
  outcome.errorOutput = errorOutput.bytes;
  return outcome;
}

// Progress starts at case 2, and each update begins with \r so that it overwrites the last one.
// Before the closing message the line is cleared with \r, 32 blanks and \r.
TEST(PdfProgress, ALongPdfShowsItsCaseOnATerminalAndErasesItBeforeTheClosingMessage) {
  const RunOutcome run = runWithStandardError(true, 700);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, "\rcase 2 of 4\rcase 3 of 4\rcase 4 of 4\r" + std::string(32, ' ') +
                                 "\r" + closingMessage);
}

TEST(PdfProgress, AFailureErasesTheLineBeforeItsDiagnostic) {
  // The third case (wheel load 32 with fs 8) cannot be designed.
  const RunOutcome run = runWithStandardError(true, 700, "32", "8");
  EXPECT_EQ(run.status, 66);
  const std::string erase = "\r" + std::string(32, ' ') + "\r";
  EXPECT_EQ(run.errorOutput.find("\rcase 2 of 4"), 0u) << run.errorOutput;
  const std::size_t diagnostic = run.errorOutput.find("vortanex: severe (66)");
  ASSERT_NE(diagnostic, std::string::npos);
  // The clearing sequence must directly precede the diagnostic, so the diagnostic starts on a
  // clean line.
  EXPECT_EQ(run.errorOutput.substr(diagnostic - erase.size(), erase.size()), erase);
}

TEST(PdfProgress, NothingWhenStandardErrorIsNotATerminalOrThePdfIsQuick) {
  // On a non-terminal nothing is shown. With a step of 1 ms the clock barely advances, so even a
  // terminal shows only the closing message.
  EXPECT_EQ(runWithStandardError(false, 700).errorOutput, closingMessage);
  EXPECT_EQ(runWithStandardError(true, 1).errorOutput, closingMessage);
}

}  // namespace
}  // namespace vortanex

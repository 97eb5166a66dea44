// The PDF of a real run, read back with the system's PDF tools: complete after a normal end
// and after control-C, absent after a kill, refused when its file exists.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "console_text.h"
#include "pdf_tools.h"
#include "process_runner.h"

namespace vortanex {
namespace {

using testing::fileExists;
using testing::otherFiles;
using testing::pageCount;
using testing::ProcessResult;
using testing::readFile;
using testing::RunningVortanex;
using testing::runTool;
using testing::runVortanex;
using testing::ScratchDirectory;
using testing::writeFile;

const std::string caseA = "r.rpt\n1\n16\n1\n2\n1\n.03\n1\n24\n1\n1.4\nY\n";
using testing::largestJob;

// One case gives four PDF pages; pdfinfo's page size line confirms US letter, 612 by 792 points.
TEST(PdfRun, OneCaseGivesFourLetterPagesBesideTheReport) {
  ScratchDirectory dir;
  const ProcessResult result = runVortanex({caseA, {"--pdf", "r.pdf"}, dir.path()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errorOutput, testing::closingMessage);
  EXPECT_EQ(pageCount(dir.file("r.pdf")), 4);
  const std::string info = runTool("pdfinfo '" + dir.file("r.pdf") + "'").output;
  EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
  // Only the report and the PDF remain in the folder, so no temporary file of the PDF is left
  // beside them.
  EXPECT_EQ(otherFiles(dir.path(), {"r.rpt", "r.pdf"}), std::vector<std::string>{});
  struct stat status {};
  ASSERT_EQ(::stat(dir.file("r.pdf").c_str(), &status), 0);
  // A group-readable mode shows the PDF was not left with an owner-only mode.
  EXPECT_NE(status.st_mode & S_IRGRP, 0u) << "made like any new file, not private";
}

// A file already named r.pdf makes the run stop with status 2, leave that file's contents alone
// and create no report.
TEST(PdfRun, AnExistingFileIsRefusedBeforeAnyQuestion) {
  ScratchDirectory dir;
  writeFile(dir.file("r.pdf"), "theirs");
  const ProcessResult result = runVortanex({caseA, {"--pdf=r.pdf"}, dir.path()});
  EXPECT_EQ(result.status, 2);
  // Empty standard output means no question was printed before the refusal.
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errorOutput,
            "vortanex: PDF file " + dir.file("r.pdf") + " already exists; it is not replaced\r\n");
  EXPECT_EQ(readFile(dir.file("r.pdf")), "theirs");
  // No report file exists, so the refusal came before the first answer was read.
  EXPECT_FALSE(fileExists(dir.file("r.rpt")));
}

// A copy of the binary alone in the scratch folder has no PDF module beside it, so --pdf is
// refused while a plain run still works.
TEST(PdfRun, WithoutItsModuleThePdfIsRefusedBeforeAnyQuestionAndTheRestRuns) {
  ScratchDirectory dir;
  const std::string lonely = dir.file("vortanex");  // no PDF module beside this copy
  std::filesystem::copy_file(testing::vortanexBinary(), lonely);
  testing::ProcessOptions options(caseA, {"--pdf", "r.pdf"}, dir.path());
  options.binary = lonely;
  const ProcessResult refused = runVortanex(options);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.output, "");
  // rfind at position 0 is a prefix test: the message must begin with this text, and the reason
  // after it is not checked.
  EXPECT_EQ(refused.errorOutput.rfind("vortanex: PDF output is not available: ", 0), 0u)
      << refused.errorOutput;
  // The refusal is exactly one line of error output.
  EXPECT_EQ(std::count(refused.errorOutput.begin(), refused.errorOutput.end(), '\n'), 1);
  EXPECT_FALSE(fileExists(dir.file("r.rpt")));

  // With the arguments cleared, the same copy runs without --pdf and must still write its report.
  options.arguments = {};
  const ProcessResult plain = runVortanex(options);
  EXPECT_EQ(plain.status, 0);
  EXPECT_TRUE(fileExists(dir.file("r.rpt")));
}

// Without /proc (covered here by an empty file system in a mount namespace of the run's own)
// the program cannot tell its own folder: it looks where it is installed, and a refusal says
// where it looked and why nothing loaded.
TEST(PdfRun, WithoutProcTheModuleIsSoughtWhereItIsInstalled) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' runtime needs /proc to run the program at all";
#endif
  const std::string coverProc = "mount -t tmpfs none /proc";
  // Probes whether a user and mount namespace with an empty /proc can be made here; when it
  // cannot, the test is skipped rather than failed.
  if (std::system(("unshare -rm sh -c '" + coverProc + "' >/dev/null 2>&1").c_str()) != 0) {
    GTEST_SKIP() << "no mount namespace of its own for a run here";
  }
  ScratchDirectory dir;
  const std::string wrapper = dir.file("without-proc");
  // The wrapper runs the real binary, passed as $0, inside a fresh namespace whose /proc is an
  // empty tmpfs, and hands on every argument.
  writeFile(wrapper, "#!/bin/sh\nexec unshare -rm sh -c '" + coverProc +
                         " && exec \"$0\" \"$@\"' " + testing::vortanexBinary() + " \"$@\"\n");
  ::chmod(wrapper.c_str(), 0755);
  testing::ProcessOptions options(caseA, {"--pdf", "r.pdf"}, dir.path());
  options.binary = wrapper;
  const ProcessResult result = runVortanex(options);
  const std::string installed = VORTANEX_PDF_MODULE_INSTALLED;
  // When the module exists at the compiled-in install path, the run must succeed and the test ends
  // here; otherwise the refusal text is checked.
  if (fileExists(installed)) {
    EXPECT_EQ(result.status, 0) << result.errorOutput;
    EXPECT_TRUE(fileExists(dir.file("r.pdf")));
    return;
  }
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errorOutput,
            "vortanex: PDF output is not available: the program's own folder is unknown "
            "(/proc/self/exe: No such file or directory); " +
                installed + ": cannot open shared object file: No such file or directory\r\n");
  EXPECT_FALSE(fileExists(dir.file("r.rpt")));
}

// A dangling link counts as an existing file for both --pdf and --csv, so each option is refused.
TEST(PdfRun, ALinkThatLeadsNowhereTakesItsNameBeforeAnyQuestion) {
  ScratchDirectory dir;
  std::filesystem::create_symlink("nowhere", dir.file("dangling"));
  for (const std::string option : {"--pdf", "--csv"}) {
    const ProcessResult result = runVortanex({caseA, {option, "dangling"}, dir.path()});
    EXPECT_EQ(result.status, 2) << option;
    EXPECT_EQ(result.output, "") << option;
    EXPECT_NE(result.errorOutput.find(" already exists; it is not replaced\r\n"), std::string::npos)
        << result.errorOutput;
    EXPECT_FALSE(fileExists(dir.file("r.rpt")));
    // Nothing is created at the link's target through the link.
    EXPECT_FALSE(fileExists(dir.file("nowhere")));
  }
}

// Starts the largest job with a PDF and waits until its report has grown past `bytes`.
std::unique_ptr<RunningVortanex> startLargestJob(const ScratchDirectory& dir, off_t bytes) {
  auto program =
      std::make_unique<RunningVortanex>(dir.path(), std::vector<std::string>{"--pdf", "big.pdf"});
  program->type(largestJob);
  struct stat status {};
  // Polls once a millisecond, up to 60000 times or about a minute, and returns even if the report
  // never passes `bytes`.
  for (int i = 0; i < 60000; ++i) {
    if (::stat(dir.file("big.rpt").c_str(), &status) == 0 && status.st_size > bytes) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return program;
}

TEST(PdfRun, ControlCLeavesAValidPdfOfWhatWasWritten) {
  ScratchDirectory dir;
  auto program = startLargestJob(dir, 200000);
  program->signal(SIGINT);
  const ProcessResult result = program->wait();
  const int pages = pageCount(dir.file("big.pdf"));
  // The signal may come after the job has ended; a whole PDF then has four pages for each of the
  // largest job's 3125 cases.
  if (result.status == 0) {
    // A fast machine may finish first: then the PDF is whole.
    EXPECT_EQ(pages, 4 * 3125);
    return;
  }
  // 130 is 128 plus SIGINT's number 2.
  EXPECT_EQ(result.status, 130);
  EXPECT_EQ(result.errorOutput,
            "vortanex: error (200): program aborting due to control-C event\r\n");
  // At least the pages of the records written so far, and fewer than the whole job's.
  const std::string report = readFile(dir.file("big.rpt"));
  // Each form feed in the report starts a new report page, so the count of form feeds gives the
  // report pages written so far.
  const long newPages = std::count(report.begin(), report.end(), '\f');
  EXPECT_GE(pages, newPages + 1);
  EXPECT_LT(pages, 4 * 3125);
  // Nothing is left beside the report and the PDF, such as a temporary PDF file.
  EXPECT_EQ(otherFiles(dir.path(), {"big.rpt", "big.pdf"}), std::vector<std::string>{});
}

TEST(PdfRun, AKilledRunLeavesNoPdf) {
  ScratchDirectory dir;
  auto program = startLargestJob(dir, 200000);
  program->signal(SIGKILL);
  const ProcessResult result = program->wait();
  // Checks that the run really died by SIGKILL and did not finish first; a PDF killed before
  // completion never gets its name.
  EXPECT_EQ(result.signal, SIGKILL);
  EXPECT_FALSE(fileExists(dir.file("big.pdf")));
}

}  // namespace
}  // namespace vortanex

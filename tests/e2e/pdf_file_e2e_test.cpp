// The PDF's file on a real disk: made without a name, so that a killed run leaves nothing;
// named only when complete, never replacing a file that appeared meanwhile, in the folder it
// was begun in even when that folder moves; the same on file systems without hard links,
// without files that have no name or without a rename that does not replace (stood for by a
// preloaded library).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <thread>

#include "console_text.h"
#include "process_runner.h"
#include "report_pipe.h"

namespace vortanex {
namespace {

using testing::fileExists;
using testing::isCompletePdf;
using testing::otherFiles;
using testing::ProcessResult;
using testing::readFile;
using testing::ReportPipe;
using testing::RunningVortanex;
using testing::runVortanex;
using testing::ScratchDirectory;

const std::string caseA = "r.rpt\n" + testing::caseAValues;
// Twenty cases into an existing report file: more report than a pipe holds.
using testing::largestJob;
const std::string twentyCases =
    "r.rpt\nY\n5\n12\n14\n16\n18\n20\n4\n2\n2.25\n2.5\n2.75\n1\n.03\n1\n24\n1\n1.4\nY\n";

// True when the file system of `folder` makes files without a name: where it does not, the
// PDF has a hidden name while it is made, which a killed run leaves behind.
bool makesUnnamedFiles(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Sets an environment variable for the runs the test starts, and puts it back after.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A file system that refuses hard links ("links"), files without a name ("unnamed"), a
// rename that must not replace ("norename") or several of them,
// for the runs started while it lives; the refusals are logged into `log`.
class RefusingFileSystem {
 public:
  RefusingFileSystem(const std::string& refused, const std::string& log) {
    if (refused.empty()) return;
    variables_.emplace_back("VORTANEX_REFUSE", refused);
    variables_.emplace_back("VORTANEX_REFUSE_LOG", log);
    variables_.emplace_back("LD_PRELOAD", VORTANEX_REFUSING_FILE_SYSTEM);
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer's runtime wants to be loaded first; the library it then follows
    // replaces no function that the runtime watches.
    const char* options = std::getenv("ASAN_OPTIONS");
    variables_.emplace_back("ASAN_OPTIONS",
                            std::string(options ? options : "") + ":verify_asan_link_order=0");
#endif
  }

 private:
  std::deque<ScopedVariable> variables_;  // never moved: each puts its value back once
};

struct Kind {
  const char* name;
  std::string refused;  // "" for the disk as it is
};

class OnFileSystem : public ::testing::TestWithParam<Kind> {};

// Each refusal asked for took place: the run met the file system it was meant to meet.
void expectRefusals(const std::string& refused, const std::string& log) {
  const std::string refusals = fileExists(log) ? readFile(log) : "";
  for (const char* what : {"links", "unnamed", "norename"}) {
    if (refused.find(what) != std::string::npos) {
      EXPECT_NE(refusals.find(what), std::string::npos) << what << " were not refused";
    }
  }
}

TEST_P(OnFileSystem, ACompletePdfGetsItsNameAndNothingElseIsLeft) {
  ScratchDirectory dir;
  ScratchDirectory logs;
  RefusingFileSystem refusing(GetParam().refused, logs.file("refusals"));
  const ProcessResult result = runVortanex({caseA, {"--pdf", "r.pdf"}, dir.path()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errorOutput, testing::closingMessage);
  EXPECT_TRUE(isCompletePdf(readFile(dir.file("r.pdf"))));
  EXPECT_EQ(otherFiles(dir.path(), {"r.rpt", "r.pdf"}), std::vector<std::string>{});
  struct stat status {};
  ASSERT_EQ(::stat(dir.file("r.pdf").c_str(), &status), 0);
  EXPECT_NE(status.st_mode & S_IRGRP, 0u) << "made like any new file, not private";
  expectRefusals(GetParam().refused, logs.file("refusals"));
}

TEST_P(OnFileSystem, ANameTakenWhileTheRunDesignsIsNeverReplaced) {
  ScratchDirectory dir;
  ScratchDirectory logs;
  RefusingFileSystem refusing(GetParam().refused, logs.file("refusals"));
  ReportPipe report(dir.file("r.rpt"));
  RunningVortanex program(dir.path(), {"--pdf", "r.pdf"});
  program.type(twentyCases);
  ASSERT_TRUE(report.waitForDesign());
  testing::writeFile(dir.file("r.pdf"), "theirs");
  ASSERT_TRUE(report.drain());
  const ProcessResult result = program.wait();
  EXPECT_EQ(result.status, 10);
  EXPECT_EQ(result.errorOutput,
            "vortanex: File exists\r\n"
            "vortanex: severe (10): cannot overwrite existing file, unit 8, file " +
                dir.file("r.pdf") + "\r\n");
  EXPECT_EQ(readFile(dir.file("r.pdf")), "theirs");
  EXPECT_EQ(otherFiles(dir.path(), {"r.rpt", "r.pdf"}), std::vector<std::string>{});
  expectRefusals(GetParam().refused, logs.file("refusals"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OnFileSystem,
                         ::testing::Values(Kind{"AsItIs", ""}, Kind{"NoHardLinks", "links"},
                                           Kind{"NoUnnamedFiles", "unnamed"},
                                           Kind{"Neither", "links unnamed"},
                                           Kind{"NoRenameFlags", "links unnamed norename"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PdfFolder, AFolderMovedWhileTheRunDesignsReceivesThePdfThere) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.file("sub"));
  ReportPipe report(dir.file("r.rpt"));
  RunningVortanex program(dir.path(), {"--pdf", "sub/r.pdf"});
  program.type(twentyCases);
  ASSERT_TRUE(report.waitForDesign());
  std::filesystem::rename(dir.file("sub"), dir.file("moved"));
  ASSERT_TRUE(report.drain());
  const ProcessResult result = program.wait();
  EXPECT_EQ(result.status, 0) << result.errorOutput;
  EXPECT_TRUE(isCompletePdf(readFile(dir.file("moved/r.pdf"))));
  EXPECT_EQ(otherFiles(dir.file("moved"), {"r.pdf"}), std::vector<std::string>{});
  EXPECT_EQ(otherFiles(dir.path(), {"r.rpt", "moved"}), std::vector<std::string>{});
}

TEST(PdfFolder, AFolderRemovedWhileTheRunDesignsGetsNoPdfAnywhere) {
  ScratchDirectory dir;
  if (!makesUnnamedFiles(dir.path())) GTEST_SKIP() << "no files without a name here";
  std::filesystem::create_directory(dir.file("sub"));
  ReportPipe report(dir.file("r.rpt"));
  RunningVortanex program(dir.path(), {"--pdf", "sub/r.pdf"});
  program.type(twentyCases);
  ASSERT_TRUE(report.waitForDesign());
  ASSERT_EQ(::rmdir(dir.file("sub").c_str()), 0) << "the folder holds no file while designing";
  ASSERT_TRUE(report.drain());
  const ProcessResult result = program.wait();
  EXPECT_EQ(result.status, 29);
  EXPECT_EQ(result.errorOutput,
            "vortanex: No such file or directory\r\n"
            "vortanex: severe (29): file not found, unit 8, file " +
                dir.file("sub/r.pdf") + "\r\n");
  EXPECT_EQ(otherFiles(dir.path(), {"r.rpt"}), std::vector<std::string>{});
}

TEST(PdfKilled, AKilledRunLeavesNoFileOfThePdfBehind) {
  ScratchDirectory dir;
  if (!makesUnnamedFiles(dir.path())) GTEST_SKIP() << "no files without a name here";
  RunningVortanex program(dir.path(), {"--pdf", "big.pdf"});
  program.type(largestJob);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  struct stat status {};
  while (std::chrono::steady_clock::now() < deadline &&
         !(::stat(dir.file("big.rpt").c_str(), &status) == 0 && status.st_size > 200000)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  program.signal(SIGKILL);
  const ProcessResult result = program.wait();
  ASSERT_EQ(result.signal, SIGKILL) << "the run ended before it was killed";
  EXPECT_EQ(otherFiles(dir.path(), {"big.rpt"}), std::vector<std::string>{});
}

TEST(PdfWithoutPages, ARunThatDesignsNoCaseWritesNoPdfAndSaysSo) {
  ScratchDirectory dir;
  const ProcessResult result =
      runVortanex({"r.rpt\n0\n0\n0\n0\n0\nY\n", {"--pdf", "r.pdf"}, dir.path()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errorOutput, "vortanex: note: no case was designed, so no PDF was written\r\n" +
                                    testing::closingMessage);
  EXPECT_EQ(otherFiles(dir.path(), {"r.rpt"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace vortanex

// A shutdown (SIGTERM) ends a run as a console event does, and a console event ends a run
// whose report is a FIFO that nobody reads: the real binary, its files read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "console_text.h"
#include "pdf_tools.h"
#include "process_runner.h"

namespace vortanex {
namespace {

using testing::maskStamps;
using testing::namesIn;
using testing::pageCount;
using testing::ProcessResult;
using testing::readFile;
using testing::RunningVortanex;
using testing::runVortanex;
using testing::ScratchDirectory;

using testing::largestJob;
using testing::values25;
const std::string shutdownLine =
    "vortanex: error (200): program aborting due to shutdown event\r\n";
const std::string controlCLine =
    "vortanex: error (200): program aborting due to control-C event\r\n";

// Whole CSV rows that begin the full table.
::testing::AssertionResult isRowPrefix(const std::string& rows, const std::string& full) {
  if (rows.empty() || rows.back() != '\n') return ::testing::AssertionFailure() << "cut row";
  if (rows.size() >= full.size() || full.compare(0, rows.size(), rows) != 0) {
    return ::testing::AssertionFailure() << "not the beginning of the full table";
  }
  return ::testing::AssertionSuccess();
}

TEST(Shutdown, DuringTheDesignFinishesEveryFileAndEndsWith143) {
  ScratchDirectory dir;
  RunningVortanex program(dir.path(), {"--csv", "big.csv", "--pdf", "big.pdf"});
  program.type(largestJob);
  struct stat status {};
  for (int i = 0; i < 60000; ++i) {
    if (::stat(dir.file("big.rpt").c_str(), &status) == 0 && status.st_size > 200000) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  program.signal(SIGTERM);
  const ProcessResult result = program.wait();
  if (result.status == 0) GTEST_SKIP() << "the run ended before the signal came";
  EXPECT_EQ(result.status, 143);
  EXPECT_EQ(result.errorOutput, shutdownLine);
  const std::string report = readFile(dir.file("big.rpt"));
  ASSERT_GT(report.size(), 200000u);
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");  // a whole record, then the final LF
  const std::string csv = readFile(dir.file("big.csv"));
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv.back(), '\n');
  // Every row the report shows is in the table: 103 rows and 3 pages per designed case.
  const long pages = std::count(report.begin(), report.end(), '\f');
  const long rows = std::count(csv.begin(), csv.end(), '\n') - 1;
  EXPECT_GE(rows, (pages - 1) / 3 * 103);
  EXPECT_LE(rows, (pages + 2) / 3 * 103);
  EXPECT_GE(pageCount(dir.file("big.pdf")), pages + 1);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"big.csv", "big.pdf", "big.rpt"}));
}

TEST(Shutdown, DuringTheDialogEndsAtOnceWith143) {
  ScratchDirectory dir;
  RunningVortanex program(dir.path(), {"--csv", "t.csv"});
  program.type("r.rpt\n1\n16\n");
  ASSERT_TRUE(testing::waitForOutputLines(program, 4));
  program.signal(SIGTERM);
  const ProcessResult result = program.wait();
  EXPECT_EQ(result.status, 143);
  EXPECT_EQ(result.errorOutput, shutdownLine);
  EXPECT_EQ(readFile(dir.file("r.rpt")), "");  // made before the questions, nothing in it
  EXPECT_FALSE(testing::fileExists(dir.file("t.csv")));
}

TEST(StalledReader, ControlCEndsARunWhoseReportFifoIsNotRead) {
  ScratchDirectory full;
  ASSERT_EQ(runVortanex({"r.rpt\n" + values25, {"--csv", "t.csv"}, full.path()}).status, 0);
  const std::string fullReport = maskStamps(readFile(full.file("r.rpt")));
  const std::string fullTable = readFile(full.file("t.csv"));

  ScratchDirectory dir;
  ASSERT_EQ(::mkfifo(dir.file("r.rpt").c_str(), 0666), 0);
  // The reader: opened, given a one-page buffer, and never read until the run has ended.
  const int reader = ::open(dir.file("r.rpt").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETPIPE_SZ, 4096);
  RunningVortanex program(dir.path(), {"--csv", "t.csv", "--pdf", "t.pdf"});
  program.type("r.rpt\ny\n" + values25);
  // Until the program is blocked in a write: the pipe full, and no more bytes coming.
  int queued = 0;
  for (int i = 0, last = -1; i < 20000 && !(queued >= 3900 && queued == last); ++i) {
    last = queued;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::ioctl(reader, FIONREAD, &queued);
  }
  ASSERT_GE(queued, 3900) << "the report never filled the pipe";
  // Whatever room is left is taken, so that not even the final line feed goes in.
  const int filler = ::open(dir.file("r.rpt").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(filler, 0);
  std::size_t filled = 0;
  while (::write(filler, "\x01", 1) == 1) ++filled;
  ::close(filler);

  program.signal(SIGINT);
  const ProcessResult result = program.wait(std::chrono::seconds(15));
  ASSERT_EQ(result.signal, 0) << "still running 15 s after control-C";
  EXPECT_EQ(result.status, 130);
  EXPECT_EQ(result.errorOutput, controlCLine);

  // The pipe holds whole records only, the beginning of the full report.
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(reader);
  ASSERT_GT(report.size(), filled);
  EXPECT_EQ(report.substr(report.size() - filled), std::string(filled, '\x01'));
  report = maskStamps(report.substr(0, report.size() - filled));
  EXPECT_EQ(report.back(), '\r');
  EXPECT_EQ(fullReport.compare(0, report.size(), report), 0);
  // The other files are finished with what was designed.
  EXPECT_TRUE(isRowPrefix(readFile(dir.file("t.csv")), fullTable));
  EXPECT_GE(pageCount(dir.file("t.pdf")), 1);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"r.rpt", "t.csv", "t.pdf"}));
}

// Sets the environment of the runs the test starts while it lives.
class RunEnvironment {
 public:
  RunEnvironment(std::initializer_list<std::pair<const char*, std::string>> variables) {
    for (const auto& [name, value] : variables) {
      ::setenv(name, value.c_str(), 1);
      names_.push_back(name);
    }
  }
  RunEnvironment(const RunEnvironment&) = delete;
  RunEnvironment& operator=(const RunEnvironment&) = delete;
  ~RunEnvironment() {
    for (const char* name : names_) ::unsetenv(name);
  }

 private:
  std::vector<const char*> names_;
};

TEST(StalledReader, ControlCJustBeforeAWriteToAFullFifoEndsTheRun) {
  ScratchDirectory dir;
  ASSERT_EQ(::mkfifo(dir.file("r.rpt").c_str(), 0666), 0);
  const int reader = ::open(dir.file("r.rpt").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETPIPE_SZ, 4096);
  struct stat fifo {};
  ASSERT_EQ(::stat(dir.file("r.rpt").c_str(), &fifo), 0);
  std::string preload = VORTANEX_EVENT_BEFORE_FULL_WRITE;
#ifdef __SANITIZE_ADDRESS__
  const char* options = std::getenv("ASAN_OPTIONS");
  RunEnvironment environment{
      {"LD_PRELOAD", preload},
      {"VORTANEX_EVENT_FIFO_INODE", std::to_string(fifo.st_ino)},
      {"ASAN_OPTIONS", std::string(options ? options : "") + ":verify_asan_link_order=0"}};
#else
  RunEnvironment environment{{"LD_PRELOAD", preload},
                             {"VORTANEX_EVENT_FIFO_INODE", std::to_string(fifo.st_ino)}};
#endif
  RunningVortanex program(dir.path(), {"--csv", "t.csv"});
  program.type("r.rpt\ny\n" + values25);
  const ProcessResult result = program.wait(std::chrono::seconds(15));
  ::close(reader);
  ASSERT_EQ(result.signal, 0) << "still waiting for the reader 15 s after control-C";
  EXPECT_EQ(result.status, 130);
  EXPECT_EQ(result.errorOutput, controlCLine);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"r.rpt", "t.csv"}));
}

}  // namespace
}  // namespace vortanex

// The real binary in unusual surroundings: closed standard descriptors, logs under a
// file-size limit, reused report files, refused output paths, console events during the
// dialog and names the file system refuses.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "console_text.h"
#include "process_runner.h"

namespace vortanex {
namespace {

using testing::closingMessage;
using testing::fileExists;
using testing::fullDialog;
using testing::maskStamps;
using testing::namePrompt;
using testing::overwriteQuestion;
using testing::ProcessOptions;
using testing::ProcessResult;
using testing::readFile;
using testing::RunningVortanex;
using testing::runVortanex;
using testing::ScratchDirectory;
using testing::valuePrompts;
using testing::writeFile;

using testing::caseAValues;
using testing::diagnostic;
using testing::nobody;

std::string caseAReport() {
  const std::string report = readFile(std::string(VORTANEX_TEST_DATA) + "/case_a.rpt");
  EXPECT_FALSE(report.empty());
  return report;
}

std::vector<std::string> entries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A standard descriptor closed when the program starts must not become the report file.
struct ClosedDescriptor {
  const char* name;
  int fd;
  int status;
  std::string output;
  std::string errorOutput;
  bool report;  // the normal case A report is written
};

void PrintTo(const ClosedDescriptor& closed, std::ostream* out) {
  *out << closed.name;
}

class ClosedDescriptors : public ::testing::TestWithParam<ClosedDescriptor> {};

TEST_P(ClosedDescriptors, ReadAsEmptyOrWrittenToNowhere) {
  const ClosedDescriptor& c = GetParam();
  ScratchDirectory dir;
  ProcessOptions options{"r.rpt\n" + caseAValues, {}, dir.path()};
  options.closedDescriptors = {c.fd};
  const ProcessResult result = runVortanex(options);
  EXPECT_EQ(result.status, c.status);
  if (c.fd != 1) {
    EXPECT_EQ(result.output, c.output);
  }
  if (c.fd != 2) {
    EXPECT_EQ(result.errorOutput, c.errorOutput);
  }
  if (c.report) {
    EXPECT_EQ(maskStamps(readFile(dir.file("r.rpt"))), maskStamps(caseAReport()));
  } else {
    EXPECT_FALSE(fileExists(dir.file("r.rpt")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    AtStart, ClosedDescriptors,
    ::testing::Values(ClosedDescriptor{"StandardError", 2, 0, fullDialog, "", true},
                      ClosedDescriptor{"StandardOutput", 1, 0, "", closingMessage, true},
                      ClosedDescriptor{
                          "StandardInput", 0, 24, namePrompt,
                          diagnostic(24, "end-of-file during read, unit 5, file CONIN$"), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Standard output into a log that already holds text (`>> log`), under a file-size limit that
// falls inside a prompt line: the log keeps its text and whole console lines only.
TEST(ConsoleLog, ATornPromptIsTakenBackToWhereItsWriteBegan) {
  std::string earlier;
  for (int i = 0; i < 100; ++i) earlier += "earlier run " + std::to_string(i) + "\n";
  const std::string secondPrompt = " How many wheel loadings do you want?\r\n";
  struct Moment {
    long into;          // the limit, in bytes past the earlier text
    std::string lines;  // the whole console lines that fit before it
  };
  for (const bool append : {true, false}) {
    for (const Moment& moment : {Moment{10, ""}, Moment{26 + 20, namePrompt},
                                 Moment{26 + 39 + 1, namePrompt + secondPrompt}}) {
      ScratchDirectory dir;
      writeFile(dir.file("log.txt"), earlier);
      ProcessOptions options{"r.rpt\n" + caseAValues,
                             {},
                             dir.path(),
                             std::nullopt,
                             static_cast<long>(earlier.size()) + moment.into};
      options.outputLog = dir.file("log.txt");
      options.outputLogAppend = append;
      const ProcessResult result = runVortanex(options);
      const std::string where =
          (append ? "appending, " : "at the end, ") + std::to_string(moment.into) + " bytes in";
      EXPECT_EQ(result.status, 38) << where;
      EXPECT_EQ(result.errorOutput, "vortanex: File too large\r\n" +
                                        diagnostic(38, "error during write, unit -1, file CONOUT$"))
          << where;
      EXPECT_EQ(result.output, earlier + moment.lines) << where;
    }
  }
}

// A reused report file longer than the new report: after the first record the old content
// is gone, so a record torn by the limit is taken back as on a new file.
TEST(ReusedReport, ARecordTornPastTheCutIsTakenBack) {
  const std::string full = caseAReport();
  // The write of the row of span 7-0 (page 2) begins with the line feed owed before it.
  const std::size_t rowStart = full.find("\n              7- 0 ");
  ASSERT_NE(rowStart, std::string::npos);
  ASSERT_GT(rowStart, full.find('\f'));
  ScratchDirectory dir;
  writeFile(dir.file("r.rpt"), std::string(20000, 'o'));
  const ProcessResult result = runVortanex(
      {"r.rpt\ny\n" + caseAValues, {}, dir.path(), std::nullopt, static_cast<long>(rowStart) + 20});
  EXPECT_EQ(result.status, 38);
  EXPECT_EQ(result.output, namePrompt + overwriteQuestion + valuePrompts);
  EXPECT_EQ(result.errorOutput,
            "vortanex: File too large\r\n" +
                diagnostic(38, "error during write, unit 6, file " + dir.file("r.rpt")));
  EXPECT_EQ(maskStamps(readFile(dir.file("r.rpt"))), maskStamps(full.substr(0, rowStart) + "\n"));
}

// Extra output paths are refused before they could cost the engineer an answer.
TEST(ExtraOutputRefusals, AMissingFolderBeforeTheFirstQuestion) {
  ScratchDirectory dir;
  const ProcessResult result =
      runVortanex({"r.rpt\n" + caseAValues, {"--csv", "nodir/x.csv"}, dir.path()});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errorOutput, "vortanex: CSV file " + dir.file("nodir/x.csv") +
                                    " cannot be created: its folder " + dir.file("nodir") +
                                    ": No such file or directory\r\n");
  EXPECT_TRUE(entries(dir.path()).empty());
}

TEST(ExtraOutputRefusals, AFolderNotWritableBeforeTheFirstQuestion) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
  ScratchDirectory dir;
  ::mkdir(dir.file("locked").c_str(), 0555);
  const ProcessResult result =
      runVortanex({"r.rpt\n" + caseAValues, {"--csv=locked/x.csv"}, dir.path(), nobody});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errorOutput, "vortanex: CSV file " + dir.file("locked/x.csv") +
                                    " cannot be created: its folder " + dir.file("locked") +
                                    ": Permission denied\r\n");
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"locked"});
  EXPECT_TRUE(entries(dir.file("locked")).empty());
}

TEST(ExtraOutputRefusals, TheReportItselfThroughDotsAndLinksRightAfterItsName) {
  struct Alias {
    std::string csv;
    std::string report;
  };
  for (const Alias& alias : {Alias{"./r.rpt", "r.rpt"}, Alias{"link/r.rpt", "real/r.rpt"},
                             Alias{"real/../real/r.rpt", "link/r.rpt"}}) {
    ScratchDirectory dir;
    ::mkdir(dir.file("real").c_str(), 0777);
    ::symlink("real", dir.file("link").c_str());
    const ProcessResult result =
        runVortanex({alias.report + "\n" + caseAValues, {"--csv", alias.csv}, dir.path()});
    EXPECT_EQ(result.status, 2) << alias.csv;
    EXPECT_EQ(result.output, namePrompt) << alias.csv;
    EXPECT_EQ(result.errorOutput, "vortanex: CSV file " + dir.file(alias.csv) +
                                      " is the report file itself; it is not written\r\n");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"link", "real"}));
    EXPECT_TRUE(entries(dir.file("real")).empty()) << alias.csv;
  }
}

// A chain of folders in `dir` whose full path is longer than the system takes, reached
// through links each shorter than it: `dir`/hop/hop/... leads to the deepest. Removed again
// folder by folder, as no path names the deep ones.
class DeepFolder {
 public:
  explicit DeepFolder(const ScratchDirectory& dir) : top_(::open(dir.path().c_str(), O_PATH)) {
    const std::string component(200, 'd');
    int folder = ::dup(top_);
    std::string hop;
    for (int depth = 1; depth <= levels; ++depth) {
      ::mkdirat(folder, component.c_str(), 0777);
      hop += hop.empty() ? component : "/" + component;
      const int inner = ::openat(folder, component.c_str(), O_PATH | O_DIRECTORY);
      ::close(folder);
      folder = inner;
      if (depth % 10 == 0 || depth == levels) {  // a link to here from the last hop's folder
        ::symlinkat(hop.c_str(), hopFrom_, "hop");
        path_ += "/hop";
        if (hopFrom_ != top_) ::close(hopFrom_);
        hopFrom_ = ::dup(folder);
        hop.clear();
      }
    }
    ::close(folder);
  }
  ~DeepFolder() {
    ::close(hopFrom_);
    removeIn(top_, std::string(200, 'd'));
    ::unlinkat(top_, "hop", 0);
    ::close(top_);
  }
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;

  // The path of the deepest folder through the links, from `dir`.
  const std::string& path() const { return path_; }
  // The names in the deepest folder.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    const int folder = ::openat(hopFrom_, ".", O_RDONLY | O_DIRECTORY);
    if (DIR* listing = ::fdopendir(folder)) {
      while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      ::closedir(listing);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  static constexpr int levels = 22;  // 22 folders of 200 characters: past 4096

  // Removes `name` in `folder` with everything in it.
  static void removeIn(int folder, const std::string& name) {
    const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (inner < 0) {
      ::unlinkat(folder, name.c_str(), 0);
      return;
    }
    DIR* listing = ::fdopendir(inner);
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
      const std::string entryName = entry->d_name;
      if (entryName != "." && entryName != "..") names.push_back(entryName);
    }
    for (const std::string& entryName : names) removeIn(::dirfd(listing), entryName);
    ::closedir(listing);
    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
  }

  int top_;
  int hopFrom_ = top_;
  std::string path_;
};

TEST(ExtraOutputRefusals, TheReportItselfFromAWorkingFolderDeeperThanAPathCanBe) {
  ScratchDirectory dir;
  const DeepFolder deep(dir);
  const ProcessResult result =
      runVortanex({"d.rpt\n" + caseAValues, {"--pdf", "./d.rpt"}, dir.path() + deep.path()});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output, namePrompt);
  EXPECT_EQ(result.errorOutput,
            "vortanex: PDF file ./d.rpt is the report file itself; it is not written\r\n");
  EXPECT_EQ(deep.entries(), std::vector<std::string>{});
}

// Control-BREAK and window-CLOSE while a question waits end the process at once.
void waitForLines(const RunningVortanex& program, std::size_t lines) {
  if (!testing::waitForOutputLines(program, lines)) FAIL() << "prompt " << lines << " never came";
}

TEST(DialogEvents, ControlBreakAndWindowCloseWhileAQuestionWaits) {
  struct Event {
    int signalNumber;
    int status;
    std::string line;
  };
  for (const Event& event :
       {Event{SIGQUIT, 1, "vortanex: error (200): program aborting due to control-BREAK event\r\n"},
        Event{SIGHUP, 2,
              "vortanex: error (200): program aborting due to window-CLOSE event\r\n"}}) {
    for (const bool named : {false, true}) {
      ScratchDirectory dir;
      RunningVortanex program(dir.path());
      waitForLines(program, 1);
      if (named) {
        program.type("r.rpt\n");
        waitForLines(program, 2);
      }
      program.signal(event.signalNumber);
      const ProcessResult result = program.wait();
      EXPECT_EQ(result.signal, 0) << event.signalNumber;
      EXPECT_EQ(result.status, event.status) << event.signalNumber;
      EXPECT_EQ(result.errorOutput, event.line);
      EXPECT_EQ(result.output,
                named ? namePrompt + " How many wheel loadings do you want?\r\n" : namePrompt);
      if (named) {
        EXPECT_EQ(readFile(dir.file("r.rpt")), "");
      } else {
        EXPECT_FALSE(fileExists(dir.file("r.rpt")));
      }
    }
  }
}

// A report whose reader goes away: the record write fails, and so does the final line feed
// at the close; the run says one diagnostic, not two.
TEST(OneDiagnostic, AReportPipeClosedByItsReader) {
  ScratchDirectory dir;
  ASSERT_EQ(::mkfifo(dir.file("r.rpt").c_str(), 0666), 0);
  const int reader = ::open(dir.file("r.rpt").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETPIPE_SZ, 4096);
  RunningVortanex program(dir.path());
  // Five cases: far more than the pipe holds, so the program is still writing when the
  // reader goes.
  program.type("r.rpt\ny\n5\n12\n14\n16\n18\n20\n1\n2\n1\n.03\n1\n24\n1\n1.4\nY\n");
  std::size_t received = 0;
  while (received < 5000) {
    pollfd p{reader, POLLIN, 0};
    ASSERT_GT(::poll(&p, 1, 20000), 0) << "the report never came";
    char buffer[4096];
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    received += static_cast<std::size_t>(n);
  }
  ::close(reader);
  const ProcessResult result = program.wait();
  EXPECT_EQ(result.status, 38);
  EXPECT_EQ(result.errorOutput,
            "vortanex: Broken pipe\r\n" +
                diagnostic(38, "error during write, unit 6, file " + dir.file("r.rpt")));
}

// Names the file system refuses, with the operating system's reason first.
TEST(ReportNames, ThroughARegularFileIsNotFound) {
  ScratchDirectory dir;
  writeFile(dir.file("f.txt"), "text\n");
  const ProcessResult result = runVortanex({"f.txt/r.rpt\n" + caseAValues, {}, dir.path()});
  EXPECT_EQ(result.status, 29);
  EXPECT_EQ(result.output, namePrompt);
  EXPECT_EQ(result.errorOutput,
            "vortanex: Not a directory\r\n" +
                diagnostic(29, "file not found, unit 6, file " + dir.file("f.txt/r.rpt")));
  EXPECT_EQ(readFile(dir.file("f.txt")), "text\n");
}

TEST(ReportNames, ADirectoryIsNotOfferedForReplacingAndCannotBeCreated) {
  ScratchDirectory dir;
  ::mkdir(dir.file("r.rpt").c_str(), 0777);
  const ProcessResult result = runVortanex({"r.rpt\ny\n" + caseAValues, {}, dir.path()});
  EXPECT_EQ(result.status, 10);
  EXPECT_EQ(result.output, namePrompt);
  EXPECT_EQ(result.errorOutput, "vortanex: File exists\r\n" +
                                    diagnostic(10, "cannot overwrite existing file, unit 6, file " +
                                                       dir.file("r.rpt")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("r.rpt")));
  EXPECT_TRUE(entries(dir.file("r.rpt")).empty());
}

}  // namespace
}  // namespace vortanex

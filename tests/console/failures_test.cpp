// Whole in-process runs that end in a failure, or that reach corners of the dialog and the
// walk: what standard error says, the status, and what the files hold.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "console_text.h"
#include "in_process_run.h"
#include "io/run_failure.h"
#include "memory_byte_source.h"
#include "no_console_events.h"

namespace vortanex {
namespace {

using testing::answers;
using testing::caseAAnswers;
using testing::closingMessage;
using testing::fixedInstant;
using testing::MemoryFileSystem;
using testing::namePrompt;
using testing::runInProcess;
using testing::RunOutcome;

// Where a report named "report.txt" ends up: the runs below place relative names in the /work
// folder, as every expected path shows.
const std::string reportPath = "/work/report.txt";
// The diagnostic expected when an answer cannot be read as a number; the tests pair it with status
// 64.
const std::string conversion =
    "vortanex: severe (64): input conversion error, unit 5, file CONIN$\r\n";
// The diagnostic expected when input ends while an answer is still awaited; the tests pair it with
// status 24.
const std::string endOfFile =
    "vortanex: severe (24): end-of-file during read, unit 5, file CONIN$\r\n";

// Reads case_a.rpt from the folder named by the VORTANEX_TEST_DATA macro. It reads in binary mode
// so that carriage returns and line feeds compare byte for byte with what a run writes.
std::string goldenCaseA() {
  std::ifstream in(std::string(VORTANEX_TEST_DATA) + "/case_a.rpt", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Run options that ask for a CSV table at `path`; every other option keeps its default.
RunOptions withCsv(std::string path) {
  RunOptions options;
  options.csvPath = std::move(path);
  return options;
}

// The report's records, without the carriage control bytes around them.
std::vector<std::string> records(const std::string& report) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Each CR ends one record, and the text after the last CR is never returned. For
  // "\n\fA\r\nB\r\n" the first record is "\n\fA", trimmed to "A". Searching then resumes after the
  // CR and gives "\nB", trimmed to "B", and the trailing "\n" is dropped.
  for (std::size_t end; (end = report.find('\r', start)) != std::string::npos; start = end + 1) {
    std::string record = report.substr(start, end - start);
    // If a record holds only LF and FF bytes, find_first_not_of gives npos and erase empties it,
    // so such a record becomes "".
    record.erase(0, record.find_first_not_of("\n\f"));
    out.push_back(record);
  }
  return out;
}

// Splits on whitespace, so runs of blanks collapse and blanks at either end give no empty words.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// The parameter line of every page, split into its seven values.
std::vector<std::vector<std::string>> parameterLines(const std::string& report) {
  const std::vector<std::string> all = records(report);
  std::vector<std::vector<std::string>> out;
  // A record containing "(Kips)" is taken as the heading just above a parameter line, so the
  // record after it is split. The bound i + 1 < size skips a heading that is the last record and
  // also handles an empty report.
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    if (all[i].find("(Kips)") != std::string::npos) out.push_back(words(all[i + 1]));
  }
  return out;
}

// A CR at the very end of the input, with no LF after it, is part of the last answer.
struct LastLine {
  // The instance name, which is used by PrintTo and by the suite's name generator below.
  const char* name;
  std::string input;
  int status;
  std::string errorOutput;
  std::string createdPath;  // the report file the run created, "" for none
};

// Lets googletest print a failing parameter by its name alone, rather than by its raw bytes.
void PrintTo(const LastLine& last, std::ostream* out) {
  *out << last.name;
}

class UnterminatedLastLine : public ::testing::TestWithParam<LastLine> {};

// Each input ends in a CR with no LF after it. A number answer that keeps the CR fails to convert
// (status 64). A name that keeps it becomes part of the file name, and input then runs out at the
// next question (status 24).
TEST_P(UnterminatedLastLine, KeepsItsCarriageReturn) {
  const LastLine& last = GetParam();
  MemoryFileSystem files;
  testing::FixedClock clock(fixedInstant);
  const RunOutcome run = runInProcess(last.input, files, clock);
  EXPECT_EQ(run.status, last.status);
  EXPECT_EQ(run.errorOutput, last.errorOutput);
  std::vector<std::string> created;
  // Every entry that is not a folder counts, so exactly one file may exist, and it must be at
  // createdPath.
  for (const auto& [path, file] : files.files) {
    if (!file->directory) created.push_back(path);
  }
  EXPECT_EQ(created, std::vector<std::string>{last.createdPath});
}

// Answers up to and including fc, so that the continuity question comes next. They are the report
// name, then a count of 1 and one value for each of wheel load, cover, paving, fs and fc.
const std::string throughFc = "report.txt\n1\n16\n1\n2\n1\n.03\n1\n24\n1\n1.4\n";

// The name case creates "/work/out.txt\r" with the CR in it. A continuity letter followed by CR is
// still accepted, and the run ends with status 0 and only the closing message.
INSTANTIATE_TEST_SUITE_P(
    AtEndOfInput, UnterminatedLastLine,
    ::testing::Values(
        LastLine{"ValueThenCarriageReturn", "report.txt\n1\n16\r", 64, conversion, reportPath},
        LastLine{"NameThenCarriageReturn", "out.txt\r", 24, endOfFile, "/work/out.txt\r"},
        LastLine{"LoneCarriageReturnAsCount", "report.txt\n\r", 64, conversion, reportPath},
        LastLine{"LoneCarriageReturnAsValue", "report.txt\n1\n\r", 64, conversion, reportPath},
        LastLine{"LoneCarriageReturnAsContinuity", throughFc + "\r", 64, conversion, reportPath},
        LastLine{"ContinuityLetterThenCarriageReturn", throughFc + "Y\r", 0, closingMessage,
                 reportPath}),
    [](const auto& info) { return std::string(info.param.name); });

// A clock that gives way on one reading; the report writer reads it twice per case.
class BreakingClock final : public Clock {
 public:
  BreakingClock(int breakingReading, std::function<void()> breakDown)
      : breakingReading_(breakingReading), breakDown_(std::move(breakDown)) {}
  CivilTime now() override {
    // Readings are counted from 1. On reading number breakingReading_ the callback runs; every
    // callback in this file throws, so no instant is returned for that reading.
    if (++readings_ == breakingReading_) breakDown_();
    return fixedInstant;
  }

 private:
  int breakingReading_;
  std::function<void()> breakDown_;
  int readings_ = 0;
};

// One thrown value, with the status and the single diagnostic line the run must give for it.
struct Breakdown {
  const char* name;
  std::function<void()> breakDown;
  int status;
  std::string errorOutput;
};

void PrintTo(const Breakdown& breakdown, std::ostream* out) {
  *out << breakdown.name;
}

class Breakdowns : public ::testing::TestWithParam<Breakdown> {};

TEST_P(Breakdowns, OneDiagnosticAndTheFilesClosedWithWhatWasWritten) {
  MemoryFileSystem files;
  BreakingClock clock(3, GetParam().breakDown);  // as the second case begins
  // The two wheel loads make two cases. The first case is written whole before the clock throws on
  // its third reading.
  const RunOutcome run =
      runInProcess(answers("report.txt", {"16", "20"}, {"2"}, {".03"}, {"24"}, {"1.4"}, "Y"), files,
                   clock, nullptr, 4096, withCsv("d.csv"));
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.errorOutput, GetParam().errorOutput);
  const auto report = files.find(reportPath);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->bytes, goldenCaseA());  // the first case whole, then the final line feed
  EXPECT_TRUE(report->closed);
  const auto table = files.find("/work/d.csv");
  ASSERT_TRUE(table);
  // The CSV holds its header row plus the 103 rows of one case, the same count as a normal
  // one-case run. So no row of the second case reached the table, yet the file was still closed.
  EXPECT_EQ(std::count(table->bytes.begin(), table->bytes.end(), '\n'), 1 + 103);
  EXPECT_TRUE(table->closed);
}

// std::bad_alloc maps to 71 and "out of memory". A std::exception maps to 70 with its what() text.
// Any other thrown type maps to 70 with "unknown exception".
INSTANTIATE_TEST_SUITE_P(
    ThrownByTheClock, Breakdowns,
    ::testing::Values(Breakdown{"OutOfMemory", [] { throw std::bad_alloc(); }, 71,
                                "vortanex: severe (71): out of memory\r\n"},
                      Breakdown{"StandardException",
                                [] { throw std::runtime_error("clock broke"); }, 70,
                                "vortanex: severe (70): internal error: clock broke\r\n"},
                      Breakdown{"AnythingElse", [] { throw 42; }, 70,
                                "vortanex: severe (70): internal error: unknown exception\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A CSV path naming the report file is refused as soon as the report's name is known, before
// the report file is created.
TEST(ExtraOutputRefusalsInProcess, TheReportFileItselfRightAfterItsName) {
  // csv is the CSV option, reportName is the answer to the name prompt, and shown is the full path
  // the refusal must print.
  struct Alias {
    std::string csv;
    std::string reportName;
    std::string shown;
  };
  // The same file reached three ways: the same relative name; an absolute CSV path against a
  // report name with blanks around it, which the report drops; and a relative CSV path into a
  // subfolder against an absolute report name.
  for (const Alias& alias : {Alias{"report.txt", "report.txt", "/work/report.txt"},
                             Alias{"/work/report.txt", "  report.txt  ", "/work/report.txt"},
                             Alias{"sub/r.rpt", "/work/sub/r.rpt", "/work/sub/r.rpt"}}) {
    MemoryFileSystem files;
    files.add("/work/sub")->directory = true;
    testing::FixedClock clock(fixedInstant);
    const RunOutcome run = runInProcess(caseAAnswers(alias.reportName), files, clock, nullptr, 4096,
                                        withCsv(alias.csv));
    EXPECT_EQ(run.status, 2) << alias.csv;
    // Only the name prompt was printed, so the refusal came right after the name was read and
    // before the next question.
    EXPECT_EQ(run.output, namePrompt);
    EXPECT_EQ(run.errorOutput, "vortanex: CSV file " + alias.shown +
                                   " is the report file itself; it is not written\r\n");
    EXPECT_EQ(files.files.size(), 2u) << "nothing but /work and /work/sub";
  }
}

TEST(ExtraOutputRefusalsInProcess, AFolderNotWritableBeforeTheFirstQuestion) {
  MemoryFileSystem files;
  // With folderError set to EACCES, the CSV's folder must be refused before any prompt is written,
  // and nothing but /work may exist afterwards.
  files.folderError = EACCES;
  testing::FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(caseAAnswers("report.txt"), files, clock, nullptr, 4096, withCsv("d.csv"));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errorOutput,
            "vortanex: CSV file /work/d.csv cannot be created: its folder /work: Permission "
            "denied\r\n");
  EXPECT_EQ(files.files.size(), 1u);
}

// The open diagnostic chosen by the operating system's refusal.
struct OpenRefusal {
  int error;
  int number;
  std::string what;
  std::string reason;
};

// Several errno values share one number and text. Each diagnostic has two lines: the system's
// description of the error, then the severe line with the unit and file given to fileOpenFailure.
TEST(FileOpenFailure, EachRefusalHasItsNumberAndText) {
  for (const OpenRefusal& refusal : {
           OpenRefusal{ENOENT, 29, "file not found", "No such file or directory"},
           OpenRefusal{ENOTDIR, 29, "file not found", "Not a directory"},
           OpenRefusal{EACCES, 9, "permission to access file denied", "Permission denied"},
           OpenRefusal{EPERM, 9, "permission to access file denied", "Operation not permitted"},
           OpenRefusal{EROFS, 9, "permission to access file denied", "Read-only file system"},
           OpenRefusal{EEXIST, 10, "cannot overwrite existing file", "File exists"},
           OpenRefusal{ENAMETOOLONG, 43, "file name specification error", "File name too long"},
           OpenRefusal{EINVAL, 43, "file name specification error", "Invalid argument"},
           OpenRefusal{EILSEQ, 43, "file name specification error",
                       "Invalid or incomplete multibyte or wide character"},
           OpenRefusal{ENODEV, 42, "no such device", "No such device"},
           OpenRefusal{ENXIO, 42, "no such device", "No such device or address"},
           OpenRefusal{EIO, 30, "open failure", "Input/output error"},
       }) {
    const RunFailure failure = fileOpenFailure(refusal.error, 6, "/w/r.rpt");
    EXPECT_EQ(failure.exitStatus, refusal.number) << refusal.reason;
    EXPECT_EQ(formatDiagnostic(failure), "vortanex: " + refusal.reason + "\r\nvortanex: severe (" +
                                             std::to_string(refusal.number) + "): " + refusal.what +
                                             ", unit 6, file /w/r.rpt\r\n");
  }
}

// Two values for each of wheel load, cover, paving, fs and fc give 2^5 = 32 cases of three pages
// each, so 96 parameter lines. Wheel load varies slowest and fc fastest.
TEST(Walk, ThirtyTwoCasesNestWheelLoadCoverPavingFsFc) {
  MemoryFileSystem files;
  testing::FixedClock clock(fixedInstant);
  const RunOutcome run = runInProcess(answers("report.txt", {"16", "20"}, {"2", "2.5"},
                                              {".03", ".05"}, {"24", "20"}, {"1.4", "1.2"}, "Y"),
                                      files, clock);
  ASSERT_EQ(run.status, 0);
  std::vector<std::vector<std::string>> expected;
  for (const std::string wheel : {"16.00", "20.00"}) {
    for (const std::string cover : {"2.000", "2.500"}) {
      for (const std::string paving : {"0.030", "0.050"}) {
        for (const std::string fs : {"24.000", "20.000"}) {
          // In these runs n follows fc: 9 with fc 1.4 and 10 with fc 1.2.
          for (const auto& [fc, n] : {std::pair{"1.400", "9"}, std::pair{"1.200", "10"}}) {
            for (int page = 0; page < 3; ++page) {
              // Order within a line: wheel load, fc, fs, n, cover, paving, continuity factor. The
              // answer Y prints 0.8, while a no prints 1.0 in the test below.
              expected.push_back({wheel, fc, fs, n, cover, paving, "0.8"});
            }
          }
        }
      }
    }
  }
  ASSERT_EQ(expected.size(), 96u);
  EXPECT_EQ(parameterLines(files.find(reportPath)->bytes), expected);
}

TEST(CsvTable, TheHeaderRowNamesEveryColumnWithItsUnit) {
  MemoryFileSystem files;
  testing::FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(caseAAnswers("report.txt"), files, clock, nullptr, 4096, withCsv("d.csv"));
  ASSERT_EQ(run.status, 0);
  const std::string& table = files.find("/work/d.csv")->bytes;
  // The header row is the first line up to and including its LF.
  EXPECT_EQ(table.substr(0, table.find('\n') + 1),
            "case,wheel_load_kips,top_cover_in,paving_kips_per_sqft,fs_ksi,fc_ksi,continuity_"
            "factor,n,span_feet,span_inches,minimum_thickness_in,thickness_in,main_bar,main_"
            "spacing_in,middle_half_bars,distribution_bar,outer_quarter_bars\n");
}

// A file system whose files of one path refuse to close.
class CloseRefusingFiles final : public FileSystem {
 public:
  // Every call is passed straight to the in-memory file system. Only createNew for the chosen path
  // wraps the new file so that its close reports error_.
  CloseRefusingFiles(MemoryFileSystem& files, std::string path, int error)
      : files_(files), path_(std::move(path)), error_(error) {}
  std::optional<std::string> currentDirectory() override { return files_.currentDirectory(); }
  bool isExistingFile(const std::string& path) override { return files_.isExistingFile(path); }
  bool isTaken(const std::string& path) override { return files_.isTaken(path); }
  OpenResult createNew(const std::string& path) override {
    OpenResult result = files_.createNew(path);
    // Only a successful create of exactly the string path_ is wrapped; any other path, or a failed
    // create, comes back unchanged.
    if (result.file && path == path_) {
      result.file = std::make_unique<Refusing>(std::move(result.file), error_);
    }
    return result;
  }
  OpenResult openExisting(const std::string& path) override { return files_.openExisting(path); }
  int checkFolder(const std::string& folder) override { return files_.checkFolder(folder); }
  bool sameFolder(const std::string& first, const std::string& second) override {
    return files_.sameFolder(first, second);
  }
  PendingResult createPending(const std::string& path, std::string_view hiddenPrefix) override {
    return files_.createPending(path, hiddenPrefix);
  }

 private:
  class Refusing final : public OutputFile {
   public:
    Refusing(std::unique_ptr<OutputFile> file, int error) : file_(std::move(file)), error_(error) {}
    int write(std::string_view bytes) override { return file_->write(bytes); }
    int truncateHere() override { return file_->truncateHere(); }
    int close() override {
      // The wrapped file is still closed, so its bytes and closed flag are what the run left. Only
      // the returned result is replaced, and it is error_ whatever the real close gave.
      file_->close();
      return error_;
    }
    bool writable() const override { return file_->writable(); }

   private:
    std::unique_ptr<OutputFile> file_;
    int error_;
  };

  MemoryFileSystem& files_;
  std::string path_;
  int error_;
};

TEST(CsvTable, ARefusedCloseAfterANormalRunIs28NamingUnit7) {
  MemoryFileSystem memory;
  CloseRefusingFiles files(memory, "/work/d.csv", EIO);
  testing::FixedClock clock(fixedInstant);
  testing::MemoryByteSource bytes(caseAAnswers("report.txt"));
  LineSource input(bytes);
  testing::StringOutput output;
  testing::StringOutput errorOutput;
  // NoConsoleEvents keeps the run free of console events, so only the refused close can change its
  // status.
  testing::NoConsoleEvents events;
  RunEnvironment environment{input, output, errorOutput, files, clock, events};
  EXPECT_EQ(runProgram(environment, withCsv("d.csv")), 28);
  // The closing message comes first, so the design had ended normally. The refused close of the
  // CSV, unit 7, then turns the status into 28.
  EXPECT_EQ(errorOutput.bytes,
            closingMessage +
                "vortanex: Input/output error\r\n"
                "vortanex: severe (28): CLOSE error, unit 7, file /work/d.csv\r\n");
  // The report file keeps the expected bytes of case A and is closed, whatever happened to the
  // CSV.
  EXPECT_EQ(memory.find(reportPath)->bytes, goldenCaseA());
  EXPECT_TRUE(memory.find(reportPath)->closed);
  const std::string& table = memory.find("/work/d.csv")->bytes;
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1 + 103);
}

// Dialog answers at the edges of what is accepted, each through a whole run.
TEST(DialogAnswers, NoContinuityFactorPrintsOnePointZero) {
  // Both the lower-case and upper-case letter count as no, and each of the three pages then prints
  // a continuity factor of 1.0.
  for (const std::string no : {"n", "N"}) {
    MemoryFileSystem files;
    testing::FixedClock clock(fixedInstant);
    const RunOutcome run = runInProcess(
        answers("report.txt", {"16"}, {"2"}, {".03"}, {"24"}, {"1.4"}, no), files, clock);
    EXPECT_EQ(run.status, 0) << no;
    EXPECT_EQ(run.errorOutput, closingMessage);
    const std::vector<std::string> line = {"16.00", "1.400", "24.000", "9",
                                           "2.000", "0.030", "1.0"};
    EXPECT_EQ(parameterLines(files.find(reportPath)->bytes),
              (std::vector<std::vector<std::string>>{line, line, line}))
        << no;
  }
}

// Zero is accepted for both wheel load and paving. The case still yields all three pages, and the
// report ends in its final line feed.
TEST(DialogAnswers, ZeroWheelLoadAndZeroPavingAreDesigned) {
  MemoryFileSystem files;
  testing::FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(answers("report.txt", {"0"}, {"2"}, {"0"}, {"24"}, {"1.4"}, "Y"), files, clock);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, closingMessage);
  const std::string& report = files.find(reportPath)->bytes;
  const std::vector<std::string> line = {"0.00", "1.400", "24.000", "9", "2.000", "0.000", "0.8"};
  EXPECT_EQ(parameterLines(report), (std::vector<std::vector<std::string>>{line, line, line}));
  EXPECT_NE(report.find("Page 3 of 3"), std::string::npos);
  EXPECT_EQ(report.back(), '\n');
}

}  // namespace
}  // namespace vortanex

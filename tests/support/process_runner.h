#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "test_files.h"

// Runs the real vortanex binary with answers on standard input, as an engineer would.
namespace vortanex::testing {

struct ProcessResult {
  int status = -1;  // exit status, or -1 when ended by a signal
  int signal = 0;
  std::string output;
  std::string errorOutput;
};

// A scratch directory under /tmp, removed with everything in it when destroyed.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct ProcessOptions {
  ProcessOptions(std::string input, std::vector<std::string> arguments,
                 std::string workingDirectory, std::optional<uid_t> runAs = std::nullopt,
                 std::optional<long> fileSizeLimit = std::nullopt)
      : input(std::move(input)),
        arguments(std::move(arguments)),
        workingDirectory(std::move(workingDirectory)),
        runAs(runAs),
        fileSizeLimit(fileSizeLimit) {}

  std::string input;
  std::vector<std::string> arguments;
  std::string workingDirectory;
  std::optional<uid_t> runAs;         // user (and group of the same number) to run as
  std::optional<long> fileSizeLimit;  // RLIMIT_FSIZE in bytes
  // Standard output into this file after the text it holds, in place of a fresh capture:
  // opened for appending as `>>` does, or (outputLogAppend false) positioned at its end.
  // ProcessResult::output is then the whole file.
  std::optional<std::string> outputLog;
  bool outputLogAppend = true;
  // Standard descriptors (0, 1, 2) the program starts with closed, as `2>&-` leaves them.
  std::vector<int> closedDescriptors;
  // A copy of the program to run in place of the one built beside the tests.
  std::optional<std::string> binary;
  // Signals the program starts with ignored, as `nohup` starts it with hang-ups ignored.
  std::vector<int> ignoredSignals;
};

// A user with no rights of its own, for runs that must be refused access.
inline constexpr uid_t nobody = 65534;

// The binary under test, as built beside the tests.
const char* vortanexBinary();

ProcessResult runVortanex(const ProcessOptions& options);

// A run whose standard input is a pipe the test writes to, for signals at chosen moments.
class RunningVortanex {
 public:
  explicit RunningVortanex(const std::string& workingDirectory,
                           const std::vector<std::string>& arguments = {},
                           const std::vector<int>& ignoredSignals = {},
                           const std::string& binary = vortanexBinary());
  ~RunningVortanex();
  RunningVortanex(const RunningVortanex&) = delete;
  RunningVortanex& operator=(const RunningVortanex&) = delete;

  void type(const std::string& bytes);  // writes to standard input
  void endInput();                      // closes standard input
  void signal(int signalNumber);
  // Standard output so far.
  std::string outputSoFar() const;
  // Standard error so far.
  std::string errorOutputSoFar() const;
  ProcessResult wait();
  // As wait(), but a run still going after `limit` is killed (signal SIGKILL in the result),
  // so that a run that never ends fails its test instead of hanging the suite.
  ProcessResult wait(std::chrono::milliseconds limit);

 private:
  ScratchDirectory capture_;
  pid_t pid_ = -1;
  int input_ = -1;
};

// Waits until the run's standard output holds `lines` complete lines; false if they never
// come.
bool waitForOutputLines(const RunningVortanex& program, std::size_t lines);

}  // namespace vortanex::testing

/*
 * Runs the built program as a real child process. runVortanex feeds a whole standard input from a
 * file in a ScratchDirectory and waits for the end, while RunningVortanex keeps a pipe open so a
 * test can type, send signals and read the output captured so far. Both start the child through
 * execVortanex, which sets up the streams, working folder, file size limit and user before exec,
 * and both return the exit status or killing signal along with the captured output and error.
 */
#include "process_runner.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace vortanex::testing {
namespace {

ProcessResult decode(int waitStatus) {
  ProcessResult result;
  // Only one of status and signal is filled in, from whichever way the child ended.
  if (WIFEXITED(waitStatus)) result.status = WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) result.signal = WTERMSIG(waitStatus);
  return result;
}

int waitFor(pid_t pid) {
  int status = 0;
  // A wait cut short by a signal is retried; any other failure throws.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  return status;
}

// In the child: standard streams, directory, user; then the binary. Never returns.
[[noreturn]] void execVortanex(const std::string& binary, int input, const std::string& outputPath,
                               const std::string& errorPath, const std::string& directory,
                               std::optional<uid_t> runAs,
                               const std::vector<std::string>& arguments = {},
                               std::optional<long> fileSizeLimit = std::nullopt,
                               const ProcessOptions* more = nullptr) {
  int output = -1;
  if (more && more->outputLog) {
    // With outputLog, output goes to an existing file that is not truncated, either in append mode
    // or from its end after lseek, so earlier content stays; otherwise a fresh stdout capture file
    // is made.
    output = ::open(more->outputLog->c_str(), O_WRONLY | (more->outputLogAppend ? O_APPEND : 0));
    if (output >= 0 && !more->outputLogAppend && ::lseek(output, 0, SEEK_END) < 0) ::_exit(250);
  } else {
    output = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  }
  const int errorOutput = ::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  // Each setup failure exits with its own code: 250 a stream, 251 the folder, 254 the size limit,
  // 252 the user, 253 exec.
  if (input < 0 || output < 0 || errorOutput < 0) ::_exit(250);
  ::dup2(input, STDIN_FILENO);
  ::dup2(output, STDOUT_FILENO);
  ::dup2(errorOutput, STDERR_FILENO);
  if (more) {
    // These run after the dup2 calls, so the program starts without the listed descriptors.
    for (const int fd : more->closedDescriptors) ::close(fd);
  }
  if (::chdir(directory.c_str()) != 0) ::_exit(251);
  if (fileSizeLimit) {
    // RLIMIT_FSIZE caps the size of any file the program writes; writing past it raises SIGXFSZ in
    // the program.
    const rlimit limit{static_cast<rlim_t>(*fileSizeLimit), static_cast<rlim_t>(*fileSizeLimit)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(254);
  }
  if (runAs) {
    // Groups, then group id, then user id: once setuid gives up root the other two calls would be
    // refused. The same number serves as user and group.
    if (::setgroups(0, nullptr) != 0 || ::setgid(*runAs) != 0 || ::setuid(*runAs) != 0) {
      ::_exit(252);
    }
  }
  // Signals the test process ignores would stay ignored across exec.
  ::signal(SIGINT, SIG_DFL);
  ::signal(SIGQUIT, SIG_DFL);
  ::signal(SIGHUP, SIG_DFL);
  if (more) {
    // These come after the defaults are restored, so a test can still have the child ignore
    // SIGINT.
    for (const int signalNumber : more->ignoredSignals) ::signal(signalNumber, SIG_IGN);
  }
  sigset_t none;
  // An empty mask undoes any signals blocked in the test process, which exec would otherwise carry
  // over.
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // argv[0] is "vortanex" whatever the binary's path, so the program's messages carry that name.
  std::vector<char*> argv{const_cast<char*>("vortanex")};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(binary.c_str(), argv.data());
  ::_exit(253);
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
  char pattern[] = "/tmp/vortanex-test-XXXXXX";
  // mkdtemp fills in the X's in place and makes the folder with owner-only rights, which the chmod
  // below then widens.
  if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  ::chmod(path_.c_str(), 0777);  // reachable by the unprivileged user of the permission tests
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // Owner rights are added back to the folder and every entry first, so a test that took them away
  // cannot stop remove_all; each error is ignored.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

const char* vortanexBinary() {
  return VORTANEX_BINARY;
}

ProcessResult runVortanex(const ProcessOptions& options) {
  ScratchDirectory capture;
  // Standard input is written to a file and opened in the child, so the program reads a regular
  // file that ends.
  writeFile(capture.file("stdin"), options.input);
  std::string binary = options.binary ? *options.binary : vortanexBinary();
  if (options.runAs) {
    // The build tree may not be reachable by another user: run a copy from the scratch folder.
    binary = capture.file("vortanex");
    std::filesystem::copy_file(vortanexBinary(), binary);
    ::chmod(binary.c_str(), 0755);
  }
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // If opening the input file fails the child gets -1 and exits with 250.
    execVortanex(binary, ::open(capture.file("stdin").c_str(), O_RDONLY), capture.file("stdout"),
                 capture.file("stderr"), options.workingDirectory, options.runAs, options.arguments,
                 options.fileSizeLimit, &options);
  }
  ProcessResult result = decode(waitFor(pid));
  // The child wrote its output to outputLog when one was given, so that file is read instead.
  result.output = readFile(options.outputLog ? *options.outputLog : capture.file("stdout"));
  result.errorOutput = readFile(capture.file("stderr"));
  return result;
}

RunningVortanex::RunningVortanex(const std::string& workingDirectory,
                                 const std::vector<std::string>& arguments,
                                 const std::vector<int>& ignoredSignals,
                                 const std::string& binary) {
  // These options carry the ignored signals into execVortanex.
  ProcessOptions options("", arguments, workingDirectory);
  options.ignoredSignals = ignoredSignals;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::close(pipeEnds[1]);
    // The child closes the write end first: with it open, the program would never see end of input
    // after the test closes its own.
    execVortanex(binary, pipeEnds[0], capture_.file("stdout"), capture_.file("stderr"),
                 workingDirectory, std::nullopt, arguments, std::nullopt, &options);
  }
  ::close(pipeEnds[0]);
  // The parent keeps only the write end, which is the program's standard input.
  input_ = pipeEnds[1];
}

RunningVortanex::~RunningVortanex() {
  // A program still running when the object goes is killed and reaped, so no child outlives the
  // test.
  if (input_ >= 0) ::close(input_);
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    waitFor(pid_);
  }
}

void RunningVortanex::type(const std::string& bytes) {
  // SIGPIPE is ignored during the writes so typing into a program that has ended gives a failed
  // write instead of killing the test; the old handler is put back after. A short write continues
  // where it stopped.
  const ::sighandler_t previous = ::signal(SIGPIPE, SIG_IGN);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(input_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;  // the program has gone
    done += static_cast<std::size_t>(n);
  }
  ::signal(SIGPIPE, previous);
}

void RunningVortanex::endInput() {
  // Closing the pipe is how the program sees end of input; -1 keeps later closes from repeating.
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

void RunningVortanex::signal(int signalNumber) {
  if (pid_ > 0) ::kill(pid_, signalNumber);
}

std::string RunningVortanex::outputSoFar() const {
  return readFile(capture_.file("stdout"));
}

std::string RunningVortanex::errorOutputSoFar() const {
  return readFile(capture_.file("stderr"));
}

ProcessResult RunningVortanex::wait() {
  // Input is closed first so a program waiting to read can finish.
  endInput();
  ProcessResult result = decode(waitFor(pid_));
  // With pid_ at -1 the destructor neither kills nor waits again.
  pid_ = -1;
  result.output = readFile(capture_.file("stdout"));
  result.errorOutput = readFile(capture_.file("stderr"));
  return result;
}

ProcessResult RunningVortanex::wait(std::chrono::milliseconds limit) {
  endInput();
  // Polls without blocking every 5 ms until the program ends or the deadline passes.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  pid_t ended = 0;
  while (((ended = ::waitpid(pid_, &status, WNOHANG)) == 0 || (ended < 0 && errno == EINTR)) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // An interrupted last poll counts as not yet ended, so it leads to the kill below.
  if (ended <= 0 && errno == EINTR) ended = 0;
  // On timeout the program is killed and reaped, and the result reports how it ended then.
  if (ended == 0) {
    ::kill(pid_, SIGKILL);
    status = waitFor(pid_);
  } else if (ended < 0) {
    throw std::runtime_error("waitpid failed");
  }
  ProcessResult result = decode(status);
  pid_ = -1;
  result.output = readFile(capture_.file("stdout"));
  result.errorOutput = readFile(capture_.file("stderr"));
  return result;
}

bool waitForOutputLines(const RunningVortanex& program, std::size_t lines) {
  // Counts CRLF line ends in the output so far, rechecking after a millisecond's sleep up to 20000
  // times; false when fewer lines arrive in that time.
  for (int i = 0; i < 20000; ++i) {
    const std::string out = program.outputSoFar();
    std::size_t count = 0;
    for (std::size_t at = out.find("\r\n"); at != std::string::npos;
         at = out.find("\r\n", at + 2)) {
      ++count;
    }
    if (count >= lines) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace vortanex::testing

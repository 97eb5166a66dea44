// A long PDF run of the real program with its standard error on a terminal: "case k of N"
// comes after about a second, rewritten in place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>

#include "console_text.h"
#include "process_runner.h"

namespace vortanex {
namespace {

using testing::ScratchDirectory;
using testing::writeFile;
using Clock = std::chrono::steady_clock;

// 3125 cases: a PDF of several seconds.
using testing::largestJob;

// The largest job with standard error on a pseudo-terminal; killed when it goes.
class RunOnTerminal {
 public:
  explicit RunOnTerminal(const ScratchDirectory& dir) {
    writeFile(dir.file("answers"), largestJob);
    int terminal = -1;
    if (::openpty(&screen_, &terminal, nullptr, nullptr, nullptr) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(::open(dir.file("answers").c_str(), O_RDONLY), 0);
      ::dup2(::open("/dev/null", O_WRONLY), 1);
      ::dup2(terminal, 2);
      if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
      ::execl(testing::vortanexBinary(), testing::vortanexBinary(), "--pdf", "big.pdf",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(terminal);
  }
  ~RunOnTerminal() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (screen_ >= 0) ::close(screen_);
  }
  RunOnTerminal(const RunOnTerminal&) = delete;
  RunOnTerminal& operator=(const RunOnTerminal&) = delete;

  bool started() const { return pid_ > 0; }

  // What the terminal shows until `done` holds for it or `limit` has passed.
  template <typename Done>
  std::string readUntil(Done done, Clock::duration limit) {
    const auto end = Clock::now() + limit;
    std::string shown;
    while (!done(shown)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0) break;
      pollfd ready{screen_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[256];
      const ssize_t n = ::read(screen_, buffer, sizeof buffer);
      if (n <= 0) break;  // the program has ended
      shown.append(buffer, static_cast<std::size_t>(n));
    }
    return shown;
  }

 private:
  int screen_ = -1;
  pid_t pid_ = -1;
};

TEST(PdfProgressOnTerminal, ALongRunShowsItsCaseAfterAboutASecond) {
  ScratchDirectory dir;
  const auto start = Clock::now();
  RunOnTerminal run(dir);
  ASSERT_TRUE(run.started());
  const std::regex progress("\rcase [1-9][0-9]* of 3125");
  const std::string shown =
      run.readUntil([&](const std::string& text) { return std::regex_search(text, progress); },
                    std::chrono::seconds(8));
  const auto seen = Clock::now() - start;
  EXPECT_TRUE(std::regex_search(shown, progress)) << shown;
  EXPECT_GE(seen, std::chrono::milliseconds(900)) << shown;
}

}  // namespace
}  // namespace vortanex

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

// True when `text` holds a progress line "\rcase K of 3125", K from 1 on.
bool showsProgress(const std::string& text) {
  for (std::size_t at = text.find("\rcase "); at != std::string::npos;
       at = text.find("\rcase ", at + 1)) {
    std::size_t end = at + 6;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end > at + 6 && text[at + 6] != '0' && text.compare(end, 9, " of 3125") == 0) return true;
  }
  return false;
}

TEST(PdfProgressOnTerminal, ALongRunShowsItsCaseAfterAboutASecond) {
  ScratchDirectory dir;
  const auto start = Clock::now();
  RunOnTerminal run(dir);
  ASSERT_TRUE(run.started());
  const std::string shown = run.readUntil(showsProgress, std::chrono::seconds(8));
  const auto seen = Clock::now() - start;
  EXPECT_TRUE(showsProgress(shown)) << shown;
  EXPECT_GE(seen, std::chrono::milliseconds(900)) << shown;
}

}  // namespace
}  // namespace vortanex

// `vortanex --serve` as an engineer starts it: the real binary, the address it prints, a
// browser's first visit, and the console events that stop it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "process_runner.h"
#include "raw_http_client.h"
#include "served_address.h"

namespace vortanex::web {
namespace {

using namespace std::chrono_literals;
using testing::bearerLine;
using testing::exchangeToken;
using testing::getRequest;
using testing::Printed;
using testing::RawConnection;
using testing::RawResponse;
using testing::readAddressLine;
using testing::waitForAddress;
using testing::waitForFirstLine;
using vortanex::testing::ProcessResult;
using vortanex::testing::RunningVortanex;
using vortanex::testing::ScratchDirectory;

TEST(ServeEndToEnd, ThePrintedTokenIsExchangedOnceForASessionAndEachStartHasItsOwn) {
  ScratchDirectory dir;
  std::string tokens[2];
  for (std::string& token : tokens) {
    RunningVortanex program(dir.path(), {"--serve=127.0.0.1:0"});
    const std::optional<Printed> printed = waitForAddress(program);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->note, "");
    token = printed->token;
    const std::string session = exchangeToken(printed->port, printed->token);
    ASSERT_EQ(session.size(), 32u);
    // Used once: the printed address lets no one else in.
    EXPECT_EQ(exchangeToken(printed->port, printed->token), "");
    RawConnection browser(printed->port);
    ASSERT_TRUE(browser.send(getRequest("/", printed->port)));
    const auto page = browser.read();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->header("Content-Type"), "text/html; charset=utf-8");
    const std::string design =
        "/api/design?wheel=16&cover=2&paving=0.03&fs=24&fc=1.4&continuity=yes";
    ASSERT_TRUE(browser.send(getRequest(design, printed->port)));
    EXPECT_EQ(browser.read().value_or(RawResponse{}).status, 403);
    ASSERT_TRUE(browser.send(getRequest(design, printed->port, bearerLine(session))));
    const auto answer = browser.read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->header("Content-Type"), "application/json");
    program.signal(SIGINT);
    EXPECT_EQ(program.wait(5s).status, 130);
  }
  EXPECT_NE(tokens[0], tokens[1]);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ServeEndToEnd, EachConsoleEventStopsTheServerWithItsStatusDespiteAnOpenConnection) {
  const std::pair<int, int> events[] = {{SIGINT, 130}, {SIGHUP, 2}, {SIGTERM, 143}};
  for (const auto& [signalNumber, status] : events) {
    ScratchDirectory dir;
    RunningVortanex program(dir.path(), {"--serve=127.0.0.1:0"});
    const std::optional<Printed> printed = waitForAddress(program);
    ASSERT_TRUE(printed);
    // A kept-alive connection, idle after its answer, and one with half a request.
    RawConnection idle(printed->port);
    ASSERT_TRUE(idle.send(getRequest("/", printed->port)));
    ASSERT_TRUE(idle.read());
    RawConnection half(printed->port);
    ASSERT_TRUE(half.send("GET / HT"));
    program.signal(signalNumber);
    const ProcessResult result = program.wait(5s);
    EXPECT_EQ(result.status, status) << signalNumber;
    EXPECT_EQ(result.signal, 0) << signalNumber;
    EXPECT_TRUE(idle.closedWithin(2s));
  }
}

TEST(ServeEndToEnd, AHangUpIgnoredAtTheStartStaysIgnored) {
  ScratchDirectory dir;
  RunningVortanex program(dir.path(), {"--serve=127.0.0.1:0"}, {SIGHUP});
  const std::optional<Printed> printed = waitForAddress(program);
  ASSERT_TRUE(printed);
  program.signal(SIGHUP);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(exchangeToken(printed->port, printed->token).size(), 32u);
  program.signal(SIGTERM);
  EXPECT_EQ(program.wait(5s).status, 143);
}

TEST(ServeEndToEnd, AnIpv6LoopbackIsPrintedInBrackets) {
  ScratchDirectory dir;
  RunningVortanex program(dir.path(), {"--serve=[::1]:0"});
  const std::string line = waitForFirstLine(program);
  const std::optional<Printed> printed = readAddressLine(line);
  if (!printed && line.find("cannot listen") != std::string::npos) GTEST_SKIP() << line;
  ASSERT_TRUE(printed) << line;
  EXPECT_EQ(printed->host, "[::1]");
  EXPECT_EQ(exchangeToken(printed->port, printed->token, "::1").size(), 32u);
  program.signal(SIGTERM);
  EXPECT_EQ(program.wait(5s).status, 143);
}

// A port of the test's own, listening on the loopback: one the system chooses, or `port`.
class TakenPort {
 public:
  explicit TakenPort(std::uint16_t port = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // As the server's own socket: a connection of the port's that is still closing does not
    // keep the port from the test.
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 1) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      error_ = errno;
      if (port == 0) throw std::runtime_error("cannot listen on the loopback");
    }
    port_ = ntohs(address.sin_port);
  }
  ~TakenPort() { ::close(fd_); }
  TakenPort(const TakenPort&) = delete;
  TakenPort& operator=(const TakenPort&) = delete;
  std::uint16_t port() const { return port_; }
  int error() const { return error_; }  // errno when the given port could not be taken

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
  int error_ = 0;
};

// A plain --serve tries the default port and the 63 above it, and no other: with all of them
// taken it is refused with status 2, the range named.
TEST(ServeEndToEnd, APlainServeWithEveryPortOfItsRangeTakenIsRefused) {
  ScratchDirectory dir;
  std::vector<std::unique_ptr<TakenPort>> taken;
  for (unsigned port = 8517; port <= 8580; ++port) {
    taken.push_back(std::make_unique<TakenPort>(static_cast<std::uint16_t>(port)));
    // A port another program listens on is taken as well.
    if (const int error = taken.back()->error(); error != 0 && error != EADDRINUSE) {
      GTEST_SKIP() << "port " << port << ": " << std::strerror(error);
    }
  }
  // A run that serves after all is stopped, and fails, instead of hanging the suite.
  RunningVortanex program(dir.path(), {"--serve"});
  const ProcessResult result = program.wait(5s);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.errorOutput,
            "vortanex: cannot listen at 127.0.0.1:8517 nor the ports above it up to 8580: "
            "Address already in use\n");
  EXPECT_EQ(result.output, "");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ServeEndToEnd, RefusalsComeBeforeAnythingListensWithStatus2AndOneLine) {
  ScratchDirectory dir;
  const TakenPort taken;
  const std::string takenAddress = "127.0.0.1:" + std::to_string(taken.port());
  const std::string help = "; try 'vortanex --help'\n";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--serve", "--csv", "x.csv"}, "vortanex: option '--serve' cannot go with '--csv'" + help},
      {{"--pdf=x.pdf", "--serve"}, "vortanex: option '--serve' cannot go with '--pdf'" + help},
      {{"--serve", "--serve"}, "vortanex: option '--serve' given twice" + help},
      {{"--serve=", "--serve=1"}, "vortanex: option '--serve' needs HOST:PORT after '='" + help},
      {{"--serve", "127.0.0.1:80"}, "vortanex: unexpected argument '127.0.0.1:80'" + help},
      {{"--serve=localhost:8080"},
       "vortanex: option '--serve': 'localhost:8080' is not HOST:PORT with HOST an IPv4 address "
       "or an IPv6 one in brackets and PORT a number from 0 to 65535" +
           help},
      {{"--serve=127.0.0.1:80800000000"},
       "vortanex: option '--serve': '127.0.0.1:80800000000' is not HOST:PORT with HOST an IPv4 "
       "address or an IPv6 one in brackets and PORT a number from 0 to 65535" +
           help},
      {{"--serve=" + takenAddress},
       "vortanex: cannot listen at " + takenAddress + ": Address already in use\n"},
  };
  for (const auto& [arguments, line] : cases) {
    // A run that serves after all is stopped, and fails, instead of hanging the suite.
    RunningVortanex program(dir.path(), arguments);
    const ProcessResult result = program.wait(5s);
    EXPECT_EQ(result.status, 2) << arguments.front();
    EXPECT_EQ(result.errorOutput, line);
    EXPECT_EQ(result.output, "");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace vortanex::web

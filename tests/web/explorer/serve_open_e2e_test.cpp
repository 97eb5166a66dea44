// `vortanex --serve --open`, the Start menu's way in: the real binary opens the printed address
// in the browser through the launcher found on PATH (a stand-in here).
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <thread>

#include "browser_stand_in.h"
#include "process_runner.h"
#include "raw_http_client.h"
#include "served_address.h"

namespace vortanex::web {
namespace {

using namespace std::chrono_literals;
using testing::exchangeToken;
using testing::Printed;
using testing::readAddressLine;
using testing::waitForAddress;
using vortanex::testing::BrowserStandIn;
using vortanex::testing::ProcessResult;
using vortanex::testing::RunningVortanex;
using vortanex::testing::ScratchDirectory;

std::string printedUrl(const Printed& printed) {
  return "http://" + printed.host + ":" + std::to_string(printed.port) + "/?token=" +
         printed.token;
}

// The files the launcher recorded must contain no "socket:" entry, so the browser started by
// --open holds none of the server's sockets.
TEST(ServeOpen, TheBrowserIsOpenedAtThePrintedAddressAndHoldsNoSocketOfTheServers) {
  const BrowserStandIn launcher;
  ScratchDirectory dir;
  RunningVortanex program(dir.path(), {"--serve=127.0.0.1:0", "--open"});
  const std::optional<Printed> printed = waitForAddress(program);
  ASSERT_TRUE(printed);
  const auto launch = launcher.waitForLaunch(10s);
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->arguments, printedUrl(*printed) + "\n");
  EXPECT_EQ(launch->files.find("socket:"), std::string::npos) << launch->files;
  // The launcher only passed the address on: the token is still good for its one exchange.
  EXPECT_EQ(exchangeToken(printed->port, printed->token).size(), 32u);
  program.signal(SIGINT);
  const ProcessResult result = program.wait(5s);
  // 130 is 128 plus SIGINT's number 2, and stderr must hold no warning because a launcher was
  // found.
  EXPECT_EQ(result.status, 130);
  EXPECT_EQ(result.errorOutput.find("warning"), std::string::npos) << result.errorOutput;
}

// With the launcher built from false, the address line must come first on stderr and the warning
// must follow it exactly once, while the server keeps serving.
TEST(ServeOpen, WithoutABrowserTheServerWarnsOnceAndGoesOn) {
  const BrowserStandIn none(false);
  ScratchDirectory dir;
  RunningVortanex program(dir.path(), {"--open", "--serve=127.0.0.1:0"});
  const std::string warning =
      "vortanex: warning: cannot open a browser (No such file or directory); open the address "
      "above yourself\n";
  std::string text;
  // Polls stderr every 10 ms for up to 1000 rounds, about ten seconds, and stops as soon as the
  // warning appears.
  for (int i = 0; i < 1000 && text.find(warning) == std::string::npos; ++i) {
    std::this_thread::sleep_for(10ms);
    text = program.errorOutputSoFar();
  }
  const std::size_t lineEnd = text.find('\n');
  ASSERT_NE(lineEnd, std::string::npos) << text;
  // Only the first line is parsed as the address, so the rest must be exactly one warning; a
  // repeated warning or any other line fails the next check.
  const std::optional<Printed> printed = readAddressLine(text.substr(0, lineEnd + 1));
  ASSERT_TRUE(printed) << text;
  EXPECT_EQ(text.substr(lineEnd + 1), warning);
  EXPECT_EQ(exchangeToken(printed->port, printed->token).size(), 32u);
  program.signal(SIGTERM);
  // 143 is 128 plus SIGTERM's number 15.
  EXPECT_EQ(program.wait(5s).status, 143);
}

// Each case must exit with status 2 and exactly one error line. The launcher is checked once after
// all cases with a zero wait, and the scratch directory must stay empty, so no refusal opens a
// browser or writes a file.
TEST(ServeOpen, RefusalsComeBeforeAnyBrowserIsOpened) {
  const BrowserStandIn launcher;
  ScratchDirectory dir;
  const std::string help = "; try 'vortanex --help'\n";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--open"}, "vortanex: option '--open' goes only with '--serve'" + help},
      {{"--open", "--csv", "x.csv"}, "vortanex: option '--open' goes only with '--serve'" + help},
      {{"--serve", "--open", "--open"}, "vortanex: option '--open' given twice" + help},
      {{"--serve", "--open=yes"}, "vortanex: unknown option '--open=yes'" + help},
      {{"--open", "--serve", "--pdf=x.pdf"},
       "vortanex: option '--serve' cannot go with '--pdf'" + help},
      {{"--open", "--serve=127.1:8080"},
       "vortanex: option '--serve': '127.1:8080' is not HOST:PORT with HOST an IPv4 address or "
       "an IPv6 one in brackets and PORT a number from 0 to 65535" +
           help},
  };
  for (const auto& [arguments, line] : cases) {
    RunningVortanex program(dir.path(), arguments);
    const ProcessResult result = program.wait(5s);
    EXPECT_EQ(result.status, 2) << arguments.back();
    EXPECT_EQ(result.errorOutput, line);
  }
  EXPECT_FALSE(launcher.waitForLaunch(0ms));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace vortanex::web

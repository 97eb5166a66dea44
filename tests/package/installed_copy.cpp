/*
 * Helpers that run a program copy given by its path. They quote text for the shell, run case A,
 * check the served page and a chart over HTTP, and load the golden case A report with its stamps
 * masked, ready to compare.
 */
#include "installed_copy.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

#include "console_text.h"
#include "raw_http_client.h"
#include "served_address.h"

namespace vortanex::testing {

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  // Each single quote closes the quoting, adds an escaped quote and reopens it, so it's becomes
  // 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ProcessResult runCaseA(const std::string& binary, const std::string& folder,
                       const std::vector<std::string>& arguments) {
  // The program's standard input is the report name a.rpt followed by case A's answers.
  ProcessOptions options("a.rpt\n" + caseAValues, arguments, folder);
  options.binary = binary;
  return runVortanex(options);
}

void expectServesPageAndChart(const std::string& binary) {
  using namespace std::chrono_literals;
  using web::testing::getRequest;
  using web::testing::RawConnection;
  ScratchDirectory work;
  // Port 0 lets the system pick a free port; waitForAddress then reads the address and token the
  // server prints.
  RunningVortanex server(work.path(), {"--serve=127.0.0.1:0"}, {}, binary);
  const std::optional<web::testing::Printed> printed = web::testing::waitForAddress(server);
  ASSERT_TRUE(printed);
  // An empty session means the token exchange failed.
  const std::string session = web::testing::exchangeToken(printed->port, printed->token);
  ASSERT_FALSE(session.empty());
  const std::string credential = web::testing::bearerLine(session);
  RawConnection browser(printed->port);
  // The page is fetched without a credential, while the chart request below carries the session's
  // bearer line.
  ASSERT_TRUE(browser.send(getRequest("/", printed->port)));
  const auto page = browser.read();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("<html"), std::string::npos);
  ASSERT_TRUE(browser.send(
      getRequest("/chart/case.svg?wheel=16&cover=2&paving=0.03&fs=24&fc=1.4&continuity=yes&case=1",
                 printed->port, credential)));
  const auto chart = browser.read();
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->status, 200) << chart->body;
  EXPECT_EQ(chart->header("Content-Type"), "image/svg+xml");
  EXPECT_NE(chart->body.find("<svg"), std::string::npos);
  server.signal(SIGTERM);
  // 143 is 128 + 15, the number of SIGTERM.
  EXPECT_EQ(server.wait(5s).status, 143);
}

std::string goldenCaseA() {
  // Stamps are masked so the golden copy compares with a report that has also been masked.
  return maskStamps(readFile(std::string(VORTANEX_TEST_DATA) + "/case_a.rpt"));
}

}  // namespace vortanex::testing

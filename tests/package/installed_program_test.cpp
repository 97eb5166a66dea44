// The program installed with `cmake --install` into a prefix of its own finds its PDF module
// there, away from the build tree.
#include <gtest/gtest.h>
#include <signal.h>

#include "console_text.h"
#include "installed_copy.h"
#include "pdf_tools.h"
#include "raw_http_client.h"
#include "served_address.h"

namespace vortanex {
namespace {

using namespace testing;

// The build tree installed into `prefix`; the installed program's path.
std::string installInto(const std::string& prefix) {
  const ToolResult install = runTool("cmake --install " + shellQuoted(VORTANEX_BUILD_DIR) +
                                     " --prefix " + shellQuoted(prefix) + " 2>&1");
  EXPECT_EQ(install.status, 0) << install.output;
  return prefix + "/" VORTANEX_INSTALL_BINDIR "/vortanex";
}

TEST(InstalledProgram, FindsItsPdfModuleUnderItsPrefix) {
  ScratchDirectory dir;
  const std::string prefix = dir.file("prefix");
  installInto(prefix);

  const ProcessResult run =
      runCaseA(prefix + "/" VORTANEX_INSTALL_BINDIR "/vortanex", dir.path(), {"--pdf", "a.pdf"});
  ASSERT_EQ(run.status, 0) << run.errorOutput;
  EXPECT_EQ(run.errorOutput, closingMessage);
  EXPECT_EQ(maskStamps(readFile(dir.file("a.rpt"))), goldenCaseA());
  EXPECT_EQ(pageCount(dir.file("a.pdf")), 4);
}

// The page is carried in the program and the charts come from the installed module.
TEST(InstalledProgram, ServesItsPageAndChartsFromItsPrefix) {
  using namespace std::chrono_literals;
  using web::testing::getRequest;
  using web::testing::RawConnection;
  ScratchDirectory dir;
  const std::string program = installInto(dir.file("prefix"));
  ScratchDirectory work;
  RunningVortanex server(work.path(), {"--serve"}, {}, program);
  const std::optional<web::testing::Printed> printed = web::testing::waitForAddress(server);
  ASSERT_TRUE(printed);
  RawConnection browser(printed->port);
  ASSERT_TRUE(browser.send(getRequest("/?token=" + printed->token, printed->port)));
  const auto first = browser.read();
  ASSERT_TRUE(first);
  const std::string cookie = first->header("Set-Cookie");
  const std::string cookieLine = "Cookie: " + cookie.substr(0, cookie.find(';')) + "\r\n";
  ASSERT_TRUE(browser.send(getRequest("/", printed->port, cookieLine)));
  const auto page = browser.read();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("<html"), std::string::npos);
  ASSERT_TRUE(browser.send(getRequest(
      "/chart/case.svg?wheel=16&cover=2&paving=0.03&fs=24&fc=1.4&continuity=yes&case=1",
      printed->port, cookieLine)));
  const auto chart = browser.read();
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->status, 200) << chart->body;
  EXPECT_EQ(chart->header("Content-Type"), "image/svg+xml");
  EXPECT_NE(chart->body.find("<svg"), std::string::npos);
  server.signal(SIGTERM);
  EXPECT_EQ(server.wait(5s).status, 143);
}

}  // namespace
}  // namespace vortanex

// The POSIX side of the browser's seam, against a stand-in launcher.
#include "io/browser.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "browser_stand_in.h"

namespace vortanex {
namespace {

using namespace std::chrono_literals;
using testing::BrowserStandIn;
using testing::ScratchDirectory;

TEST(Browser, TheLauncherGetsTheAddressAloneAndNoFileOfOursButNullStreams) {
  const BrowserStandIn launcher;
  // A descriptor of ours that a child would inherit unless it is kept from it.
  ScratchDirectory dir;
  const int ours = ::open(dir.file("ours").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(ours, 0);
  const std::string url = "http://127.0.0.1:8517/?token=0123456789abcdef0123456789abcdef";
  ASSERT_EQ(openInBrowser(url), 0);
  const auto launch = launcher.waitForLaunch(10s);
  ::close(ours);
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->arguments, url + "\n");
  EXPECT_NE(launch->files.find("0 /dev/null\n"), std::string::npos) << launch->files;
  EXPECT_NE(launch->files.find("2 /dev/null\n"), std::string::npos) << launch->files;
  EXPECT_EQ(launch->files.find(dir.file("ours")), std::string::npos) << launch->files;
}

TEST(Browser, NoLauncherIsToldAsAMissingFile) {
  const BrowserStandIn none(false);
  EXPECT_EQ(openInBrowser("http://127.0.0.1:1/?token=00"), ENOENT);
}

}  // namespace
}  // namespace vortanex

// The program installed with `cmake --install` into a prefix of its own finds its PDF module
// there, away from the build tree.
#include <gtest/gtest.h>

#include "console_text.h"
#include "installed_copy.h"
#include "pdf_tools.h"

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
  ScratchDirectory dir;
  expectServesPageAndChart(installInto(dir.file("prefix")));
}

}  // namespace
}  // namespace vortanex

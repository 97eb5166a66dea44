// The program installed with `cmake --install` into a prefix of its own finds its PDF module
// there, away from the build tree.
#include <gtest/gtest.h>

#include "console_text.h"
#include "installed_copy.h"
#include "pdf_tools.h"

namespace vortanex {
namespace {

using namespace testing;

TEST(InstalledProgram, FindsItsPdfModuleUnderItsPrefix) {
  ScratchDirectory dir;
  const std::string prefix = dir.file("prefix");
  const ToolResult install = runTool("cmake --install " + shellQuoted(VORTANEX_BUILD_DIR) +
                                     " --prefix " + shellQuoted(prefix) + " 2>&1");
  ASSERT_EQ(install.status, 0) << install.output;

  const ProcessResult run =
      runCaseA(prefix + "/" VORTANEX_INSTALL_BINDIR "/vortanex", dir.path(), {"--pdf", "a.pdf"});
  ASSERT_EQ(run.status, 0) << run.errorOutput;
  EXPECT_EQ(run.errorOutput, closingMessage);
  EXPECT_EQ(maskStamps(readFile(dir.file("a.rpt"))), goldenCaseA());
  EXPECT_EQ(pageCount(dir.file("a.pdf")), 4);
}

}  // namespace
}  // namespace vortanex

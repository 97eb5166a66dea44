// Options are read before anything is asked or any file is touched.
#include <gtest/gtest.h>

#include <filesystem>

#include "console_text.h"
#include "process_runner.h"
#include "entry/command_line.h"

namespace vortanex {
namespace {

using testing::fileExists;
using testing::ProcessResult;
using testing::readFile;
using testing::runVortanex;
using testing::ScratchDirectory;
using testing::writeFile;

// Case A answers each count with 1, gives its single value, and continues with Y.
const std::string caseA = "r.rpt\n1\n16\n1\n2\n1\n.03\n1\n24\n1\n1.4\nY\n";

// std::filesystem::is_empty on a folder is true when the folder has no entries, so nothing was
// created in it.
bool isEmptyDirectory(const std::string& path) {
  return std::filesystem::is_empty(std::filesystem::path(path));
}

// Case A is on standard input, but --help must exit 0 after printing only the usage, with the
// folder left empty.
TEST(Options, HelpPrintsTheUsageAndTouchesNothing) {
  ScratchDirectory dir;
  const ProcessResult result = runVortanex({caseA, {"--help"}, dir.path(), std::nullopt});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, usageText());
  EXPECT_EQ(result.errorOutput, "");
  EXPECT_TRUE(isEmptyDirectory(dir.path()));
}

TEST(Options, VersionPrintsTheProjectVersion) {
  ScratchDirectory dir;
  const ProcessResult result = runVortanex({caseA, {"--version"}, dir.path(), std::nullopt});
  EXPECT_EQ(result.status, 0);
  // The version line ends in a bare line feed, not the CR LF used by the diagnostics.
  EXPECT_EQ(result.output, "vortanex " VORTANEX_TEST_VERSION "\n");
  EXPECT_TRUE(isEmptyDirectory(dir.path()));
}

class Refusals : public ::testing::TestWithParam<testing::OptionRefusal> {};

// Each bad command line from optionRefusals must print no prompt, give its single message with
// status 2, and create no file.
TEST_P(Refusals, OneLineStatusTwoAndNoFile) {
  ScratchDirectory dir;
  const ProcessResult result = runVortanex({caseA, GetParam().arguments, dir.path(), std::nullopt});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errorOutput, GetParam().message);
  EXPECT_TRUE(isEmptyDirectory(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(BadCommandLines, Refusals, ::testing::ValuesIn(testing::optionRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The existing CSV file makes the run stop before the dialog, so r.rpt is never created and the
// CSV file keeps its content.
TEST(Options, AnExistingCsvFileIsNotReplaced) {
  ScratchDirectory dir;
  writeFile(dir.file("designs.csv"), "kept\n");
  const ProcessResult result =
      runVortanex({caseA, {"--csv", "designs.csv"}, dir.path(), std::nullopt});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errorOutput, "vortanex: CSV file " + dir.file("designs.csv") +
                                    " already exists; it is not replaced\r\n");
  EXPECT_EQ(readFile(dir.file("designs.csv")), "kept\n");
  EXPECT_FALSE(fileExists(dir.file("r.rpt")));
}

// Answering n to replacing r.rpt ends the run with status 0, and no CSV file is created.
TEST(Options, ADeclinedRunCreatesNoCsvFile) {
  ScratchDirectory dir;
  writeFile(dir.file("r.rpt"), "old\n");
  const ProcessResult result =
      runVortanex({"r.rpt\nn\n", {"--csv", "designs.csv"}, dir.path(), std::nullopt});
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(fileExists(dir.file("designs.csv")));
}

// This uses the --csv=name form. For case A the table must hold 104 line feeds, and the report is
// written beside it.
TEST(Options, CsvBesideTheReport) {
  ScratchDirectory dir;
  const ProcessResult result =
      runVortanex({caseA, {"--csv=designs.csv"}, dir.path(), std::nullopt});
  EXPECT_EQ(result.status, 0);
  const std::string table = readFile(dir.file("designs.csv"));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 104);
  EXPECT_TRUE(fileExists(dir.file("r.rpt")));
}

}  // namespace
}  // namespace vortanex

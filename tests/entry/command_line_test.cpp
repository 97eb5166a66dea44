/*
 * Checks the command-line parser and the usage text directly, and runs whole command lines in
 * process against a memory file system and a fixed clock, so neither the real binary nor the disk
 * is involved. Table-driven parse cases fix which action wins when options meet. The refusal cases
 * come from the shared optionRefusals table, and the usage tests tie usageText to optionTable.
 */
#include "entry/command_line.h"

#include <gtest/gtest.h>

#include "console_text.h"
#include "in_process_run.h"

namespace vortanex {
namespace {

using testing::FixedClock;
using testing::fixedInstant;
using testing::MemoryFileSystem;
using testing::runCommandLineInProcess;
using testing::RunOutcome;

// One parse case; serveAddress defaults to absent, so only the serve cases need to name it, and
// --serve alone gives an address that is present but empty.
struct Parse {
  const char* name;
  std::vector<std::string> arguments;
  CommandLine::Action action;
  std::optional<std::string> csvPath;
  std::optional<std::string> serveAddress = std::nullopt;
};

class Parses : public ::testing::TestWithParam<Parse> {};

TEST_P(Parses, ActionAndPaths) {
  const CommandLine line = parseCommandLine(GetParam().arguments);
  // When the action is wrong, the parser's problem text is printed, showing why it chose as it
  // did.
  EXPECT_EQ(line.action, GetParam().action) << line.problem;
  EXPECT_EQ(line.csvPath, GetParam().csvPath);
  EXPECT_EQ(line.serveAddress, GetParam().serveAddress);
}

using Action = CommandLine::Action;
// The cases fix the order rules: the word after --csv is its path even when it looks like an
// option, and help wins over options after it. An unknown option before help still refuses the
// whole line, and --serve -h gives help while its empty address stays recorded.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Parses,
    ::testing::Values(
        Parse{"Nothing", {}, Action::run, std::nullopt},
        Parse{"CsvSeparate", {"--csv", "d.csv"}, Action::run, "d.csv"},
        Parse{"CsvAttached", {"--csv=d.csv"}, Action::run, "d.csv"},
        Parse{"CsvNamedLikeAnOption", {"--csv", "--help"}, Action::run, "--help"},
        Parse{"Help", {"--help"}, Action::help, std::nullopt},
        Parse{"HelpShort", {"-h"}, Action::help, std::nullopt},
        Parse{"HelpWinsOverLaterOptions", {"-h", "--bogus"}, Action::help, std::nullopt},
        Parse{"Version", {"--version"}, Action::version, std::nullopt},
        Parse{"VersionShort", {"-V"}, Action::version, std::nullopt},
        Parse{"BadOptionBeforeHelp", {"--bogus", "--help"}, Action::refuse, std::nullopt},
        Parse{"HelpAttachedArgument", {"--help=x"}, Action::refuse, std::nullopt},
        Parse{"Serve", {"--serve"}, Action::serve, std::nullopt, ""},
        Parse{"ServeAt", {"--serve=[::1]:8080"}, Action::serve, std::nullopt, "[::1]:8080"},
        Parse{"HelpWinsOverServe", {"--serve", "-h"}, Action::help, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class RefusedInProcess : public ::testing::TestWithParam<testing::OptionRefusal> {};

TEST_P(RefusedInProcess, OneLineOnStandardErrorAndNothingRead) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  // The case A answers wait on standard input; status 2, no output and no /work/r.rpt show that
  // none of them led to a report.
  const RunOutcome run =
      runCommandLineInProcess(GetParam().arguments, testing::caseAAnswers("r.rpt"), files, clock);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errorOutput, GetParam().message);
  EXPECT_FALSE(files.find("/work/r.rpt"));
}

INSTANTIATE_TEST_SUITE_P(BadCommandLines, RefusedInProcess,
                         ::testing::ValuesIn(testing::optionRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Usage, EveryOptionOfTheTableIsListedWithItsHelp) {
  const std::string text = usageText();
  for (const OptionSpec& option : optionTable()) {
    EXPECT_NE(text.find(std::string(option.name)), std::string::npos) << option.name;
    const std::string firstHelpLine(option.help.substr(0, option.help.find('\n')));
    EXPECT_NE(text.find(firstHelpLine), std::string::npos) << option.name;
  }
  EXPECT_NE(text.find("\n  -h, --help          print this text and exit\n"), std::string::npos)
      << text;
  std::size_t start = 0;
  // Only lines ended by a line feed are measured, so any text after the last line feed is not held
  // to 80 characters.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
  }
}

TEST(Usage, HelpAndVersionGoToTheEnvironmentsStandardOutput) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome help = runCommandLineInProcess({"--help"}, "", files, clock);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output, usageText());
  EXPECT_EQ(help.errorOutput, "");
  const RunOutcome version = runCommandLineInProcess({"-V"}, "", files, clock);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "vortanex " VORTANEX_TEST_VERSION "\n");
}

TEST(Usage, AnOptionalArgumentIsShownInBracketsAndALongSynopsisOnItsOwnLine) {
  EXPECT_NE(usageText().find("\n       vortanex --serve[=HOST:PORT]\n"), std::string::npos);
  // A long option with its argument leaves no room before the help column, so its help starts on
  // the next line after 22 spaces, the same column as in the -h line.
  EXPECT_NE(usageText().find("\n      --serve[=HOST:PORT]\n                      serve the"),
            std::string::npos)
      << usageText();
}

// The program's entry starts the server itself; a run handed --serve asks nothing.
TEST(Usage, ARunHandedServeRefusesItWithoutAQuestion) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  // Answers are offered on standard input, yet the empty output shows that no prompt was written.
  const RunOutcome run = runCommandLineInProcess({"--serve"}, "r.rpt\n", files, clock);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errorOutput, "vortanex: option '--serve' is not available here\n");
}

}  // namespace
}  // namespace vortanex

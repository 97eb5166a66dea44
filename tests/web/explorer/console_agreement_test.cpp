// The explorer and the console give one answer the same meaning: the same values (seen in
// the report's parameter line), the same notes, the same refusals in the same words.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>

#include "fixed_clock.h"
#include "in_process_run.h"
#include "memory_file_system.h"
#include "web/explorer/design_answer.h"
#include "web/explorer/explorer_inputs.h"

namespace vortanex::web {
namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 5> listNames = {"wheel", "cover", "paving", "fs", "fc"};
const std::string consoleUnit = ", unit 5, file CONIN$\r\n";

struct Answer {
  std::size_t list;  // index in listNames
  std::string text;  // one value answer, or the continuity answer when list is 5
};

// The line of the report under the parameter captions, without its line end.
std::string parameterLineOf(const std::string& report) {
  const std::size_t caption = report.find("(Kips)");
  const std::size_t start = report.find('\n', caption) + 1;
  const std::size_t end = report.find('\r', start);
  return report.substr(start, end - start);
}

TEST(ConsoleAgreement, OneAnswerMeansTheSameOnTheConsoleAndOnThePage) {
  const Answer answers[] = {
      {0, "16"},  {2, "0.0325"}, {0, "16.000"}, {0, "-1"},       {0, "-1.000"}, {0, "-0"},
      {4, "-0"},  {0, "16kips"}, {0, "1e999"},  {1, "-1e99999"}, {4, "1.5-2"},  {3, "2.4E1"},
      {1, "+2."}, {2, ".0300"},  {0, "1q2"},    {0, "INF"},      {3, "0"},      {1, "2\t"},
      {5, "yes"}, {5, "N"},      {5, "maybe"},  {5, " y"},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.text);
    std::array<std::vector<std::string>, 5> consoleLists = {
        std::vector<std::string>{"16"}, {"2"}, {".03"}, {"24"}, {"1.4"}};
    Parameters parameters = {{"wheel", "16"}, {"cover", "2"}, {"paving", ".03"},
                             {"fs", "24"},    {"fc", "1.4"},  {"continuity", "Y"}};
    std::string continuity = "Y";
    if (a.list < 5) {
      consoleLists[a.list] = {a.text};
    } else {
      continuity = a.text;
    }
    parameters[a.list].second = a.text;

    testing::MemoryFileSystem files;
    testing::FixedClock clock(testing::fixedInstant);
    const testing::RunOutcome console = testing::runInProcess(
        testing::answers("report.txt", consoleLists[0], consoleLists[1], consoleLists[2],
                         consoleLists[3], consoleLists[4], continuity),
        files, clock);
    const ExplorerInputs inputs = readExplorerInputs(parameters);
    const json page = json::parse(designAnswer(inputs, nullptr).body);

    // The console's standard error: its notes, then its diagnostic if it refused.
    std::string expectedErrors;
    const std::string field = a.list < 5 ? std::string(listNames[a.list]) : "continuity";
    if (a.list < 5) {
      for (const json& note : page["fields"][field]["notes"]) {
        expectedErrors += "vortanex: note: " + note.get<std::string>() + "\r\n";
      }
    }
    const std::string refusal = page["fields"][field]["error"].get<std::string>();
    const std::string failure =
        inputs.accepted() ? page["cases"][0]["failure"].get<std::string>() : std::string();
    if (refusal.starts_with("input conversion error: ")) {
      EXPECT_EQ(console.status, 64);
      expectedErrors += "vortanex: severe (64): input conversion error" + consoleUnit;
    } else if (!refusal.empty()) {
      EXPECT_EQ(console.status, 65);
      expectedErrors += "vortanex: severe (65): " + refusal + consoleUnit;
    } else if (!failure.empty()) {
      EXPECT_EQ(console.status, 66);
      expectedErrors += "vortanex: severe (66): " + failure + "\r\n";
    } else {
      EXPECT_EQ(console.status, 0);
      expectedErrors += "Normal termination of the VORTANEX application.\r\n";
    }
    EXPECT_EQ(console.errorOutput, expectedErrors);
    EXPECT_EQ(inputs.accepted(), console.status == 0 || console.status == 66);
    if (!inputs.accepted()) continue;

    // The page's cells, in order with blanks between them, are the report's parameter line.
    const auto report = files.find("/work/report.txt");
    ASSERT_NE(report, nullptr);
    const std::string line = parameterLineOf(report->bytes);
    std::string composed;
    for (const json& cell : page["selected"]["parameters"]["cells"]) {
      const std::string text = cell.get<std::string>();
      const std::size_t at = line.find(text, composed.size());
      ASSERT_NE(at, std::string::npos) << text << " in [" << line << "]";
      composed.append(at - composed.size(), ' ').append(text);
    }
    EXPECT_EQ(composed.append(line.size() - composed.size(), ' '), line);
  }
}

}  // namespace
}  // namespace vortanex::web

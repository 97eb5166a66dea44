// An answer longer than its field is read as always, and a note on standard error says so.
#include <gtest/gtest.h>

#include "console_text.h"
#include "in_process_run.h"

namespace vortanex {
namespace {

using testing::answers;
using testing::closingMessage;
using testing::FixedClock;
using testing::fixedInstant;
using testing::MemoryFileSystem;
using testing::runInProcess;
using testing::RunOutcome;

// The expected note ends in CRLF, as the run's error output does.
std::string note(const std::string& typed, const std::string& read, int width) {
  return "vortanex: note: answer \"" + typed + "\" is read as \"" + read + "\" (only its first " +
         std::to_string(width) + " characters count)\r\n";
}

// "0.0325" has six characters; the five-character field keeps "0.032", and that value is designed
// and printed.
TEST(AnswerNote, AValuePastItsFieldIsReadAsItsFirstFiveCharacters) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(answers("r.rpt", {"16"}, {"2"}, {"0.0325"}, {"24"}, {"1.4"}, "Y"), files, clock);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, note("0.0325", "0.032", 5) + closingMessage);
  // The paving allowance designed and printed is 0.032.
  EXPECT_NE(files.find("/work/r.rpt")->bytes.find("  16.00    1.400   24.000   9   2.000    0.032"),
            std::string::npos);
}

TEST(AnswerNote, ACountPastItsFieldIsReadAsItsFirstTwoCharacters) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess("r.rpt\n1 wheel\n16\n1\n2\n1\n.03\n1\n24\n1\n1.4\nY\n", files, clock);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, note("1 wheel", "1 ", 2) + closingMessage);
  EXPECT_EQ(run.output, testing::fullDialog);  // one wheel load asked
}

TEST(AnswerNote, ANamePastItsFieldNamesTheFileByItsFirst24Characters) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  // 35 characters, of which the first 24 name the file.
  const std::string typed = "slab-design-for-bridge-42-final.rpt";
  const RunOutcome run = runInProcess(testing::caseAAnswers(typed), files, clock);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, note(typed, "slab-design-for-bridge-4", 24) + closingMessage);
  EXPECT_TRUE(files.find("/work/slab-design-for-bridge-4"));
}

TEST(AnswerNote, ALongAnswerIsShownByItsFirstSixtyCharacters) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  // 73 characters. The note shows the first 60 followed by "...", and the field reads "16   ".
  const std::string typed = "16" + std::string(70, ' ') + "x";
  const RunOutcome run =
      runInProcess(answers("r.rpt", {typed}, {"2"}, {".03"}, {"24"}, {"1.4"}, "Y"), files, clock);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, note(typed.substr(0, 60) + "...", "16   ", 5) + closingMessage);
}

TEST(AnswerNote, NoNoteForBlanksPastTheFieldOrForLetters) {
  MemoryFileSystem files;
  files.add("/work/r.rpt", "old");
  FixedClock clock(fixedInstant);
  // Blanks past a field draw no note, nor do letters after the first on the yes-or-no answers.
  // "yes, replace it" answers the question about the existing file.
  const RunOutcome run = runInProcess(
      "r.rpt      \nyes, replace it\n1   \n16      \n1\n2\n1\n.03\n1\n24\n1\n1.4\n"
      "Yes please\n",
      files, clock);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, closingMessage);
}

TEST(AnswerNote, AnUnreadableAnswerGetsItsDiagnosticAlone) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  // "16 kips" cannot be read as a number, so the run stops with status 64 and prints no length
  // note.
  const RunOutcome run = runInProcess("r.rpt\n1\n16 kips\n", files, clock);
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(run.errorOutput,
            "vortanex: severe (64): input conversion error, unit 5, file CONIN$\r\n");
}

TEST(AnswerNote, ARefusedValueGetsItsNoteFirst) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  // "-1.0001" is cut to "-1.00": its note comes first, then the refusal of a negative value with
  // status 65.
  const RunOutcome run = runInProcess("r.rpt\n1\n-1.0001\n", files, clock);
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.errorOutput,
            note("-1.0001", "-1.00", 5) +
                "vortanex: severe (65): wheel load must not be negative, unit 5, file CONIN$\r\n");
}

}  // namespace
}  // namespace vortanex

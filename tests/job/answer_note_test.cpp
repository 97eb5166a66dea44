// An answer longer than its field is read as always, and a note on standard error says so.
#include "job/answer_note.h"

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

// The standard-error line expected for an over-long answer: the answer as typed, what its field
// reads, and the field's width, ending in CRLF.
std::string note(const std::string& typed, const std::string& read, int width) {
  return "vortanex: note: answer \"" + typed + "\" is read as \"" + read + "\" (only its first " +
         std::to_string(width) + " characters count)\r\n";
}

// "0.0325" is six characters, so its five-character field reads "0.032". The report line shows
// that the design used 0.032 and not the typed value.
TEST(AnswerNote, AValuePastItsFieldIsReadAsItsFirstFiveCharacters) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess(answers("r.rpt", {"16"}, {"2"}, {"0.0325"}, {"24"}, {"1.4"}, "Y"), files, clock);
  EXPECT_EQ(run.status, 0);
  // The note comes before the closing message on standard error, and the run still ends with
  // status 0.
  EXPECT_EQ(run.errorOutput, note("0.0325", "0.032", 5) + closingMessage);
  // The paving allowance designed and printed is 0.032.
  EXPECT_NE(files.find("/work/r.rpt")->bytes.find("  16.00    1.400   24.000   9   2.000    0.032"),
            std::string::npos);
}

// "1 wheel" keeps "1 " in its two columns, so one wheel load is read, and standard output is the
// ordinary full dialog.
TEST(AnswerNote, ACountPastItsFieldIsReadAsItsFirstTwoCharacters) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run =
      runInProcess("r.rpt\n1 wheel\n16\n1\n2\n1\n.03\n1\n24\n1\n1.4\nY\n", files, clock);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, note("1 wheel", "1 ", 2) + closingMessage);
  EXPECT_EQ(run.output, testing::fullDialog);  // one wheel load asked
}

// The file created is named by exactly the 24 characters the field keeps:
// "slab-design-for-bridge-4".
TEST(AnswerNote, ANamePastItsFieldNamesTheFileByItsFirst24Characters) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const std::string typed = "slab-design-for-bridge-42-final.rpt";
  const RunOutcome run = runInProcess(testing::caseAAnswers(typed), files, clock);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, note(typed, "slab-design-for-bridge-4", 24) + closingMessage);
  EXPECT_TRUE(files.find("/work/slab-design-for-bridge-4"));
}

// The answer is 73 characters: "16", 70 blanks, then "x". The note shows its first 60 followed by
// "...", while the field reads "16" and three blanks.
TEST(AnswerNote, ALongAnswerIsShownByItsFirstSixtyCharacters) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const std::string typed = "16" + std::string(70, ' ') + "x";
  const RunOutcome run =
      runInProcess(answers("r.rpt", {typed}, {"2"}, {".03"}, {"24"}, {"1.4"}, "Y"), files, clock);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, note(typed.substr(0, 60) + "...", "16   ", 5) + closingMessage);
}

// The "..." comes only when the answer is longer than the 60 characters shown.
TEST(AnswerNote, OnlyAnAnswerLongerThanSixtyCharactersIsCut) {
  // A typed length paired with whether the note should cut the answer.
  struct Length {
    std::size_t typed;
    bool cut;
  };
  for (const Length length : {Length{59, false}, Length{60, false}, Length{61, true}}) {
    MemoryFileSystem files;
    FixedClock clock(fixedInstant);
    // The length is 2 + (n - 3) + 1 = n, giving 59, 60 and 61. The "x" always lies past the
    // five-character field, so each run writes a note.
    const std::string typed = "16" + std::string(length.typed - 3, ' ') + "x";
    // Only 61 exceeds 60, so only that answer is cut to 60 characters with "..." after it.
    const std::string shown = length.cut ? typed.substr(0, 60) + "..." : typed;
    const RunOutcome run =
        runInProcess(answers("r.rpt", {typed}, {"2"}, {".03"}, {"24"}, {"1.4"}, "Y"), files, clock);
    EXPECT_EQ(run.status, 0) << length.typed;
    EXPECT_EQ(run.errorOutput, note(shown, "16   ", 5) + closingMessage) << length.typed;
  }
}

// Raw bytes of an answer never reach the terminal as control: control bytes and bytes of
// broken UTF-8 show as \xHH, in the answer and in what its field reads alike.
TEST(AnswerNote, ControlBytesAndBrokenUtf8AreShownEscaped) {
  // A label, the whole dialog input, the answer as the note shows it, its field's reading as
  // shown, and the field width.
  struct Case {
    const char* what;
    std::string input;
    std::string typed;
    std::string read;
    int width;
  };
  // Escape sequences after "16   " fall outside the value field; the note shows their ESC bytes as
  // \x1B.
  const std::string inverse = "16   \x1B[7mX\x1B[0m";
  // 23 'n's followed by a two-byte é put the 24-character cut after é's first byte. The read name
  // ends in an escaped lone \xC3, while the whole answer shows é intact.
  const std::string cutName = std::string(23, 'n') + "\xC3\xA9.rpt";  // é across the cut
  const Case cases[] = {
      {"inverse video past a value",
       answers("r.rpt", {inverse}, {"2"}, {".03"}, {"24"}, {"1.4"}, "Y"), "16   \\x1B[7mX\\x1B[0m",
       "16   ", 5},
      {"carriage return and tab past a count",
       "r.rpt\n1 \r\t\n16\n1\n2\n1\n.03\n1\n24\n1\n1.4\nY\n", "1 \\x0D\\x09", "1 ", 2},
      {"a name cut inside a character", testing::caseAAnswers(cutName),
       std::string(23, 'n') + "\xC3\xA9.rpt", std::string(23, 'n') + "\\xC3", 24},
      {"control bytes inside the name's field",
       testing::caseAAnswers(std::string("a\x01\x7F") + std::string(21, 'b') + "\xFF"),
       "a\\x01\\x7F" + std::string(21, 'b') + "\\xFF", "a\\x01\\x7F" + std::string(21, 'b'), 24},
  };
  // Each case gets its own file system and clock, so no report carries over between cases.
  for (const Case& c : cases) {
    MemoryFileSystem files;
    FixedClock clock(fixedInstant);
    const RunOutcome run = runInProcess(c.input, files, clock);
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.errorOutput, note(c.typed, c.read, c.width) + closingMessage) << c.what;
  }
}

// Bytes 0x00 to 0x1F and 0x7F are escaped, while backslash and quotes pass unchanged. Well-formed
// UTF-8 up to U+10FFFF passes through. Every byte of an ill-formed sequence is escaped: lone
// continuations, cut-short forms, overlong forms, surrogates, values past U+10FFFF and leads from
// F5 up. In the last case only the bad lead is escaped, and the valid é after it is kept.
TEST(AnswerNote, VisibleBytesEscapesExactlyControlsDeleteAndBrokenUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x01\x1F \x7E\x7F", "\\x01\\x1F ~\\x7F"},
      {"\t\r\n\x1B", "\\x09\\x0D\\x0A\\x1B"},
      {"back\\slash \"quoted\"", "back\\slash \"quoted\""},
      {"\xC2\x80 \xC3\xA9 \xE2\x82\xAC \xED\x9F\xBF \xEE\x80\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
       "\xC2\x80 \xC3\xA9 \xE2\x82\xAC \xED\x9F\xBF \xEE\x80\x80 \xF0\x9F\x98\x80 "
       "\xF4\x8F\xBF\xBF"},
      {"\x80", "\\x80"},                               // a continuation byte alone
      {"\xC3", "\\xC3"},                               // cut short at the end
      {std::string("\xC3") + "A", "\\xC3A"},           // cut short by a letter
      {"\xE2\x82x", "\\xE2\\x82x"},                    // three-byte form cut short
      {"\xF0\x9F\x98", "\\xF0\\x9F\\x98"},             // four-byte form cut short at the end
      {"\xC0\xAF \xC1\xBF", "\\xC0\\xAF \\xC1\\xBF"},  // overlong two-byte forms
      {"\xE0\x9F\xBF", "\\xE0\\x9F\\xBF"},             // overlong three-byte form
      {"\xF0\x8F\xBF\xBF", "\\xF0\\x8F\\xBF\\xBF"},    // overlong four-byte form
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},             // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},    // past U+10FFFF
      {"\xF5\x80\x80\x80 \xFE\xFF", "\\xF5\\x80\\x80\\x80 \\xFE\\xFF"},
      {"\xC3\xC3\xA9", "\\xC3\xC3\xA9"},  // a good character right after a bad lead
  };
  // The expected text is printed on failure to name the case.
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(visibleBytes(bytes), shown) << shown;
}

// A report already at /work/r.rpt makes the dialog take "yes, replace it" as an answer. Blanks
// past a field and words after a letter answer ("Yes please") produce no note, so standard error
// holds the closing message alone.
TEST(AnswerNote, NoNoteForBlanksPastTheFieldOrForLetters) {
  MemoryFileSystem files;
  files.add("/work/r.rpt", "old");
  FixedClock clock(fixedInstant);
  const RunOutcome run = runInProcess(
      "r.rpt      \nyes, replace it\n1   \n16      \n1\n2\n1\n.03\n1\n24\n1\n1.4\n"
      "Yes please\n",
      files, clock);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errorOutput, closingMessage);
}

// "16 kips" cannot be read, so the run stops with status 64. Only the conversion diagnostic
// appears, with no note about the answer's length.
TEST(AnswerNote, AnUnreadableAnswerGetsItsDiagnosticAlone) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run = runInProcess("r.rpt\n1\n16 kips\n", files, clock);
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(run.errorOutput,
            "vortanex: severe (64): input conversion error, unit 5, file CONIN$\r\n");
}

// "-1.0001" reads as -1.00 and is refused with status 65; its note is printed before the
// diagnostic.
TEST(AnswerNote, ARefusedValueGetsItsNoteFirst) {
  MemoryFileSystem files;
  FixedClock clock(fixedInstant);
  const RunOutcome run = runInProcess("r.rpt\n1\n-1.0001\n", files, clock);
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.errorOutput,
            note("-1.0001", "-1.00", 5) +
                "vortanex: severe (65): wheel load must not be negative, unit 5, file CONIN$\r\n");
}

}  // namespace
}  // namespace vortanex

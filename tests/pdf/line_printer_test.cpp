/*
 * Checks how LinePrinter places records on pages. The first character of each record is a carriage
 * control: blank, empty or unknown advances one line, '0' advances two, '+' prints over the last
 * line, and '1' starts a page. The rest of the record is the text. Finished pages go to a callback
 * as (line, text) pairs. The table-driven test traces records to the expected pages, and the last
 * test covers endPage and pageOpen.
 */
#include "pdf/line_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vortanex::pdf {
namespace {

using Page = std::vector<std::pair<int, std::string>>;

// Copies each line out of the span while the callback runs. The closing endPage delivers the page
// still open after the last record.
std::vector<Page> printed(const std::vector<std::string>& records, int linesPerPage,
                          bool endAtClose = true) {
  std::vector<Page> pages;
  LinePrinter printer(linesPerPage, [&](std::span<const PrintedLine> lines) {
    Page page;
    for (const PrintedLine& line : lines) page.emplace_back(line.line, line.text);
    pages.push_back(page);
  });
  for (const std::string& record : records) printer.print(record);
  if (endAtClose) printer.endPage();
  return pages;
}

struct Movement {
  const char* what;
  std::vector<std::string> records;
  int linesPerPage;
  std::vector<Page> pages;
};

class LinePrinterMoves : public ::testing::TestWithParam<Movement> {};

TEST_P(LinePrinterMoves, PagesHoldTheirLinesWhereTheControlsPutThem) {
  const Movement& m = GetParam();
  EXPECT_EQ(printed(m.records, m.linesPerPage), m.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, LinePrinterMoves,
    ::testing::Values(
        Movement{"blankControlAdvancesOneLine",
                 {" a", " b", " c"},
                 60,
                 {{{1, "a"}, {2, "b"}, {3, "c"}}}},
        Movement{"zeroSkipsALine", {" a", "0b", "0c"}, 60, {{{1, "a"}, {3, "b"}, {5, "c"}}}},
        Movement{"firstRecordZeroLeavesLineOneBlank", {"0a", " b"}, 60, {{{2, "a"}, {3, "b"}}}},
        Movement{
            "plusPrintsOverTheLastLine", {" a", "+_", " b"}, 60, {{{1, "a"}, {1, "_"}, {2, "b"}}}},
        Movement{"plusFirstOnAPageTakesLineOne", {"+x"}, 60, {{{1, "x"}}}},
        Movement{"emptyAndOtherControlsAdvanceOneLine",
                 {" a", "", "2b", "-c"},
                 60,
                 {{{1, "a"}, {3, "b"}, {4, "c"}}}},
        Movement{
            "blankRecordsOnlyMoveThePaper", {" a", " ", "    ", " b"}, 60, {{{1, "a"}, {4, "b"}}}},
        Movement{"oneStartsAPageWithTextOnLineOne",
                 {" a", " b", "1c", " d"},
                 60,
                 {{{1, "a"}, {2, "b"}}, {{1, "c"}, {2, "d"}}}},
        Movement{"oneAsTheFirstRecordMakesNoEmptyPage", {"1a"}, 60, {{{1, "a"}}}},
        Movement{"bareOneGivesAPageWithItsFirstLineBlank",
                 {" a", "1", "0b"},
                 60,
                 {{{1, "a"}}, {{3, "b"}}}},
        Movement{"lastLineFits", {" 1", " 2", " 3"}, 3, {{{1, "1"}, {2, "2"}, {3, "3"}}}},
        Movement{"aLinePastTheLastGoesToLineOneOfANewPage",
                 {" 1", " 2", " 3", " 4"},
                 3,
                 {{{1, "1"}, {2, "2"}, {3, "3"}}, {{1, "4"}}}},
        Movement{"aSkipPastTheLastGoesToLineOneOfANewPage",
                 {" 1", " 2", "0x"},
                 3,
                 {{{1, "1"}, {2, "2"}}, {{1, "x"}}}},
        Movement{"textKeepsItsInnerAndLeadingBlanks", {"   a  b "}, 60, {{{1, "  a  b "}}}}),
    [](const auto& info) { return std::string(info.param.what); });

// endPage on no open page delivers nothing. A second endPage after the first also delivers
// nothing, so done stays 1. "1b" then opens a fresh page without an empty one before it.
TEST(LinePrinter, EndPageFinishesTheOpenPageOnceAndTheNextRecordStartsANewOne) {
  std::vector<Page> pages;
  int done = 0;
  LinePrinter printer(60, [&](std::span<const PrintedLine> lines) {
    ++done;
    Page page;
    for (const PrintedLine& line : lines) page.emplace_back(line.line, line.text);
    pages.push_back(page);
  });
  EXPECT_FALSE(printer.pageOpen());
  printer.endPage();
  EXPECT_EQ(done, 0);
  printer.print(" a");
  EXPECT_TRUE(printer.pageOpen());
  printer.endPage();
  printer.endPage();
  EXPECT_EQ(done, 1);
  printer.print("1b");  // a new page already: no empty page in between
  printer.endPage();
  EXPECT_EQ(pages, (std::vector<Page>{{{1, "a"}}, {{1, "b"}}}));
}

}  // namespace
}  // namespace vortanex::pdf

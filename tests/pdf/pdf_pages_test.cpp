// The report pages of the PDF as the system's PDF tools read them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pdf_run.h"
#include "pdf_tools.h"

namespace vortanex::testing {
namespace {

// Letter is 612 x 792 pt. 72 printed columns of 7.2 pt (10 per inch) centred across leave
// (612 - 518.4) / 2 = 46.8 pt on each side; 62 lines of 12 pt (6 per inch) centred down leave
// (792 - 744) / 2 = 24 pt above and below.
constexpr double pitch = 7.2;
constexpr double firstColumnX = 46.8;
constexpr double firstLineTop = 24;
constexpr double lineHeight = 12;

double columnX(int column) {
  return firstColumnX + (column - 1) * pitch;
}

struct PdfPagesDocument {
  static constexpr const char* fileName = "three-cases.pdf";
  static RunPlan plan() { return {{caseA, caseB, caseC}}; }
};
using PdfPages = SharedPdf<PdfPagesDocument>;

TEST_F(PdfPages, FourLetterPagesPerCase) {
  ASSERT_EQ(run().finishResult, 0);
  EXPECT_EQ(pageCount(run().path), 12);
  EXPECT_EQ(pageSizes(run().path), std::vector<PageSize>(12, PageSize{612, 792}));
}

TEST_F(PdfPages, EachReportPageReadsAsItsRecords) {
  const auto pages = reportPages(run().records);
  ASSERT_EQ(pages.size(), 9u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    std::vector<std::string> expected;
    for (const std::string& record : pages[i]) {
      const auto words = wordsOf(record.empty() ? record : record.substr(1));
      expected.insert(expected.end(), words.begin(), words.end());
    }
    const int page = pdfPageOfReportPage(static_cast<int>(i));
    EXPECT_EQ(wordsOf(pageText(run().path, page)), expected) << "PDF page " << page;
  }
}

// A word of a record and the printed column of its first character.
struct RecordWord {
  std::string text;
  int column = 0;
};

std::vector<RecordWord> recordWords(const std::string& record) {
  std::vector<RecordWord> words;
  for (std::size_t i = 1; i < record.size();) {
    if (record[i] == ' ') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(record.find(' ', i), record.size());
    words.push_back({record.substr(i, end - i), static_cast<int>(i)});
    i = end;
  }
  return words;
}

// pdftotext -bbox lists words in its own reading order: they are taken top to bottom, left to
// right, and matched to the records' words in the records' order.
TEST_F(PdfPages, WordsStandAtTheirColumnsAndEachRecordOnALineOfItsOwn) {
  const auto pages = reportPages(run().records);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const int page = pdfPageOfReportPage(static_cast<int>(p));
    std::vector<PlacedWord> placed = placedWords(run().path, page);
    std::sort(placed.begin(), placed.end(), [](const PlacedWord& a, const PlacedWord& b) {
      const long ya = std::lround(a.yMax * 10);
      const long yb = std::lround(b.yMax * 10);
      return ya != yb ? ya < yb : a.xMin < b.xMin;
    });
    std::size_t next = 0;
    double lastY = -1;
    for (const std::string& record : pages[p]) {
      const auto words = recordWords(record);
      if (words.empty()) continue;
      ASSERT_LT(next, placed.size()) << "PDF page " << page;
      const double recordY = placed[next].yMax;
      EXPECT_GT(recordY, lastY + 11.9) << "PDF page " << page << ": " << record;
      lastY = recordY;
      for (const RecordWord& word : words) {
        ASSERT_LT(next, placed.size()) << "PDF page " << page;
        const PlacedWord& got = placed[next++];
        ASSERT_EQ(got.text, word.text) << "PDF page " << page << ": " << record;
        EXPECT_NEAR(got.xMin, columnX(word.column), 0.05)
            << "PDF page " << page << " word " << word.text << " column " << word.column;
        EXPECT_NEAR(got.xMax - got.xMin, pitch * static_cast<double>(word.text.size()), 0.05)
            << "PDF page " << page << " word " << word.text;
        EXPECT_NEAR(got.yMax, recordY, 0.05) << "PDF page " << page << " word " << word.text;
      }
    }
    EXPECT_EQ(next, placed.size()) << "PDF page " << page;
  }
}

// The fullest pages fill all 62 lines; the document's first page has no new-page record
// above its date, so it stands a line higher.
TEST_F(PdfPages, LinesStandSixToTheInchFromTheTopMargin) {
  struct Anchor {
    int reportPage;
    std::string word;
    int line;
  };
  const Anchor anchors[] = {
      {0, "05-MAR-09", 2}, {0, "REVISED:", 5},  {0, "Minimum", 7}, {0, "(ft-in)", 20},
      {0, "Page", 61},     {1, "05-MAR-09", 3}, {1, "Minimum", 8}, {1, "(ft-in)", 21},
      {1, "Page", 62},     {2, "Page", 57},     {3, "Page", 62},   {7, "Page", 62},
  };
  // Every word's box stands the same way on its line; its middle lies within the line's band.
  double offset = 0;
  bool first = true;
  for (const Anchor& anchor : anchors) {
    const int page = pdfPageOfReportPage(anchor.reportPage);
    const auto placed = placedWords(run().path, page);
    const auto found = std::find_if(placed.begin(), placed.end(),
                                    [&](const PlacedWord& w) { return w.text == anchor.word; });
    ASSERT_NE(found, placed.end()) << anchor.word << " on PDF page " << page;
    const double bandTop = firstLineTop + (anchor.line - 1) * lineHeight;
    const double middle = (found->yMin + found->yMax) / 2;
    EXPECT_GT(middle, bandTop) << anchor.word << " on PDF page " << page;
    EXPECT_LT(middle, bandTop + lineHeight) << anchor.word << " on PDF page " << page;
    if (first) {
      offset = found->yMax - bandTop;
      first = false;
    }
    EXPECT_NEAR(found->yMax - bandTop, offset, 0.05)
        << anchor.word << " on PDF page " << page << " should be on line " << anchor.line;
  }
}

// The fullest page, rendered a pixel per point: ink only within the 12 pt bands of the lines
// that hold text, and some in each of them. Line 1 (the new-page record), 2, 7, 10, 22 and 59
// to 61 are blank.
TEST_F(PdfPages, InkStaysWithinTheBandsOfTheLinesWithText) {
  std::vector<bool> textLine(63, false);
  for (int line : {3, 4, 5, 6, 8, 9, 62}) textLine[line] = true;
  for (int line = 11; line <= 21; ++line) textLine[line] = true;
  for (int line = 23; line <= 58; ++line) textLine[line] = true;

  const GreyImage image = renderPage(run().path, pdfPageOfReportPage(1), folder());
  ASSERT_EQ(image.height, 792);
  std::vector<int> inkRows(63, 0);
  for (int row = 0; row < image.height; ++row) {
    int dark = 0;
    for (int x = 0; x < image.width; ++x) dark += image.at(x, row) < 128 ? 1 : 0;
    if (dark == 0) continue;
    const double top = row;  // the pixel row covers [row, row + 1) pt
    const int line = static_cast<int>(std::floor((top - firstLineTop) / lineHeight)) + 1;
    ASSERT_GE(line, 1) << "ink on row " << row << " above the first line";
    ASSERT_LE(line, 62) << "ink on row " << row << " below the last line";
    EXPECT_TRUE(textLine[static_cast<std::size_t>(line)])
        << "ink on row " << row << ", line " << line;
    ++inkRows[static_cast<std::size_t>(line)];
  }
  for (int line = 1; line <= 62; ++line) {
    if (textLine[static_cast<std::size_t>(line)]) {
      EXPECT_GT(inkRows[static_cast<std::size_t>(line)], 0) << "line " << line;
    }
  }
}

TEST_F(PdfPages, TheFontIsEmbedded) {
  const ToolResult fonts = runTool("pdffonts '" + run().path + "'");
  ASSERT_EQ(fonts.status, 0);
  const std::vector<std::string> words = wordsOf(fonts.output);
  // Header (name type encoding emb sub uni object ID), a rule, then one row per font.
  const auto row = std::find_if(words.begin(), words.end(), [](const std::string& w) {
    return w.find("DejaVuSansMono") != std::string::npos;
  });
  ASSERT_NE(row, words.end()) << fonts.output;
  ASSERT_GE(words.end() - row, 5);
  EXPECT_EQ(*(row + 3), "yes") << fonts.output;  // TrueType WinAnsi [emb]
  EXPECT_EQ(std::count_if(words.begin(), words.end(),
                          [](const std::string& w) { return w == "TrueType"; }),
            1)
      << "one font for the whole document\n"
      << fonts.output;
}

TEST_F(PdfPages, OneBookmarkPerCaseAtItsFirstPage) {
  const std::vector<Bookmark> expected = {
      {1,
       "Case 1: 16.00 kips, fc 1.400, fs 24.000, n 9, cover 2.000, paving 0.030, "
       "continuity 0.8"},
      {5,
       "Case 2: 16.00 kips, fc 1.400, fs 12.000, n 9, cover 2.000, paving 0.030, "
       "continuity 0.8"},
      {9,
       "Case 3: 20.00 kips, fc 1.200, fs 20.000, n 10, cover 2.500, paving 0.000, "
       "continuity 1.0"},
  };
  EXPECT_EQ(bookmarks(run().path), expected);
}

TEST_F(PdfPages, TitleAndCreationDateAreTheGivenOnes) {
  const ToolResult info = runTool("pdfinfo -isodates '" + run().path + "'");
  EXPECT_NE(info.output.find("Title:           vortanex test report\n"), std::string::npos)
      << info.output;
  EXPECT_NE(info.output.find("CreationDate:    2009-03-05T09:04:07-08"), std::string::npos)
      << info.output;
}

}  // namespace
}  // namespace vortanex::testing

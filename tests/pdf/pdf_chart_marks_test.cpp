// Chart pages of cases cut short, and of values the axes cannot hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "design/case_constants.h"
#include "design/case_design.h"
#include "pdf/chart_geometry.h"
#include "pdf_run.h"
#include "pdf_tools.h"

namespace vortanex::testing {
namespace {

constexpr int dark = 80;

int darkPixelsIn(const GreyImage& image, int left, int top, int right, int bottom) {
  int count = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) count += image.at(column, row) < dark;
  }
  return count;
}

std::string joinedWords(const std::string& text) {
  std::string joined;
  for (const std::string& w : wordsOf(text)) joined += w + " ";
  return joined;
}

// Case A whole, then a case that cannot be designed at 7'10": two report pages, then its chart.
struct FailedCaseDocument {
  static constexpr const char* fileName = "failed.pdf";
  static RunPlan plan() { return {{caseA, caseFailing}}; }
};
using PdfFailedCase = SharedPdf<FailedCaseDocument>;

constexpr int failedChartPage = 7;
constexpr int failedSpanInches = 7 * 12 + 10;

TEST_F(PdfFailedCase, ItsChartIsTitledIncompleteAndNamesTheSpan) {
  ASSERT_EQ(pageCount(run().path), failedChartPage);
  const std::string first = joinedWords(pageText(run().path, 4));
  EXPECT_NE(first.find("Case 1 of 2 Wheel"), std::string::npos) << first;
  const std::string chart = joinedWords(pageText(run().path, failedChartPage));
  EXPECT_NE(chart.find("Case 2 of 2 (incomplete)"), std::string::npos) << chart;
  EXPECT_NE(chart.find("design not possible at 7'10\""), std::string::npos) << chart;
}

TEST_F(PdfFailedCase, SpansDesignedAreDrawnAndNothingPastTheFailedOne) {
  const CaseDesign design = designCase(caseFailing);
  ASSERT_TRUE(design.failure.has_value());
  ASSERT_EQ(design.failure->span.totalInches(), failedSpanInches);
  const pdf::ChartGeometry g = pdf::chartGeometry(design.results);
  const GreyImage image = renderPage(run().path, failedChartPage, folder());

  // The last span designed, 7'9": its thickness step stands at its level.
  const SpanResult& last = design.results.back();
  const int x = static_cast<int>(g.xOfSpan(last.span.totalInches()));
  const int y = static_cast<int>(g.yOfThickness(last.thickness));
  EXPECT_GT(darkPixelsIn(image, x - 1, y - 1, x - 1, y + 1), 0);

  // The failed span: a mark below the axis; past it and its words, no line at all.
  const double failedX = g.xOfSpan(failedSpanInches);
  const int bottom = static_cast<int>(g.frame.bottom);
  EXPECT_GT(darkPixelsIn(image, static_cast<int>(failedX) - 1, bottom + 3,
                         static_cast<int>(failedX) + 1, bottom + 5),
            0);
  EXPECT_EQ(darkPixelsIn(image, static_cast<int>(failedX) + 14, static_cast<int>(g.frame.top) + 2,
                         static_cast<int>(g.frame.right) - 3, bottom - 2),
            0);
}

// Past the failed span nothing but grids: each labelled spacing that no thickness grid line
// is near has a faint dashed line of its own across there.
TEST_F(PdfFailedCase, SpacingTicksHaveFaintGridLinesOfTheirOwn) {
  const CaseDesign design = designCase(caseFailing);
  const pdf::ChartGeometry g = pdf::chartGeometry(design.results);
  const GreyImage image = renderPage(run().path, failedChartPage, folder());
  const int left = static_cast<int>(g.xOfSpan(failedSpanInches)) + 14;
  const int right = static_cast<int>(g.frame.right) - 3;
  int linesSeen = 0;
  for (int i = 0; i < g.spacing.tickCount(); ++i) {
    const double y = g.yOfSpacing(g.spacing.tick(i));
    bool nearThicknessGrid = y < g.frame.top + 3 || y > g.frame.bottom - 3;
    for (int t = 0; t < g.thickness.tickCount(); ++t) {
      nearThicknessGrid =
          nearThicknessGrid || std::abs(g.yOfThickness(g.thickness.tick(t)) - y) < 3;
    }
    if (nearThicknessGrid) continue;
    int greyColumns = 0;
    for (int column = left; column <= right; ++column) {
      for (int row = static_cast<int>(y) - 1; row <= static_cast<int>(y) + 1; ++row) {
        if (image.at(column, row) < 252) {
          ++greyColumns;
          break;
        }
      }
    }
    EXPECT_EQ(darkPixelsIn(image, left, static_cast<int>(y) - 1, right, static_cast<int>(y) + 1),
              0);
    EXPECT_GT(greyColumns * 5, (right - left + 1) * 2) << "spacing " << g.spacing.tick(i);
    EXPECT_LT(greyColumns, right - left + 1) << "dashed, not solid";
    ++linesSeen;
  }
  EXPECT_GE(linesSeen, 2);
}

// Results no design gives, put straight to a chart: required thickness -1E30 up to 7'8",
// an infinite thickness at 5'0", none at 10'3", a spacing of 20 in at 10'0".
std::vector<SpanResult> unruly() {
  std::vector<SpanResult> results;
  SpanLength span = firstSpan;
  for (int i = 0; i < spansPerCase; ++i, span.advance()) {
    SpanResult r;
    r.span = span;
    r.minimumThickness = span.totalInches() <= 92 ? -1e30 : 6.5;
    r.thickness = 7 + 0.01 * i;
    r.mainBar = 5;
    r.mainSpacing = 7;
    if (span.totalInches() == 60) r.thickness = INFINITY;
    if (span.totalInches() == 123) r.thickness = NAN;
    if (span.totalInches() == 120) r.mainSpacing = 20;
    results.push_back(r);
  }
  return results;
}

TEST(PdfChartOffTheAxis, ValuesTheAxesCannotHoldStandOnTheFrameWithMarks) {
  const ScratchFolder folder;
  const std::string path = folder.path() + "/unruly.pdf";
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  const std::vector<SpanResult> results = unruly();
  {
    PdfReport pdf(
        [&](std::string_view bytes) {
          return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : EIO;
        },
        "unruly", pdfInstant, 1);
    pdf.beginCase(caseA, computeCaseConstants(caseA));
    for (const SpanResult& r : results) pdf.addRow(r);
    pdf.endCase();
    ASSERT_EQ(pdf.finish(), 0);
  }
  std::fclose(file);

  const pdf::ChartGeometry g = pdf::chartGeometry(results);
  EXPECT_LE(g.thickness.tickCount(), pdf::maximumTicks);
  const GreyImage image = renderPage(path, 1, folder.path());
  const int top = static_cast<int>(g.frame.top);
  const int bottom = static_cast<int>(g.frame.bottom);
  // Just inside the frame's edge at a span's column: where a mark stands.
  auto markAt = [&](int inches, int edgeRow, int inward) {
    const int x = static_cast<int>(g.xOfSpan(inches));
    return darkPixelsIn(image, x, edgeRow + 3 * inward, x, edgeRow + 3 * inward);
  };
  EXPECT_GT(markAt(42, bottom, -1), 0);   // 3'6": the first of the run below
  EXPECT_GT(markAt(72, bottom, -1), 0);   // 6'0": a whole foot within it
  EXPECT_GT(markAt(92, bottom, -1), 0);   // 7'8": its last
  EXPECT_EQ(markAt(132, bottom, -1), 0);  // 11'0": nothing off there
  EXPECT_GT(markAt(60, top, 1), 0);       // 5'0": infinite thickness
  EXPECT_GT(markAt(120, top, 1), 0);      // 10'0": spacing above 9
  EXPECT_GT(markAt(123, bottom, -1), 0);  // 10'3": no number, a cross

  const std::string text = joinedWords(pageText(path, 1));
  EXPECT_NE(text.find("Value off the axis, drawn at the frame"), std::string::npos) << text;
}

}  // namespace
}  // namespace vortanex::testing

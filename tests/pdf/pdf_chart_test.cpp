// The chart page of each case, read back as text and as pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "design/case_design.h"
#include "pdf/chart_geometry.h"
#include "pdf_run.h"
#include "pdf_tools.h"

namespace vortanex::testing {
namespace {

struct PdfChartDocument {
  static constexpr const char* fileName = "charts.pdf";
  static RunPlan plan() { return {{caseA, caseC}}; }
};
using PdfChart = SharedPdf<PdfChartDocument>;

TEST_F(PdfChart, TitleHoldsTheCaseValuesAndItsNumber) {
  struct Expected {
    int page;
    std::vector<std::string> texts;
  };
  const Expected charts[] = {
      {4,
       {"Case 1 of 2", "Wheel load 16.00 kips", "fc 1.400 ksi", "fs 24.000 ksi", "n 9",
        "cover 2.000 in", "paving 0.030 kips/ft^2", "Continuity factor 0.8"}},
      {8,
       {"Case 2 of 2", "Wheel load 20.00 kips", "fc 1.200 ksi", "fs 20.000 ksi", "n 10",
        "cover 2.500 in", "paving 0.000 kips/ft^2", "Continuity factor 1.0"}},
  };
  for (const Expected& chart : charts) {
    const std::string text = pageText(run().path, chart.page);
    for (const std::string& wanted : chart.texts) {
      EXPECT_NE(text.find(wanted), std::string::npos)
          << "page " << chart.page << " lacks " << wanted << "\n"
          << text;
    }
  }
}

TEST_F(PdfChart, AxesLegendAndBarSizesAreLabelled) {
  const std::string text = pageText(run().path, 4);
  const std::string words = [&] {
    std::string joined;
    for (const std::string& w : wordsOf(text)) joined += w + " ";
    return joined;
  }();
  for (const char* wanted :
       {"Effective span (ft-in)", "Slab thickness (in)", "Main bar spacing (in)",
        "Slab thickness chosen", "Minimum slab thickness required", "3'6\" 4'0\" 5'0\"",
        "11'0\" 12'0\"", "#5 #6"}) {
    EXPECT_NE(words.find(wanted), std::string::npos) << "lacks " << wanted << "\n" << text;
  }
  // Every value stands on its axes: no row for marks of values off them.
  EXPECT_EQ(words.find("off the axis"), std::string::npos) << text;
  // Case A's thicknesses run from 6.065 to 9: half inches from 5.5 to 9.5.
  for (const char* tick : {"5.5", "6.0", "9.5"}) {
    EXPECT_NE(words.find(std::string(" ") + tick + " "), std::string::npos) << tick;
  }
}

// Spans where only the thickness line passes near its point: the other lines are at least
// 8 pt away, no bar size changes beside the span, no marker stands on it.
std::vector<std::size_t> clearSpans(const pdf::ChartGeometry& g,
                                    const std::vector<SpanResult>& results) {
  std::vector<std::size_t> clear;
  for (std::size_t i = 1; i + 1 < results.size(); ++i) {
    const SpanResult& r = results[i];
    const double y = g.yOfThickness(r.thickness);
    if (std::abs(g.yOfThickness(r.minimumThickness) - y) < 8) continue;
    if (std::abs(g.yOfSpacing(r.mainSpacing) - y) < 8) continue;
    if (std::abs(g.yOfSpacing(results[i - 1].mainSpacing) - y) < 8) continue;
    if (std::abs(g.yOfSpacing(results[i + 1].mainSpacing) - y) < 8) continue;
    if (results[i - 1].mainBar != r.mainBar || results[i + 1].mainBar != r.mainBar) continue;
    if (r.span.inches % 6 == 0) continue;
    clear.push_back(i);
  }
  return clear;
}

TEST_F(PdfChart, ThicknessLineStandsWhereTheGeometryPutsIt) {
  struct Chart {
    int page;
    DesignCase designCase;
  };
  for (const Chart& chart : {Chart{4, caseA}, Chart{8, caseC}}) {
    const std::vector<SpanResult> results = designCase(chart.designCase).results;
    const pdf::ChartGeometry g = pdf::chartGeometry(results);
    const std::vector<std::size_t> clear = clearSpans(g, results);
    ASSERT_GE(clear.size(), 2u);
    const GreyImage image = renderPage(run().path, chart.page, folder());
    ASSERT_EQ(image.width, 612);
    ASSERT_EQ(image.height, 792);

    // One span early in the case, one late; the thickness differs between them.
    for (std::size_t i : {clear.front(), clear.back()}) {
      const SpanResult& r = results[i];
      const double x = g.xOfSpan(r.span.totalInches());
      const double y = g.yOfThickness(r.thickness);
      const int column = static_cast<int>(std::floor(x));
      int nearest = 1000;
      for (int row = static_cast<int>(g.frame.top) + 2; row < static_cast<int>(g.frame.bottom) - 2;
           ++row) {
        if (image.at(column, row) < 80) {
          nearest = std::min(nearest, static_cast<int>(std::abs(row + 0.5 - y)));
        }
      }
      EXPECT_LE(nearest, 1) << "page " << chart.page << " span " << r.span.feet << "'"
                            << r.span.inches << "\" thickness " << r.thickness << " at (" << x
                            << ", " << y << ")";
    }
  }
}

// The first and the last step reach half an inch of span beyond the data's reach, between it
// and the frame: the lines are cut at the frame, not at the data.
TEST_F(PdfChart, TheEndStepsRunWholeToTheFrame) {
  const std::vector<SpanResult> results = designCase(caseA).results;
  const pdf::ChartGeometry g = pdf::chartGeometry(results);
  const double halfSpan = (g.xOfSpan(1) - g.xOfSpan(0)) / 2;
  ASSERT_GT(g.data.left - halfSpan, g.frame.left + 1);
  const GreyImage image = renderPage(run().path, 4, folder());
  struct End {
    const SpanResult& result;
    double from;  // the columns wholly between the step's outer end and the data's reach
    double to;
  };
  for (const End& end : {End{results.front(), g.data.left - halfSpan, g.data.left},
                         End{results.back(), g.data.right, g.data.right + halfSpan}}) {
    const double y = g.yOfThickness(end.result.thickness);
    const int first = static_cast<int>(std::ceil(end.from));
    const int last = static_cast<int>(std::floor(end.to)) - 1;
    ASSERT_LE(first, last);
    for (int column = first; column <= last; ++column) {
      int darkest = 255;
      for (int row = static_cast<int>(y) - 1; row <= static_cast<int>(y) + 1; ++row) {
        darkest = std::min(darkest, image.at(column, row));
      }
      EXPECT_LT(darkest, 80) << "span " << end.result.span.totalInches() << " column " << column
                             << " at " << y;
    }
  }
}

// Spans where the minimum-thickness line runs clear of the others: 8 pt or more from the
// thickness steps and the spacing line at the span and both its neighbours, no bar size
// change beside it.
std::vector<std::size_t> minimumClearSpans(const pdf::ChartGeometry& g,
                                           const std::vector<SpanResult>& results) {
  std::vector<std::size_t> clear;
  for (std::size_t i = 1; i + 1 < results.size(); ++i) {
    const double y = g.yOfThickness(results[i].minimumThickness);
    bool apart = results[i - 1].mainBar == results[i].mainBar &&
                 results[i + 1].mainBar == results[i].mainBar;
    for (std::size_t j = i - 1; j <= i + 1; ++j) {
      apart = apart && std::abs(g.yOfThickness(results[j].thickness) - y) >= 8 &&
              std::abs(g.yOfSpacing(results[j].mainSpacing) - y) >= 8;
    }
    if (apart) clear.push_back(i);
  }
  return clear;
}

TEST_F(PdfChart, MinimumThicknessLineRunsWhereTheGeometryPutsIt) {
  // Case A needs well under its 7 in at the short spans (6.065 at 3'6"); case C's minimum
  // keeps close to its steps all along.
  const std::vector<SpanResult> results = designCase(caseA).results;
  const pdf::ChartGeometry g = pdf::chartGeometry(results);
  const std::vector<std::size_t> clear = minimumClearSpans(g, results);
  ASSERT_GE(clear.size(), 2u);
  const GreyImage image = renderPage(run().path, 4, folder());
  for (std::size_t i : {clear.front(), clear.back()}) {
    const SpanResult& r = results[i];
    // The dashes are 6 pt on, 3 off: of the nine columns around the span, some are on.
    const double x = g.xOfSpan(r.span.totalInches());
    const double perPoint = (g.yOfThickness(results[i + 1].minimumThickness) -
                             g.yOfThickness(results[i - 1].minimumThickness)) /
                            (g.xOfSpan(results[i + 1].span.totalInches()) -
                             g.xOfSpan(results[i - 1].span.totalInches()));
    int columnsOn = 0;
    for (int column = static_cast<int>(x) - 4; column <= static_cast<int>(x) + 4; ++column) {
      const double y = g.yOfThickness(r.minimumThickness) + (column + 0.5 - x) * perPoint;
      for (int row = static_cast<int>(y) - 2; row <= static_cast<int>(y) + 2; ++row) {
        if (std::abs(row + 0.5 - y) <= 1.5 && image.at(column, row) < 160) {
          ++columnsOn;
          break;
        }
      }
    }
    EXPECT_GE(columnsOn, 3) << "span " << r.span.feet << "'" << r.span.inches << "\" minimum "
                            << r.minimumThickness;
  }
}

}  // namespace
}  // namespace vortanex::testing

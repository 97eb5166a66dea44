// The design explorer's charts as SVG: the case chart drawn as the PDF's chart page draws it,
// where its frame says; the study chart's lines and legend. Read back with Python's XML parser
// and as a browser shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "design/case_constants.h"
#include "design/case_design.h"
#include "pdf/chart_geometry.h"
#include "pdf/linked_chart_pictures.h"
#include "pdf_run.h"
#include "pdf_tools.h"
#include "svg_tools.h"

namespace vortanex::testing {
namespace {

constexpr int dark = 80;

CaseChartInput chartInput(const CaseDesign& design, const DesignCase& values, int number,
                          int count) {
  return {values, design.constants, design.results, design.failure, number, count};
}

// Where a value stands in a picture by its frame alone.
double xIn(const PlotFrame& f, double span) {
  return f.left + (span - f.spanLow) / (f.spanHigh - f.spanLow) * (f.right - f.left);
}
double yIn(const PlotFrame& f, double thickness) {
  return f.bottom -
         (thickness - f.thicknessLow) / (f.thicknessHigh - f.thicknessLow) * (f.bottom - f.top);
}

// Case A whole and the case that fails at 7'10", as the PDF draws them and as pictures.
struct PicturedCase {
  DesignCase values;
  CaseDesign design;
  int pdfChartPage;
  PlotFrame frame;
  std::string path;
  SvgSummary summary;
};

struct CasePicturesDocument {
  static constexpr const char* fileName = "pictured.pdf";
  static RunPlan plan() { return {{caseA, caseFailing}}; }
};

class CasePicture : public SharedPdf<CasePicturesDocument> {
 protected:
  static void SetUpTestSuite() {
    SharedPdf::SetUpTestSuite();
    pictures_ = std::make_unique<LinkedChartPictures>();
    ASSERT_EQ(pictures_->problem(), "");
    const struct {
      const char* name;
      DesignCase values;
      int number;
      int pdfPage;
    } cases[] = {{"caseA", caseA, 1, 4}, {"failing", caseFailing, 2, 7}};
    for (const auto& c : cases) {
      PicturedCase p{c.values, designCase(c.values), c.pdfPage, {}, {}, {}};
      const CaseChartInput input = chartInput(p.design, p.values, c.number, 2);
      p.frame = pictures_->caseFrame(input);
      p.path = folder() + "/" + c.name + ".svg";
      saveFile(p.path, pictures_->caseSvg(input));
      p.summary = probeSvg(p.path);
      pictured_.emplace(c.name, std::move(p));
    }
  }
  static void TearDownTestSuite() {
    images_.clear();
    pictured_.clear();
    pictures_.reset();
    SharedPdf::TearDownTestSuite();
  }
  static const PicturedCase& pictured(const std::string& name) { return pictured_.at(name); }
  // As the browser shows it: both pictures at one start of the browser, when first asked for.
  static const ColourImage& image(const std::string& name) {
    if (images_.empty()) {
      const std::vector<ColourImage> shown =
          renderSvgs({pictured("caseA").path, pictured("failing").path}, caseChartWidth,
                     {static_cast<int>(pictured("caseA").frame.imageHeight),
                      static_cast<int>(pictured("failing").frame.imageHeight)},
                     folder());
      images_ = {{"caseA", shown[0]}, {"failing", shown[1]}};
    }
    return images_.at(name);
  }

 private:
  static inline std::map<std::string, ColourImage> images_;
  static inline std::unique_ptr<LinkedChartPictures> pictures_;
  static inline std::map<std::string, PicturedCase> pictured_;
};

TEST_F(CasePicture, IsAnSvgDocumentOfTheFramesSize) {
  for (const char* name : {"caseA", "failing"}) {
    const PicturedCase& p = pictured(name);
    const std::string height = std::to_string(static_cast<int>(screenChartPage(960).height));
    EXPECT_EQ(p.frame.imageWidth, 960);
    EXPECT_EQ(p.frame.imageHeight, screenChartPage(960).height);
    EXPECT_EQ(p.summary.width, "960px") << name;
    EXPECT_EQ(p.summary.height, height + "px") << name;
    EXPECT_EQ(p.summary.viewBox, "0 0 960 " + height) << name;
  }
}

// Every character the PDF's chart page prints is a glyph of the picture: the same title,
// axis labels, bar sizes, legend and failure note, none more.
TEST_F(CasePicture, DrawsEveryCharacterOfThePdfsChartPage) {
  ASSERT_EQ(pageCount(run().path), 7);
  for (const char* name : {"caseA", "failing"}) {
    const PicturedCase& p = pictured(name);
    int printed = 0;
    for (const std::string& word : wordsOf(pageText(run().path, p.pdfChartPage))) {
      printed += static_cast<int>(word.size());
    }
    EXPECT_GT(printed, 300) << name;
    EXPECT_EQ(p.summary.glyphs, printed) << name;
  }
}

TEST_F(CasePicture, FrameHoldsTheAxesOfTheChartPage) {
  for (const char* name : {"caseA", "failing"}) {
    const PicturedCase& p = pictured(name);
    const pdf::AxisRange thickness = pdf::thicknessRange(p.design.results);
    EXPECT_EQ(p.frame.spanLow, 42) << name;
    EXPECT_EQ(p.frame.spanHigh, 144) << name;
    EXPECT_EQ(p.frame.thicknessLow, thickness.low) << name;
    EXPECT_EQ(p.frame.thicknessHigh, thickness.high) << name;
    EXPECT_LT(0, p.frame.left);
    EXPECT_LT(p.frame.left + 600, p.frame.right);
    EXPECT_LT(p.frame.right, p.frame.imageWidth);
    EXPECT_LT(100, p.frame.top);
    EXPECT_LT(p.frame.top + 250, p.frame.bottom);
    EXPECT_LT(p.frame.bottom, p.frame.imageHeight - 100);
  }
  EXPECT_EQ(pictured("caseA").frame.thicknessLow, 5.5);
  EXPECT_EQ(pictured("caseA").frame.thicknessHigh, 9.5);
}

// Spans whose thickness step, at the span's own column, is 8 px or more from the minimum
// thickness and spacing lines, away from the half feet (markers) and bar size changes. The
// spacing's axis spans the same rectangle.
std::vector<std::size_t> clearSpans(const PlotFrame& f, const std::vector<SpanResult>& results) {
  const pdf::AxisRange spacing = pdf::spacingRange();
  auto ySpacing = [&](double s) {
    return f.bottom - (s - spacing.low) / (spacing.high - spacing.low) * (f.bottom - f.top);
  };
  std::vector<std::size_t> clear;
  for (std::size_t i = 1; i + 1 < results.size(); ++i) {
    const SpanResult& r = results[i];
    const double y = yIn(f, r.thickness);
    bool apart = std::abs(yIn(f, r.minimumThickness) - y) >= 8;
    for (std::size_t j = i - 1; j <= i + 1; ++j) {
      apart = apart && std::abs(ySpacing(results[j].mainSpacing) - y) >= 8;
    }
    if (!apart || r.span.inches % 6 == 0) continue;
    if (results[i - 1].mainBar != r.mainBar || results[i + 1].mainBar != r.mainBar) continue;
    clear.push_back(i);
  }
  return clear;
}

TEST_F(CasePicture, ThicknessStepsStandWhereTheFrameSays) {
  for (const char* name : {"caseA", "failing"}) {
    const PicturedCase& p = pictured(name);
    const std::vector<std::size_t> clear = clearSpans(p.frame, p.design.results);
    ASSERT_GE(clear.size(), 2u) << name;
    for (std::size_t i : {clear.front(), clear.back()}) {
      const SpanResult& r = p.design.results[i];
      const double x = xIn(p.frame, r.span.totalInches());
      const double y = yIn(p.frame, r.thickness);
      // The darkest run of the column within the plot: the 1.8 unit (2.16 px) step.
      const int column = static_cast<int>(std::floor(x));
      double darkest = 0;
      int rows = 0;
      for (int row = static_cast<int>(p.frame.top); row <= static_cast<int>(p.frame.bottom);
           ++row) {
        if (image(name).grey(column, row) >= dark) continue;
        if (std::abs(row + 0.5 - y) > 5) continue;
        darkest += row + 0.5;
        ++rows;
      }
      ASSERT_GT(rows, 0) << name << " span " << r.span.totalInches() << " at (" << x << ", " << y
                         << ")";
      EXPECT_NEAR(darkest / rows, y, 1.0) << name << " span " << r.span.totalInches();
      EXPECT_LE(rows, 4) << name << " span " << r.span.totalInches();
    }
  }
}

TEST_F(CasePicture, FailedSpanIsMarkedAndNothingIsDrawnPastIt) {
  const double failedSpan = 7 * 12 + 10;
  // The frame's box lies 8 units (9.6 px) outside the data's.
  struct Expected {
    const char* name;
    bool marked;
  };
  for (const Expected& e : {Expected{"caseA", false}, Expected{"failing", true}}) {
    const PicturedCase& p = pictured(e.name);
    const int x = static_cast<int>(std::floor(xIn(p.frame, failedSpan)));
    const int belowFrame = static_cast<int>(p.frame.bottom + 9.6 + 5);
    EXPECT_EQ(image(e.name).grey(x, belowFrame) < dark, e.marked) << e.name;

    int darkPixels = 0;
    const int from = static_cast<int>(xIn(p.frame, failedSpan)) + 20;
    for (int row = static_cast<int>(p.frame.top); row <= static_cast<int>(p.frame.bottom); ++row) {
      for (int column = from; column < static_cast<int>(p.frame.right); ++column) {
        darkPixels += image(e.name).grey(column, row) < dark;
      }
    }
    if (e.marked) {
      EXPECT_EQ(darkPixels, 0) << e.name;
    } else {
      EXPECT_GT(darkPixels, 500) << e.name;
    }
  }
}

}  // namespace
}  // namespace vortanex::testing

// The study chart: the thickness chosen in each case against the span, a line of its own
// style per case, a legend naming each case, read back with Python's XML parser and as a
// browser shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "design/case_design.h"
#include "pdf/linked_chart_pictures.h"
#include "pdf/monospace_font.h"
#include "pdf/study_chart.h"
#include "pdf_run.h"
#include "svg_tools.h"

namespace vortanex::testing {
namespace {

// The study lines' width, in the picture's CSS pixels.
const double lineWidth = 1.6 * studyChartPage(caseChartWidth).textRoom;

// Cases of the given wheel loads and fs, designed, with labels naming them.
struct Study {
  // One design per case, in the order of the cases.
  std::vector<CaseDesign> designs;
  // `lines[i]` carries the results of `designs[i]`.
  std::vector<StudyLine> lines;
};

// Labels count from 1, so the default gives "case 1", "case 2" and so on. All designs are built
// before any line refers to them.
Study studyOf(const std::vector<DesignCase>& cases, const std::string& labelStart = "case ") {
  Study study;
  for (const DesignCase& c : cases) study.designs.push_back(designCase(c));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    study.lines.push_back({labelStart + std::to_string(i + 1), study.designs[i].results});
  }
  return study;
}

// The cases differ only in their first value, which rises by one from 10. For 25 cases it runs
// from 10 to 34.
std::vector<DesignCase> wheelLoads(int count) {
  std::vector<DesignCase> cases;
  for (int i = 0; i < count; ++i) cases.push_back({10.0 + i, 2, 0.03, 24, 1.4, 0.8});
  return cases;
}

// Each test gets its own scratch folder and picture maker, so the file names only need to differ
// within a test.
class StudyPicture : public ::testing::Test {
 protected:
  // Writes the study picture at the case chart width and reads its structure back through
  // `probeSvg`.
  SvgSummary summaryOf(const std::vector<StudyLine>& lines, const std::string& name) {
    const std::string path = folder_.path() + "/" + name + ".svg";
    saveFile(path, pictures_.studySvg(lines, caseChartWidth));
    return probeSvg(path);
  }

  ScratchFolder folder_;
  LinkedChartPictures pictures_;
};

TEST_F(StudyPicture, EachCaseIsALineOfItsOwnStyleAndNamedInTheLegend) {
  const struct {
    const char* what;
    std::vector<DesignCase> cases;
  } studies[] = {{"threeCases", {caseA, caseB, caseC}},
                 {"twentyFiveCases", wheelLoads(25)},
                 {"failingCase", {caseA, caseFailing}}};
  // Each study is checked twice: once for line styles and the width, then once for label glyphs
  // against a copy with blank labels.
  for (const auto& s : studies) {
    const Study named = studyOf(s.cases, "wheel load and cover ");
    const SvgSummary summary = summaryOf(named.lines, s.what);
    EXPECT_EQ(summary.width, "960px") << s.what;
    // A line in the plot and its sample in the legend, in the same style; no two cases alike.
    std::map<std::string, int> styles;
    for (const SvgStroke& stroke : summary.strokes) {
      // Only strokes of the study line width, within 1e-3, are counted, keyed by colour and dash.
      // Strokes of other widths are left out.
      if (std::abs(stroke.width - lineWidth) < 1e-3) ++styles[stroke.colour + " " + stroke.dash];
    }
    // One distinct style per case, so 25 cases need 25 styles.
    EXPECT_EQ(styles.size(), s.cases.size()) << s.what;
    // Two strokes per style: the line in the plot and its sample in the legend.
    for (const auto& [style, count] : styles) EXPECT_EQ(count, 2) << s.what << " " << style;

    // Each label drawn once: blank labels leave exactly their characters out.
    Study blank = studyOf(s.cases);
    int labelCharacters = 0;
    for (std::size_t i = 0; i < blank.lines.size(); ++i) {
      blank.lines[i].label = "";
      // Spaces are not counted because they draw no outlined glyph. For example, "wheel load and
      // cover 1" adds 18.
      for (char c : named.lines[i].label) labelCharacters += c != ' ';
    }
    // The drop in glyph count must equal the label characters, so each label is drawn exactly
    // once.
    EXPECT_EQ(summary.glyphs - summaryOf(blank.lines, std::string(s.what) + "-blank").glyphs,
              labelCharacters)
        << s.what;
  }
}

// Three cases far apart at 9'0": each line's colour stands at its thickness there.
TEST_F(StudyPicture, LinesStandAtTheirThicknessesInTheirColours) {
  const Study study = studyOf({caseA, caseB, caseC});
  const std::string path = folder_.path() + "/study.svg";
  saveFile(path, pictures_.studySvg(study.lines, caseChartWidth));
  const pdf::FontLookup font = pdf::findFontFace(pdf::reportFontFamily);
  ASSERT_TRUE(font.face);
  const pdf::StudyLayout layout =
      pdf::studyLayout(font.face.get(), study.lines, studyChartPage(caseChartWidth));
  const pdf::ChartGeometry& g = layout.geometry;
  // The page height is rounded up to whole pixels for the browser's image height.
  const int height = static_cast<int>(std::ceil(g.page.height));
  const ColourImage image = renderSvgs({path}, 960, {height}, folder_.path()).front();

  // The expected 0xRRGGBB colours of the first three line styles, in the same layout as
  // `ColourImage` pixels.
  const std::uint32_t colours[] = {0x0073b3, 0xd65e00, 0x009e73};  // the first three styles
  // The result index counts inches past the first span, one result per inch. If the first span is
  // 3'6", the index is 108 - 42 = 66.
  const std::size_t span = 9 * 12 - firstSpan.totalInches();
  std::set<double> levels;
  for (std::size_t c = 0; c < 3; ++c) {
    const SpanResult& r = study.lines[c].results[span];
    levels.insert(r.thickness);
    // The x position is truncated to a pixel column.
    const int x = static_cast<int>(g.xOfSpan(r.span.totalInches()));
    const double y = g.yOfThickness(r.thickness);
    int found = 0;
    // Searches seven rows, from y-3 to y+3, to allow for rounding and the line's thickness.
    for (int row = static_cast<int>(y) - 3; row <= static_cast<int>(y) + 3; ++row) {
      const std::uint32_t p = image.at(x, row);
      bool near = true;
      // Blue, green and red sit at shifts 0, 8 and 16, and each must lie within 39 of the expected
      // value.
      for (int shift : {0, 8, 16}) {
        near = near && std::abs(static_cast<int>((p >> shift) & 0xff) -
                                static_cast<int>((colours[c] >> shift) & 0xff)) < 40;
      }
      found += near;
    }
    EXPECT_GE(found, 1) << "case " << c + 1 << " thickness " << r.thickness << " at (" << x << ", "
                        << y << ")";
  }
  // A set keeps distinct values only, so the count is 3 only if the three thicknesses differ and
  // each colour check points at a different line.
  EXPECT_EQ(levels.size(), 3u) << "the cases must stand apart at 9'0\"";
}

// Two cases alike stand on one another along the whole span: both colours show.
TEST_F(StudyPicture, CasesThatCoincideAreDrawnSideBySide) {
  // Two identical cases, so their lines coincide along the whole span.
  const Study study = studyOf({caseA, caseA});
  const std::string path = folder_.path() + "/alike.svg";
  saveFile(path, pictures_.studySvg(study.lines, caseChartWidth));
  const pdf::FontLookup font = pdf::findFontFace(pdf::reportFontFamily);
  ASSERT_TRUE(font.face);
  const pdf::StudyLayout layout =
      pdf::studyLayout(font.face.get(), study.lines, studyChartPage(caseChartWidth));
  const pdf::ChartGeometry& g = layout.geometry;
  const int height = static_cast<int>(std::ceil(g.page.height));
  const ColourImage image = renderSvgs({path}, caseChartWidth, {height}, folder_.path()).front();
  const std::uint32_t colours[] = {0x0073b3, 0xd65e00};
  // Checks the first result, the one twelve entries in and the one a hundred entries in.
  for (const std::size_t span : {0u, 12u, 100u}) {
    const SpanResult& r = study.lines[0].results[span];
    const int x = static_cast<int>(g.xOfSpan(r.span.totalInches()));
    const int y = static_cast<int>(g.yOfThickness(r.thickness));
    for (std::size_t c = 0; c < 2; ++c) {
      int found = 0;
      // A nine-row window, from y-4 to y+4, so that both lines drawn side by side can fall inside
      // it.
      for (int row = y - 4; row <= y + 4; ++row) {
        const std::uint32_t p = image.at(x, row);
        bool near = true;
        for (int shift : {0, 8, 16}) {
          near = near && std::abs(static_cast<int>((p >> shift) & 0xff) -
                                  static_cast<int>((colours[c] >> shift) & 0xff)) < 40;
        }
        found += near;
      }
      EXPECT_GE(found, 1) << "case " << c + 1 << " at span " << r.span.totalInches();
    }
  }
}

TEST(StudyLayout, AxisOfTheChosenThicknessesAndLegendOfAsManyColumnsAsFit) {
  const pdf::FontLookup font = pdf::findFontFace(pdf::reportFontFamily);
  ASSERT_TRUE(font.face);
  // Builds results on consecutive spans from `firstSpan`, one per (minimum, chosen) pair, with
  // every other field fixed.
  auto spans = [](std::vector<std::pair<double, double>> thicknesses) {
    std::vector<SpanResult> results;
    SpanLength span = firstSpan;
    for (auto [minimum, chosen] : thicknesses) {
      results.push_back({span, minimum, chosen, 5, 6, 1, 4, 1});
      span.advance();
    }
    return results;
  };
  const std::vector<SpanResult> low = spans({{2, 7}, {3, 7.5}});
  // The axis stays at 6.5 to 9.5 in the table below, so the NaN, infinite and 1e7 entries do not
  // stretch it.
  const std::vector<SpanResult> high = spans({{2, 9}, {NAN, INFINITY}, {1, 1e7}});
  // A 120-character label is too wide to share a row, so the legend falls to one column.
  const std::string longLabel(120, 'x');
  const struct {
    const char* what;
    std::vector<StudyLine> lines;
    double low, high;
    int columns, rows;
  } layouts[] = {
      // The minimum thicknesses are not drawn: only the chosen ones set the axis.
      {"chosenOnly", {{"a", low}, {"b", high}}, 6.5, 9.5, 2, 1},
      {"longLabel", {{"a", low}, {longLabel, high}}, 6.5, 9.5, 1, 2},
      {"nothingDesigned", {{"a", {}}, {"b", {}}}, 6, 12, 2, 1},
      {"manyShort", std::vector<StudyLine>(25, StudyLine{"wheel 16, cover 2", low}), 6.5, 8, 3, 9},
  };
  // This is set by the one-row layouts, which come first in the table; later rows are measured
  // against it.
  double oneRowHeight = 0;
  for (const auto& l : layouts) {
    const pdf::StudyLayout layout =
        pdf::studyLayout(font.face.get(), l.lines, studyChartPage(caseChartWidth));
    EXPECT_EQ(layout.geometry.thickness.low, l.low) << l.what;
    EXPECT_EQ(layout.geometry.thickness.high, l.high) << l.what;
    EXPECT_FALSE(layout.geometry.spacingAxis) << l.what;
    // In the "manyShort" case, 25 labels in 3 columns give ceil(25/3) = 9 rows.
    EXPECT_EQ(layout.columns, l.columns) << l.what;
    EXPECT_EQ(layout.rows, l.rows) << l.what;
    if (l.rows == 1) oneRowHeight = layout.geometry.page.height;
    // The page grows by a legend row for each row past the first.
    EXPECT_DOUBLE_EQ(layout.geometry.page.height,
                     oneRowHeight + (l.rows - 1) * 16 * studyChartPage(caseChartWidth).textRoom)
        << l.what;
  }
}

}  // namespace
}  // namespace vortanex::testing

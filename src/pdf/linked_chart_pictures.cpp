/*
 * Lays out chart pages sized for a screen and draws the case chart, the study chart and the
 * calculation sheets with the PDF's own drawing code, giving back SVG text or PDF bytes. Every
 * picture first takes the font through font(), which looks it up once per object and keeps the
 * result. When that result has no face, the picture throws std::runtime_error with the lookup's
 * reason. caseFrame needs no font: it only copies the plot box and axis ranges of the screen
 * page's geometry.
 */
#include "pdf/linked_chart_pictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pdf/case_label.h"
#include "pdf/chart_drawing.h"
#include "pdf/chart_geometry.h"
#include "pdf/monospace_font.h"
#include "pdf/sheet_pages.h"
#include "pdf/study_chart.h"
#include "pdf/svg_picture.h"

namespace vortanex {
namespace {

// A screen's page `width` CSS pixels wide: the chart page's parts at its distances grown
// with its text, the plot as wide as the rest leaves and about half as high.
constexpr double textRoom = chartTextPixels / 8;  // the chart page's least text is 8

}  // namespace

// Every distance is a count of units times textRoom (11/8 = 1.375), so text and the room that
// holds it grow together. Example, for a width the clamp leaves at 800: left 123.75, right 800 −
// 82.5 = 717.5, top 198. Half the plot's width, 296.875, rounds to 297, which lies within
// 200..440, so bottom is 495 and the page ceil(495 + 220) = 715 high.
pdf::ChartPage screenChartPage(int width) {
  const double w = std::clamp(width, narrowestChart, widestChart);
  const double left = 90 * textRoom;
  const double right = w - 60 * textRoom;
  const double top = 144 * textRoom;
  const double bottom = top + std::clamp(std::round((right - left) / 2), 200.0, 440.0);
  pdf::ChartPage page{
      w, std::ceil(bottom + 160 * textRoom), 30 * textRoom, {left, top, right, bottom}};
  page.leastText = chartTextPixels;
  page.textRoom = textRoom;
  return page;
}

// The study chart's page: as the case chart's, with no room for the bar sizes above the plot.
pdf::ChartPage studyChartPage(int width) {
  pdf::ChartPage page = screenChartPage(width);
  // The frame moves up by the difference and keeps its height: from a top of 198 to 84 × 1.375 =
  // 115.5, a drop of 82.5. The page's own height is left as it was, since studySvg takes its
  // height from the study layout.
  const double drop = page.frame.top - 84 * textRoom;
  page.frame.top -= drop;
  page.frame.bottom -= drop;
  return page;
}

namespace {

pdf::ChartGeometry caseGeometry(const CaseChartInput& input) {
  return pdf::chartGeometry(input.results, screenChartPage(input.width));
}

}  // namespace

LinkedChartPictures::LinkedChartPictures(std::string fontFamily)
    : fontFamily_(std::move(fontFamily)) {}

LinkedChartPictures::~LinkedChartPictures() = default;

const pdf::FontLookup& LinkedChartPictures::font() {
  // call_once makes a concurrent first caller wait for the lookup; a result without a face is kept
  // as well and never looked up again.
  std::call_once(lookedUp_, [this] {
    font_ = std::make_unique<pdf::FontLookup>(pdf::findFontFace(fontFamily_));
  });
  return *font_;
}

std::string LinkedChartPictures::problem() {
  return font().problem;
}

PlotFrame LinkedChartPictures::caseFrame(const CaseChartInput& input) {
  const pdf::ChartGeometry g = caseGeometry(input);
  PlotFrame frame;
  frame.imageWidth = g.page.width;
  frame.imageHeight = g.page.height;
  frame.left = g.data.left;
  frame.top = g.data.top;
  frame.right = g.data.right;
  frame.bottom = g.data.bottom;
  frame.spanLow = g.span.low;
  frame.spanHigh = g.span.high;
  frame.thicknessLow = g.thickness.low;
  frame.thicknessHigh = g.thickness.high;
  return frame;
}

std::string LinkedChartPictures::caseSvg(const CaseChartInput& input) {
  const pdf::FontLookup& f = font();
  if (!f.face) throw std::runtime_error(f.problem);
  const pdf::CaseFields fields = pdf::caseFields(input.designCase, input.constants);
  std::optional<SpanLength> failedSpan;
  // Only a failed case carries a span to mark; otherwise the caption gets none.
  if (input.failure) failedSpan = input.failure->span;
  const pdf::ChartCaption caption{fields, input.caseNumber, input.caseCount,
                                  input.failure.has_value(), failedSpan};
  const pdf::ChartGeometry geometry = caseGeometry(input);
  return pdf::svgPicture(geometry.page.width, geometry.page.height, [&](cairo_t* cr) {
    pdf::drawChart(cr, f.face.get(), geometry, input.results, caption);
  });
}

std::string LinkedChartPictures::studySvg(std::span<const StudyLine> lines, int width) {
  const pdf::FontLookup& f = font();
  if (!f.face) throw std::runtime_error(f.problem);
  const pdf::StudyLayout layout = pdf::studyLayout(f.face.get(), lines, studyChartPage(width));
  const pdf::ChartPage& page = layout.geometry.page;
  return pdf::svgPicture(page.width, std::ceil(page.height), [&](cairo_t* cr) {
    pdf::drawStudyChart(cr, f.face.get(), layout, lines);
  });
}

std::string LinkedChartPictures::sheetsPdf(std::span<const CalculationSheet> sheets) {
  const pdf::FontLookup& f = font();
  if (!f.face) throw std::runtime_error(f.problem);
  return pdf::sheetsDocument(f.face.get(), sheets);
}

std::string LinkedChartPictures::checkSheetPdf(const CheckSheet& sheet) {
  const pdf::FontLookup& f = font();
  if (!f.face) throw std::runtime_error(f.problem);
  return pdf::checkDocument(f.face.get(), sheet);
}

}  // namespace vortanex

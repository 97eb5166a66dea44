#include "pdf/linked_chart_pictures.h"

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

// A screen's page: the chart page's parts at the same distances, on a wider page with a
// shorter plot.
constexpr double pictureScale = chartPictureScale;
constexpr pdf::ChartPage screenPage{
    caseChartWidth / pictureScale, caseChartHeight / pictureScale, 30, {90, 144, 740, 440}};

pdf::ChartGeometry caseGeometry(const CaseChartInput& input) {
  return pdf::chartGeometry(input.results, screenPage);
}

}  // namespace

LinkedChartPictures::LinkedChartPictures(std::string fontFamily)
    : fontFamily_(std::move(fontFamily)) {}

LinkedChartPictures::~LinkedChartPictures() = default;

const pdf::FontLookup& LinkedChartPictures::font() {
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
  frame.imageWidth = caseChartWidth;
  frame.imageHeight = caseChartHeight;
  frame.left = g.data.left * pictureScale;
  frame.top = g.data.top * pictureScale;
  frame.right = g.data.right * pictureScale;
  frame.bottom = g.data.bottom * pictureScale;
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
  if (input.failure) failedSpan = input.failure->span;
  const pdf::ChartCaption caption{fields, input.caseNumber, input.caseCount,
                                  input.failure.has_value(), failedSpan};
  const pdf::ChartGeometry geometry = caseGeometry(input);
  return pdf::svgPicture(caseChartWidth, caseChartHeight, [&](cairo_t* cr) {
    cairo_scale(cr, pictureScale, pictureScale);
    pdf::drawChart(cr, f.face.get(), geometry, input.results, caption);
  });
}

std::string LinkedChartPictures::studySvg(std::span<const StudyLine> lines) {
  const pdf::FontLookup& f = font();
  if (!f.face) throw std::runtime_error(f.problem);
  const pdf::StudyLayout layout = pdf::studyLayout(f.face.get(), lines);
  const pdf::ChartPage& page = layout.geometry.page;
  return pdf::svgPicture(page.width * pictureScale, std::ceil(page.height * pictureScale),
                         [&](cairo_t* cr) {
                           cairo_scale(cr, pictureScale, pictureScale);
                           pdf::drawStudyChart(cr, f.face.get(), layout, lines);
                         });
}

std::string LinkedChartPictures::sheetsPdf(std::span<const CalculationSheet> sheets) {
  const pdf::FontLookup& f = font();
  if (!f.face) throw std::runtime_error(f.problem);
  return pdf::sheetsDocument(f.face.get(), sheets);
}

}  // namespace vortanex

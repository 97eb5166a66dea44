#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "pdf/chart_pictures.h"

// The charts as SVG pictures for a web page, drawn by the chart page's own code on a page of
// a screen's proportions, in the PDF's font.
namespace vortanex {

namespace pdf {
struct FontLookup;
}

// The pictures are drawn in the units of the PDF's chart page, each this many CSS pixels.
inline constexpr double chartPictureScale = 1.2;
// The case chart's picture: 960 by 720 CSS pixels.
inline constexpr double caseChartWidth = 960;
inline constexpr double caseChartHeight = 720;

// Safe to call from several threads at once.
class LinkedChartPictures final : public ChartPictures {
 public:
  explicit LinkedChartPictures(std::string fontFamily = "DejaVu Sans Mono");
  ~LinkedChartPictures() override;

  // The font, looked up and checked once, kept for every picture made afterwards.
  std::string problem() override;
  PlotFrame caseFrame(const CaseChartInput& input) override;
  // The case's chart as the PDF's chart page draws it; a case that failed is drawn as the PDF
  // draws it: "(incomplete)" in its title, the span that could not be designed marked.
  std::string caseSvg(const CaseChartInput& input) override;
  // 960 CSS pixels wide, as high as its legend needs.
  std::string studySvg(std::span<const StudyLine> lines) override;
  // Drawn in the report's font, the same lines as the page's sheet.
  std::string sheetsPdf(std::span<const CalculationSheet> sheets) override;

 private:
  // The font; throws std::runtime_error saying what is missing when there is none.
  const pdf::FontLookup& font();

  std::string fontFamily_;
  std::once_flag lookedUp_;
  std::unique_ptr<pdf::FontLookup> font_;
};

}  // namespace vortanex

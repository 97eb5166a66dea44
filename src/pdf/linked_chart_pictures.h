#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "pdf/chart_geometry.h"
#include "pdf/chart_pictures.h"

// The charts as SVG pictures for a web page, drawn by the chart page's own code on a page of
// a screen's proportions, in the PDF's font.
namespace vortanex {

namespace pdf {
struct FontLookup;
}

// The pictures are drawn in CSS pixels for the width they are shown at, their text no
// smaller than chartTextPixels, the distances that hold it grown alike; the plot's height
// follows its width. The study chart is as high as its legend needs.
inline constexpr double chartTextPixels = 11;

// The case chart's page and the study chart's (its height left to the legend), in CSS pixels.
pdf::ChartPage screenChartPage(int width);
pdf::ChartPage studyChartPage(int width);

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
  std::string studySvg(std::span<const StudyLine> lines, int width) override;
  // Drawn in the report's font, the same lines as the page's sheet.
  std::string sheetsPdf(std::span<const CalculationSheet> sheets) override;
  std::string checkSheetPdf(const CheckSheet& sheet) override;

 private:
  // The font; throws std::runtime_error saying what is missing when there is none.
  const pdf::FontLookup& font();

  std::string fontFamily_;
  std::once_flag lookedUp_;
  std::unique_ptr<pdf::FontLookup> font_;
};

}  // namespace vortanex

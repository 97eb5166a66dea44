#pragma once

#include <optional>
#include <span>
#include <string>

#include "design/case_constants.h"
#include "design/design_case.h"
#include "design/span_sweep.h"
#include "pdf/calculation_sheet.h"

// The design explorer's charts as SVG pictures and its calculation sheets as PDF, drawn by the code
// that draws the PDF's chart page. Made by the PDF module, so that only a run that serves the page
// or writes a PDF maps the drawing libraries.
namespace vortanex {

// Where the plot lies in a picture, in the picture's own units (CSS pixels from its top left
// corner), and the values its axes reach there.
struct PlotFrame {
  double imageWidth = 0;
  double imageHeight = 0;
  double left = 0;  // x of spanLow
  double top = 0;   // y of thicknessHigh
  double right = 0;
  double bottom = 0;
  double spanLow = 0;  // total inches
  double spanHigh = 0;
  double thicknessLow = 0;  // in
  double thicknessHigh = 0;
};

// The width of a picture in CSS pixels, from narrowest to widest, and when none is asked for.
inline constexpr int narrowestChart = 520;
inline constexpr int widestChart = 1600;
inline constexpr int caseChartWidth = 960;

// One case's chart: its values, and the spans designed (all 103, or those before it stopped),
// drawn `width` CSS pixels wide (narrowestChart to widestChart).
struct CaseChartInput {
  DesignCase designCase;
  CaseConstants constants;
  std::span<const SpanResult> results;
  std::optional<DesignFailure> failure;
  int caseNumber = 1;
  int caseCount = 1;
  int width = caseChartWidth;
};

// One line of the study chart: a case's chosen thickness against span.
struct StudyLine {
  std::string label;  // the values that differ between the cases
  std::span<const SpanResult> results;
};

class ChartPictures {
 public:
  virtual ~ChartPictures() = default;
  // Empty when pictures can be made; otherwise what is missing.
  virtual std::string problem() = 0;
  // Where caseSvg() puts its plot, without drawing it.
  virtual PlotFrame caseFrame(const CaseChartInput& input) = 0;
  // A whole SVG document, the same bytes for the same input. Its text is drawn as glyph
  // outlines under ids that every picture uses again (glyph0-1, clip1): show each picture as
  // an image of its own rather than several inlined in one page. Throws std::runtime_error
  // when it cannot be drawn, std::bad_alloc when memory runs out.
  virtual std::string caseSvg(const CaseChartInput& input) = 0;
  // The chosen thickness of every line against the span, a legend naming each line by its
  // label; `width` CSS pixels wide (narrowestChart to widestChart), as high as its legend
  // needs.
  virtual std::string studySvg(std::span<const StudyLine> lines, int width) = 0;
  // A PDF of the sheets on Letter pages, one after the other, each page headed by its sheet's
  // header and "page i of n" (counted over the whole document). Throws as caseSvg() does.
  virtual std::string sheetsPdf(std::span<const CalculationSheet> sheets) = 0;
  // A PDF of a section's check at a span on pages of the same kind, its header naming the
  // check. Throws as caseSvg() does.
  virtual std::string checkSheetPdf(const CheckSheet& sheet) = 0;
};

}  // namespace vortanex

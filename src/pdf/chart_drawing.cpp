#include "pdf/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "pdf/printer_layout.h"

namespace vortanex::pdf {
namespace {

// Line styles that stay apart in black-and-white print.
constexpr double thicknessWidth = 1.8;  // solid steps
constexpr double minimumWidth = 1.0;    // dashed
constexpr double spacingWidth = 1.4;    // dotted, with open squares
constexpr double changeWidth = 0.8;     // grey dashed verticals
constexpr double changeGrey = 0.45;
constexpr double gridGrey = 0.85;
constexpr double markerSide = 4.5;
constexpr double barBandDrop = 14;  // from the band's baseline to the frame
constexpr double barLabelSize = 9;

void setDash(cairo_t* cr, std::initializer_list<double> pattern) {
  cairo_set_dash(cr, std::data(pattern), static_cast<int>(pattern.size()), 0);
}

double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

enum class Align { left, centre, right };

void showText(cairo_t* cr, const std::string& text, double x, double y, Align align) {
  const double width = textWidth(cr, text);
  if (align == Align::centre) x -= width / 2;
  if (align == Align::right) x -= width;
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Text turned a quarter left (reading upwards), centred on (x, y).
void showUpwards(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -std::numbers::pi / 2);
  showText(cr, text, 0, 0, Align::centre);
  cairo_restore(cr);
}

// Turned a quarter right (reading downwards), centred on (x, y).
void showDownwards(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, std::numbers::pi / 2);
  showText(cr, text, 0, 0, Align::centre);
  cairo_restore(cr);
}

std::string feetAndInches(int totalInches) {
  return std::to_string(totalInches / 12) + "'" + std::to_string(totalInches % 12) + "\"";
}

std::string inches(double value, double step) {
  char text[32];
  std::snprintf(text, sizeof text, step < 1 ? "%.1f" : "%.0f", value);
  return text;
}

// Tick values from low to high at the multiples of step, counted so no rounding drifts.
template <typename Each>
void forTicks(const AxisRange& range, double step, Each each) {
  const long first = std::lround(std::ceil(range.low / step - 1e-9));
  const long last = std::lround(std::floor(range.high / step + 1e-9));
  for (long i = first; i <= last; ++i) each(static_cast<double>(i) * step);
}

void drawTitle(cairo_t* cr, const ChartCaption& caption) {
  const CaseFields& f = caption.fields;
  const double middle = pageWidth / 2;
  cairo_set_font_size(cr, 14);
  showText(cr, "Service Load Design of Bridge Slab", middle, 56, Align::centre);
  cairo_set_font_size(cr, 11);
  showText(
      cr, "Case " + std::to_string(caption.caseNumber) + " of " + std::to_string(caption.caseCount),
      middle, 78, Align::centre);
  cairo_set_font_size(cr, 9.5);
  showText(cr,
           "Wheel load " + f.wheelLoad + " kips   fc " + f.concreteStress + " ksi   fs " +
               f.steelStress + " ksi   n " + f.modularRatio,
           middle, 100, Align::centre);
  showText(cr,
           "Top cover " + f.topCover + " in   Future paving " + f.pavingAllowance +
               " kips/ft^2   Continuity factor " + f.continuityFactor,
           middle, 115, Align::centre);
}

void drawGridAndFrame(cairo_t* cr, const ChartGeometry& g) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, gridGrey, gridGrey, gridGrey);
  cairo_set_line_width(cr, 0.5);
  forTicks(g.thickness, g.thickness.step, [&](double t) {
    cairo_move_to(cr, g.frame.left, g.yOfThickness(t));
    cairo_line_to(cr, g.frame.right, g.yOfThickness(t));
  });
  forTicks(g.span, 12, [&](double s) {
    cairo_move_to(cr, g.xOfSpan(s), g.frame.top);
    cairo_line_to(cr, g.xOfSpan(s), g.frame.bottom);
  });
  cairo_stroke(cr);
  cairo_restore(cr);

  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, g.frame.left, g.frame.top, g.frame.right - g.frame.left,
                  g.frame.bottom - g.frame.top);
  cairo_stroke(cr);
}

void drawAxes(cairo_t* cr, const ChartGeometry& g) {
  constexpr double major = 6;
  constexpr double minor = 3;
  cairo_set_line_width(cr, 0.7);
  cairo_set_font_size(cr, 8);

  // Across: the first span, every whole foot, minor ticks at the half feet.
  const int first = static_cast<int>(g.span.low);
  std::vector<int> labelled{first};
  forTicks(g.span, 12, [&](double s) {
    if (static_cast<int>(s) != first) labelled.push_back(static_cast<int>(s));
  });
  forTicks(g.span, 6, [&](double s) {
    cairo_move_to(cr, g.xOfSpan(s), g.frame.bottom);
    cairo_rel_line_to(cr, 0, minor);
  });
  for (int s : labelled) {
    cairo_move_to(cr, g.xOfSpan(s), g.frame.bottom);
    cairo_rel_line_to(cr, 0, major);
    showText(cr, feetAndInches(s), g.xOfSpan(s), g.frame.bottom + 17, Align::centre);
  }

  // Left: slab thickness.
  forTicks(g.thickness, g.thickness.step, [&](double t) {
    cairo_move_to(cr, g.frame.left, g.yOfThickness(t));
    cairo_rel_line_to(cr, -major, 0);
    showText(cr, inches(t, g.thickness.step), g.frame.left - 9, g.yOfThickness(t) + 3,
             Align::right);
  });

  // Right: main bar spacing, labelled every inch, minor ticks at the halves.
  forTicks(g.spacing, 0.5, [&](double s) {
    cairo_move_to(cr, g.frame.right, g.yOfSpacing(s));
    cairo_rel_line_to(cr, minor, 0);
  });
  forTicks(g.spacing, g.spacing.step, [&](double s) {
    cairo_move_to(cr, g.frame.right, g.yOfSpacing(s));
    cairo_rel_line_to(cr, major, 0);
    showText(cr, inches(s, g.spacing.step), g.frame.right + 9, g.yOfSpacing(s) + 3, Align::left);
  });
  cairo_stroke(cr);

  cairo_set_font_size(cr, 10);
  showText(cr, "Effective span (ft-in)", (g.frame.left + g.frame.right) / 2, g.frame.bottom + 38,
           Align::centre);
  showUpwards(cr, "Slab thickness (in)", g.frame.left - 40, (g.frame.top + g.frame.bottom) / 2);
  showDownwards(cr, "Main bar spacing (in)", g.frame.right + 32,
                (g.frame.top + g.frame.bottom) / 2);
}

// Each stretch of spans with one main bar size, labelled above the frame; a change of size
// is marked by a grey dashed vertical between the last span of one stretch and the next.
void drawBarStretches(cairo_t* cr, const ChartGeometry& g, std::span<const SpanResult> results) {
  const double halfSpan = (g.xOfSpan(1) - g.xOfSpan(0)) / 2;
  cairo_set_font_size(cr, barLabelSize);
  showText(cr, "Main bars", g.frame.left, g.frame.top - barBandDrop - 16, Align::left);

  double lastLabelRight = -INFINITY;
  double lastLabelY = 0;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= results.size(); ++i) {
    if (i < results.size() && results[i].mainBar == results[start].mainBar) continue;
    const double left =
        std::max(g.xOfSpan(results[start].span.totalInches()) - halfSpan, g.frame.left);
    const double right =
        std::min(g.xOfSpan(results[i - 1].span.totalInches()) + halfSpan, g.frame.right);
    std::string label = "#";
    label += std::to_string(results[start].mainBar);
    const double width = textWidth(cr, label);
    const double centre = (left + right) / 2;
    // Labels of narrow stretches that would run into the one before stand a line higher.
    double y = g.frame.top - barBandDrop;
    if (centre - width / 2 < lastLabelRight + 2 && lastLabelY == y) y -= barLabelSize + 1;
    showText(cr, label, centre, y, Align::centre);
    lastLabelRight = centre + width / 2;
    lastLabelY = y;

    if (start > 0) {
      cairo_save(cr);
      cairo_set_source_rgb(cr, changeGrey, changeGrey, changeGrey);
      cairo_set_line_width(cr, changeWidth);
      setDash(cr, {4, 3});
      cairo_move_to(cr, left, g.frame.top - barBandDrop + 3);
      cairo_line_to(cr, left, g.frame.bottom);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
    start = i;
  }
}

void squareMarker(cairo_t* cr, double x, double y) {
  cairo_rectangle(cr, x - markerSide / 2, y - markerSide / 2, markerSide, markerSide);
}

bool marked(const SpanResult& r) {
  return r.span.inches % 6 == 0;
}

void drawData(cairo_t* cr, const ChartGeometry& g, std::span<const SpanResult> results) {
  if (results.empty()) return;
  cairo_save(cr);
  cairo_rectangle(cr, g.frame.left, g.frame.top, g.frame.right - g.frame.left,
                  g.frame.bottom - g.frame.top);
  cairo_clip(cr);
  const double halfSpan = (g.xOfSpan(1) - g.xOfSpan(0)) / 2;

  // Main bar spacing: dotted, with open squares at the whole and half feet.
  cairo_set_line_width(cr, spacingWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setDash(cr, {0, 3.2});
  for (const SpanResult& r : results) {
    cairo_line_to(cr, g.xOfSpan(r.span.totalInches()), g.yOfSpacing(r.mainSpacing));
  }
  cairo_stroke(cr);
  setDash(cr, {});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr, 0.9);
  for (const SpanResult& r : results) {
    if (!marked(r)) continue;
    squareMarker(cr, g.xOfSpan(r.span.totalInches()), g.yOfSpacing(r.mainSpacing));
  }
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_stroke(cr);

  // Minimum thickness required: dashed, through the spans.
  cairo_set_line_width(cr, minimumWidth);
  setDash(cr, {6, 3});
  for (const SpanResult& r : results) {
    cairo_line_to(cr, g.xOfSpan(r.span.totalInches()), g.yOfThickness(r.minimumThickness));
  }
  cairo_stroke(cr);

  // Thickness chosen: solid steps, each span's level across the inch around it.
  cairo_set_line_width(cr, thicknessWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  setDash(cr, {});
  for (const SpanResult& r : results) {
    const double x = g.xOfSpan(r.span.totalInches());
    const double y = g.yOfThickness(r.thickness);
    cairo_line_to(cr, x - halfSpan, y);
    cairo_line_to(cr, x + halfSpan, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void drawLegend(cairo_t* cr, const ChartGeometry& g) {
  const double top = g.frame.bottom + 58;
  const double left = g.frame.left + 40;
  const double rowHeight = 16;
  const double sample = 40;
  cairo_set_font_size(cr, 9);

  auto row = [&](int index, const std::string& label) {
    const double y = top + 14 + index * rowHeight;
    showText(cr, label, left + sample + 20, y + 3, Align::left);
    return y;
  };

  double y = row(0, "Slab thickness chosen (left axis)");
  cairo_set_line_width(cr, thicknessWidth);
  cairo_move_to(cr, left + 10, y);
  cairo_rel_line_to(cr, sample / 2, 0);
  cairo_rel_line_to(cr, 0, -4);
  cairo_rel_line_to(cr, sample / 2, 0);
  cairo_stroke(cr);

  y = row(1, "Minimum slab thickness required (left axis)");
  cairo_set_line_width(cr, minimumWidth);
  setDash(cr, {6, 3});
  cairo_move_to(cr, left + 10, y);
  cairo_rel_line_to(cr, sample, 0);
  cairo_stroke(cr);

  y = row(2, "Main bar spacing (right axis)");
  cairo_save(cr);
  cairo_set_line_width(cr, spacingWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setDash(cr, {0, 3.2});
  cairo_move_to(cr, left + 10, y);
  cairo_rel_line_to(cr, sample, 0);
  cairo_stroke(cr);
  cairo_restore(cr);
  setDash(cr, {});
  cairo_set_line_width(cr, 0.9);
  squareMarker(cr, left + 10 + sample / 2, y);
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_stroke(cr);

  y = row(3, "Main bar size changes");
  cairo_save(cr);
  cairo_set_source_rgb(cr, changeGrey, changeGrey, changeGrey);
  cairo_set_line_width(cr, changeWidth);
  setDash(cr, {4, 3});
  cairo_move_to(cr, left + 10 + sample / 2, y - 6);
  cairo_rel_line_to(cr, 0, 12);
  cairo_stroke(cr);
  cairo_restore(cr);
  setDash(cr, {});

  cairo_set_line_width(cr, 0.6);
  cairo_rectangle(cr, left, top, g.frame.right - g.frame.left - 80, 4 * rowHeight + 12);
  cairo_stroke(cr);
}

}  // namespace

void drawChart(cairo_t* cr, cairo_font_face_t* face, const ChartGeometry& geometry,
               std::span<const SpanResult> results, const ChartCaption& caption) {
  cairo_save(cr);
  cairo_set_font_face(cr, face);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_source_rgb(cr, 0, 0, 0);

  drawTitle(cr, caption);
  drawGridAndFrame(cr, geometry);
  drawAxes(cr, geometry);
  drawBarStretches(cr, geometry, results);
  drawData(cr, geometry, results);
  drawLegend(cr, geometry);
  cairo_restore(cr);
}

}  // namespace vortanex::pdf
